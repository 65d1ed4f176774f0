// The message store and its index. The vector keeps every record in the order of adding (the
// order of the data file); the index maps a key to its newest exact record and to the number
// of records nested inside it, so find_mess is one hash lookup.
#include "messages/t_mess_list.h"

#include "messages/index_fill.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <iterator>

namespace
{
// Fewer new records than this are indexed on the calling thread alone.
constexpr std::size_t parallel_records = 65536;
// Records added after a bulk load before the list needs a larger block.
constexpr std::size_t entries_ahead = 4096;
} // namespace

void t_mess_list::add(t_list_itm item)
{
    const t_mess_key key = t_mess_key::of(item);
    items_.push_back(std::move(item));
    index_.set_newest(key, items_.size());
    t_mess_index::for_each_enclosing(key,
                                     [this](const t_mess_key& outer) { index_.add_below(outer); });
}

// The index is filled from the parts while they are moved into the store: it needs only their
// keys and the positions they will take.
void t_mess_list::add_all(std::vector<std::vector<t_list_itm>>& parts)
{
    const std::size_t first = items_.size();
    std::size_t total = first;
    for (const auto& part : parts)
        total += part.size();
    // Room for the entries of a session beyond the load, so that the first of them does not
    // move every record of a large store to a larger block on the window's thread.
    items_.reserve(total + total / 16 + entries_ahead);
    const auto move_parts = [&]
    {
        for (auto& part : parts)
            items_.insert(items_.end(), std::make_move_iterator(part.begin()),
                          std::make_move_iterator(part.end()));
    };
    const std::size_t workers = total - first < parallel_records ? 1 : worker_count();
    if (workers == 1)
    {
        fill_index(index_, parts, first, 1);
        move_parts();
    }
    else
        run_in_parallel(2,
                        [&](std::size_t task)
                        {
                            if (task == 0)
                                fill_index(index_, parts, first, workers);
                            else
                                move_parts();
                        });
    parts.clear();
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
    t_mess_index::for_each_enclosing(
        key, [&](const t_mess_key& outer)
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
