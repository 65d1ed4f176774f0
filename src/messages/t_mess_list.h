// The message store: every message of the running program in the order of adding, with an
// index kept up to date by every add and delete so that lookups during a paint never walk
// the whole list.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_index.h"
#include "messages/t_mess_key.h"

#include <cstdint>
#include <string>
#include <vector>

class t_mess_list
{
public:
    // Appends a record at the end (the store keeps whatever key it is given).
    void add(t_list_itm item);
    std::size_t count() const { return items_.size(); }
    const t_list_itm& operator[](std::size_t index) const { return items_[index]; }
    const std::vector<t_list_itm>& items() const { return items_; }
    // Makes room for this many records ahead of a bulk load.
    void reserve(std::size_t records);
    // Appends every record of each of parts in order, as add would one by one, and empties
    // the parts; faster for the many records of a start-up load, whose index it fills on
    // parallel threads.
    void add_all(std::vector<std::vector<t_list_itm>>& parts);

    // mess: the newest record with exactly this key, or empty; mess_below: a record lies
    // in a block nested inside this one (never for a quarter-hour key).
    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const;

private:
    friend void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                            std::int32_t hr, std::int32_t qtr_hr);

    void remove_key(const t_mess_key& key);

    std::vector<t_list_itm> items_;
    t_mess_index index_;
};

// Removes every record whose key equals the five arguments; finer keys are not touched.
void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr);
