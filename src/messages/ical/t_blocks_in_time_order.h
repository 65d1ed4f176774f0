// The blocks of the store that the export writes, in its order: by the moment the block
// begins, a year before its first month and a month before its first day; blocks that share a
// beginning and a level (only keys of an odd shape do) in the order they first appear; each
// block once, with its newest record (the one the calendar shows). Keys that name no real
// moment are left out. Made by one sort of eight bytes a record (the beginning, the level and
// the record's place packed in one number), so the order costs neither a set of keys nor a
// lookup per block.
#pragma once

#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class t_blocks_in_time_order
{
public:
    explicit t_blocks_in_time_order(const t_mess_list& list);

    // Calls visit(key, newest) for each block in order, newest being the place of its newest
    // record in list, until visit gives false.
    void for_each(const std::function<bool(const t_mess_key&, std::size_t newest)>& visit) const;

private:
    // The records' places, packed below their order when the store is small enough for eight
    // bytes a record (fewer than 2^27 records), else beside it.
    static constexpr int place_bits = 27;
    std::vector<std::uint64_t> packed_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs_;
    const t_mess_list& list_;
    bool odd_keys_ = false; // some keys share an order: a block is then more than its order
};
