// The blocks of the store that the export writes, in its order: by the moment the block
// begins, a year before its first month and a month before its first day; blocks that share a
// beginning and a level (only keys of an odd shape do) in the order they first appear; each
// block once, with its newest record (the one the calendar shows); records a later removal hid
// do not count. Keys that name no real moment are left out. Made by one sort of eight bytes a
// record (the beginning, the level and the record's place packed in one number), so the order costs
// neither a set of keys nor a lookup per block; a large store's numbers are made and sorted on
// several threads, and numbers already in order are not sorted at all.
#pragma once

#include "messages/ical/t_export_records.h"
#include "messages/t_mess_key.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class t_blocks_in_time_order
{
public:
    explicit t_blocks_in_time_order(const t_export_records& records);

    // Calls visit(key, newest) for each block in order, newest being the place of its newest
    // record in the records, until visit gives false. With from and to: the blocks whose records
    // are the from-th to the (to - 1)-th in order (from and to at the starts of blocks).
    void for_each(const std::function<bool(const t_mess_key&, std::size_t newest)>& visit,
                  std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    // The records in order, each counted (blocks of an order are whole between block_start
    // positions).
    std::size_t size() const { return packed_.empty() ? pairs_.size() : packed_.size(); }
    // The first position from position on where a block begins, or size().
    std::size_t block_start(std::size_t position) const;

private:
    // The records' places, packed below their order when the store is small enough for eight
    // bytes a record (fewer than 2^27 records), else beside it.
    static constexpr int place_bits = 27;
    std::vector<std::uint64_t> packed_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs_;
    const t_export_records& records_;
    bool odd_keys_ = false; // some keys share an order: a block is then more than its order
};
