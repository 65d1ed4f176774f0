// The message store and its index. The vector keeps every record in the order of adding (the
// order of the data file); the index maps a key to its newest exact record and to the number
// of records nested inside it, so find_mess is one hash lookup.
#include "messages/t_mess_list.h"

#include <algorithm>
#include <array>
#include <iterator>

// A record counts as lying below the key that find_mess is asked about when that key's finest
// component that is not -1 is the hour, day, month or year and the record agrees with it up to
// there while having a finer component that is not -1. So each record lies below at most four
// keys, one per rule, whatever odd mix of -1 its own key holds.
template <typename t_visit> void t_mess_list::for_each_enclosing(const t_mess_key& k, t_visit visit)
{
    if (k.hr != -1 && k.qtr_hr != -1)
        visit(t_mess_key{k.yr, k.mth, k.day, k.hr, -1});
    if (k.day != -1 && (k.hr != -1 || k.qtr_hr != -1))
        visit(t_mess_key{k.yr, k.mth, k.day, -1, -1});
    if (k.mth != -1 && (k.day != -1 || k.hr != -1 || k.qtr_hr != -1))
        visit(t_mess_key{k.yr, k.mth, -1, -1, -1});
    if (k.yr != -1 && (k.mth != -1 || k.day != -1 || k.hr != -1 || k.qtr_hr != -1))
        visit(t_mess_key{k.yr, -1, -1, -1, -1});
}

void t_mess_list::add(t_list_itm item)
{
    const t_mess_key key = t_mess_key::of(item);
    items_.push_back(std::move(item));
    index_.set_newest(key, items_.size());
    for_each_enclosing(key, [this](const t_mess_key& outer) { index_.add_below(outer); });
}

void t_mess_list::add_all(std::vector<t_list_itm>& records)
{
    const std::size_t first = items_.size();
    items_.insert(items_.end(), std::make_move_iterator(records.begin()),
                  std::make_move_iterator(records.end()));
    records.clear();
    index_records_from(first);
}

// Indexes the records from first on, asking for the index slots of each record's keys a few
// records before it is entered, so that the cache misses of many records overlap.
void t_mess_list::index_records_from(std::size_t first)
{
    struct t_pending
    {
        std::array<t_mess_key, 5> keys; // the record's own key, then its enclosing keys
        std::array<std::size_t, 5> hashes;
        std::size_t count;
    };
    constexpr std::size_t ahead = 16;
    std::array<t_pending, ahead> pending;
    const std::size_t last = items_.size();
    for (std::size_t i = first; i < last + ahead; ++i)
    {
        if (i < last)
        {
            t_pending& p = pending[i % ahead];
            p.keys[0] = t_mess_key::of(items_[i]);
            p.count = 1;
            for_each_enclosing(p.keys[0],
                               [&p](const t_mess_key& outer) { p.keys[p.count++] = outer; });
            for (std::size_t k = 0; k < p.count; ++k)
            {
                p.hashes[k] = t_key_index::hash_of(p.keys[k]);
                index_.prefetch(p.hashes[k]);
            }
        }
        if (i >= first + ahead)
        {
            const std::size_t record = i - ahead;
            const t_pending& p = pending[record % ahead];
            index_.set_newest(p.keys[0], p.hashes[0], record + 1);
            for (std::size_t k = 1; k < p.count; ++k)
                index_.add_below(p.keys[k], p.hashes[k]);
        }
    }
}

void t_mess_list::reserve(std::size_t records)
{
    items_.reserve(records);
}

void t_mess_list::find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                            std::int32_t qtr_hr, bool& mess_below, std::string& mess) const
{
    mess_below = false;
    mess.clear();
    const t_key_index::t_entry* entry = index_.find(t_mess_key{yr, mth, day, hr, qtr_hr});
    if (!entry)
        return;
    if (entry->newest != 0)
        mess = items_[entry->newest - 1].mess;
    mess_below = entry->below > 0;
}

void t_mess_list::remove_key(const t_mess_key& key)
{
    const t_key_index::t_entry* exact = index_.find(key);
    if (!exact || exact->newest == 0)
        return;

    // Close the gaps in one pass, noting the old positions of the removed records.
    std::vector<std::size_t> removed;
    std::size_t kept = 0;
    for (std::size_t p = 0; p < items_.size(); ++p)
    {
        if (t_mess_key::of(items_[p]) == key)
            removed.push_back(p);
        else
        {
            if (kept != p)
                items_[kept] = std::move(items_[p]);
            ++kept;
        }
    }
    items_.erase(items_.begin() + std::ptrdiff_t(kept), items_.end());

    index_.clear_newest(key);
    for_each_enclosing(key, [&](const t_mess_key& outer)
                       { index_.subtract_below(outer, std::uint32_t(removed.size())); });

    // Every newest position behind a removed record moves up by the removed records before it.
    index_.for_each_newest(
        [&](std::size_t& newest)
        {
            if (newest > removed.front() + 1)
                newest -= std::size_t(std::upper_bound(removed.begin(), removed.end(), newest - 1) -
                                      removed.begin());
        });
}

void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr)
{
    list.remove_key(t_mess_key{yr, mth, day, hr, qtr_hr});
}
