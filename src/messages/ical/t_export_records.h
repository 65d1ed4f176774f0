// The records an export writes its events from, by their places 0 .. size() - 1, each a key and
// a text: either a store's, seen in place (the sync's events, the File menu's export), or those
// that the export's own read took from the data file and its journal (see export_read.h), kept
// in the parts the parse made them in, with none of the store's lookup index: the export walks
// them once in time order and needs no lookup by key. A journal's removal of a key hides the
// records of that key that came before it, as the store's delete does.
#pragma once

#include "messages/key_code.h"
#include "messages/t_loaded_records.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "messages/t_stored_mess.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

class t_export_records
{
public:
    // None.
    t_export_records() = default;
    // The records of list in its order; list must outlive this and stay unchanged.
    explicit t_export_records(const t_mess_list& list) : list_(&list), size_(list.count()) {}
    // The records of the parts, one after another in their order.
    explicit t_export_records(std::vector<t_loaded_records> parts);

    t_export_records(t_export_records&&) = default;
    t_export_records& operator=(t_export_records&&) = default;

    std::size_t size() const { return size_; }
    // Where the parts begin and the last ends, in places (a store's records are one part).
    std::vector<std::size_t> part_bounds() const
    {
        return list_ ? std::vector<std::size_t>{0, size_} : starts_;
    }
    t_stored_mess operator[](std::size_t place) const
    {
        if (list_)
            return (*list_)[place];
        const std::size_t part = part_of(place);
        return parts_[part][place - starts_[part]];
    }
    // Calls visit(place, key) for the places from .. to - 1 in order.
    template <typename t_visit>
    void for_each_key(std::size_t from, std::size_t to, t_visit visit) const
    {
        if (list_)
        {
            for (std::size_t place = from; place < to; ++place)
            {
                const t_stored_mess item = (*list_)[place];
                visit(place, t_mess_key{item.yr, item.mth, item.day, item.hr, item.qtr_hr});
            }
            return;
        }
        for (std::size_t part = from < to ? part_of(from) : parts_.size();
             part < parts_.size() && starts_[part] < to; ++part)
        {
            const auto& records = parts_[part].records;
            const std::size_t first = std::max(from, starts_[part]) - starts_[part];
            const std::size_t last = std::min(to, starts_[part + 1]) - starts_[part];
            for (std::size_t i = first; i < last; ++i)
                visit(starts_[part] + i, key_code::key_of_compact(records[i].code));
        }
    }

    // A record after all the others (a message the journal added). A key that no data file can
    // hold names no moment and is not kept: the export writes no event for it. Not for the
    // records of a store.
    void add(const t_mess_key& key, std::string_view text);
    // Hides the records of key there are now (the journal removed the key's messages).
    void remove(const t_mess_key& key);
    // Whether the record at place, whose key is key, was hidden by a later remove.
    bool removed(std::size_t place, const t_mess_key& key) const
    {
        if (removals_.empty())
            return false;
        const auto code = key_code::compact(key);
        if (!code)
            return false;
        const auto found = removals_.find(*code);
        return found != removals_.end() && place < found->second;
    }
    bool any_removed() const { return !removals_.empty(); }

private:
    std::size_t part_of(std::size_t place) const
    {
        return std::size_t(std::upper_bound(starts_.begin(), starts_.end(), place) -
                           starts_.begin()) -
               1;
    }

    const t_mess_list* list_ = nullptr;
    std::vector<t_loaded_records> parts_;
    // The places starts_[i] .. starts_[i + 1] - 1 are those of parts_[i]; one more than parts_.
    std::vector<std::size_t> starts_{0};
    std::size_t size_ = 0;
    bool added_part_ = false; // the last part holds the records add took
    // A removed key's code, and the places before which its records are hidden.
    std::unordered_map<t_key_code, std::size_t> removals_;
};
