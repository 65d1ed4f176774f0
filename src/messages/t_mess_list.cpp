// The message store and its index. The vector keeps every record in the order of adding (the
// order of the data file); the index maps a key to its newest exact record and to the number
// of records nested inside it, so find_mess is one hash lookup.
#include "messages/t_mess_list.h"

#include <algorithm>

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
    index_[key].newest = items_.size() - 1;
    for_each_enclosing(key, [this](const t_mess_key& outer) { ++index_[outer].below; });
}

void t_mess_list::reserve(std::size_t records)
{
    items_.reserve(records);
    index_.reserve(records);
}

void t_mess_list::find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                            std::int32_t qtr_hr, bool& mess_below, std::string& mess) const
{
    mess_below = false;
    mess.clear();
    const auto found = index_.find(t_mess_key{yr, mth, day, hr, qtr_hr});
    if (found == index_.end())
        return;
    if (found->second.newest != no_record)
        mess = items_[found->second.newest].mess;
    mess_below = found->second.below > 0;
}

void t_mess_list::remove_key(const t_mess_key& key)
{
    const auto exact = index_.find(key);
    if (exact == index_.end() || exact->second.newest == no_record)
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

    exact->second.newest = no_record;
    if (exact->second.below == 0)
        index_.erase(exact);
    for_each_enclosing(key,
                       [&](const t_mess_key& outer)
                       {
                           const auto entry = index_.find(outer);
                           entry->second.below -= removed.size();
                           if (entry->second.below == 0 && entry->second.newest == no_record)
                               index_.erase(entry);
                       });

    // Every newest position behind a removed record moves up by the removed records before it.
    for (auto& [entry_key, entry] : index_)
        if (entry.newest != no_record && entry.newest > removed.front())
            entry.newest -= std::size_t(
                std::upper_bound(removed.begin(), removed.end(), entry.newest) - removed.begin());
}

void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr)
{
    list.remove_key(t_mess_key{yr, mth, day, hr, qtr_hr});
}
