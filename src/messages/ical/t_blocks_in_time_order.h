// The blocks of the store that the export writes, in its order: by the moment the block
// begins, a year before its first month and a month before its first day; blocks that share a
// beginning and a level (only keys of an odd shape do) in the order they first appear; each
// block once, with its newest record (the one the calendar shows); records a later removal hid
// do not count. Keys that name no real moment are left out.
//
// Each record becomes one number of eight bytes (the beginning and the level, and the record's
// place in its run), and the records are sorted in runs of consecutive places: the parts of
// the export's read, or a large store cut into as many runs as there are threads, each sorted on
// a thread of its own with no step that waits for the others, and a run already in order (a
// file written in the order of time) not sorted at all. The runs are merged only as the blocks
// are walked, so that the slices of the export (ranges of the order, see slice_bounds) are
// merged on the threads that write them, while earlier slices go to the disk.
#pragma once

#include "messages/ical/t_export_records.h"
#include "messages/t_mess_key.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class t_blocks_in_time_order
{
public:
    explicit t_blocks_in_time_order(const t_export_records& records);

    // Above the order of every block: the end of the last range.
    static constexpr std::uint64_t end_of_order = std::uint64_t(1) << 37;

    // Calls visit(key, newest) for each block in order, newest being the place of its newest
    // record in the records, until visit gives false. With from and to: the blocks whose
    // order lies from from up to before to (bounds that slice_bounds gives).
    void for_each(const std::function<bool(const t_mess_key&, std::size_t newest)>& visit,
                  std::uint64_t from = 0, std::uint64_t to = end_of_order) const;
    // Bounds that cut the order into ranges of about slice_records records each, whole blocks:
    // the first is 0, the last end_of_order, and range i runs from bounds[i] up to before
    // bounds[i + 1].
    std::vector<std::uint64_t> slice_bounds(std::size_t slice_records) const;
    // The records in the order, each counted.
    std::size_t size() const { return size_; }

private:
    // A run's numbers are the order of a record shifted past place_bits, with the record's place
    // in the run below: runs hold fewer than 2^place_bits records.
    static constexpr int place_bits = 27;
    struct t_run
    {
        std::size_t first_place; // the run's records are those from this place on
        std::size_t begin;       // its sorted numbers: numbers_[begin] to numbers_[end - 1]
        std::size_t end;
    };
    class t_merge;

    std::vector<std::uint64_t> numbers_;
    std::vector<t_run> runs_;
    const t_export_records& records_;
    std::size_t size_ = 0;
    bool odd_keys_ = false; // some keys share an order: a block is then more than its order
};
