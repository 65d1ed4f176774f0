// The message store: every message of the running program in the order of adding, with an
// index kept up to date by every add and delete so that lookups during a paint never walk
// the whole list.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class t_mess_list
{
public:
    // Appends a record at the end (the store keeps whatever key it is given).
    void add(t_list_itm item);
    std::size_t count() const { return items_.size(); }
    const t_list_itm& operator[](std::size_t index) const { return items_[index]; }
    const std::vector<t_list_itm>& items() const { return items_; }
    // Makes room for this many records and index entries ahead of a bulk load.
    void reserve(std::size_t records);

    // mess: the newest record with exactly this key, or empty; mess_below: a record lies
    // in a block nested inside this one (never for a quarter-hour key).
    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const;

private:
    friend void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                            std::int32_t hr, std::int32_t qtr_hr);

    static constexpr std::size_t no_record = std::size_t(-1);
    // What the index knows of one key: the position of the newest record with exactly this
    // key (no_record if none) and how many records lie in blocks nested inside it.
    struct t_index_entry
    {
        std::size_t newest = no_record;
        std::size_t below = 0;
    };

    // Calls visit for every key whose find_mess reports a record at key as lying below it.
    template <typename t_visit>
    static void for_each_enclosing(const t_mess_key& key, t_visit visit);
    void remove_key(const t_mess_key& key);

    std::vector<t_list_itm> items_;
    std::unordered_map<t_mess_key, t_index_entry, t_mess_key_hash> index_;
};

// Removes every record whose key equals the five arguments; finer keys are not touched.
void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr);
