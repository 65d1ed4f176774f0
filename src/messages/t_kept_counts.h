// Where the record at an index in the order of adding lies while some records are marked
// removed: how many records are kept in each run of block_records positions, in a Fenwick tree,
// so that the run of an index is found in logarithmic time and the record within it by a short
// walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class t_kept_counts
{
public:
    static constexpr std::size_t block_records = 64;

    // Every one of records positions kept.
    void reset(std::size_t records)
    {
        records_ = records;
        const std::size_t blocks = (records + block_records - 1) / block_records;
        tree_.assign(blocks + 1, 0);
        for (std::size_t b = 1; b <= blocks; ++b)
        {
            tree_[b] +=
                std::uint32_t(b < blocks || records % block_records == 0 ? block_records
                                                                         : records % block_records);
            if (const std::size_t up = b + (b & (0 - b)); up <= blocks)
                tree_[up] += tree_[b];
        }
    }
    void clear()
    {
        tree_.clear();
        records_ = 0;
    }
    // A kept record after the last position.
    void append()
    {
        if (records_ % block_records == 0)
        {
            // A new block: its node covers the blocks (b - lowbit(b), b], all but itself known.
            const std::size_t b = tree_.empty() ? 1 : tree_.size();
            if (tree_.empty())
                tree_.push_back(0);
            tree_.push_back(std::uint32_t(prefix(b - 1) - prefix(b - (b & (0 - b)))));
        }
        ++records_;
        add(records_ - 1, 1);
    }
    void remove(std::size_t position) { add(position, -1); }

    // The block that holds the kept record at index and how many kept records of that block
    // come before it.
    void find(std::size_t index, std::size_t& block, std::size_t& before_in_block) const
    {
        std::size_t at = 0;
        std::size_t step = 1;
        while (2 * step < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (at + step < tree_.size() && tree_[at + step] <= index)
            {
                at += step;
                index -= tree_[at];
            }
        block = at;
        before_in_block = index;
    }

private:
    void add(std::size_t position, int change)
    {
        for (std::size_t b = position / block_records + 1; b < tree_.size(); b += b & (0 - b))
            tree_[b] = std::uint32_t(std::int64_t(tree_[b]) + change);
    }
    // Kept records in the first blocks blocks.
    std::size_t prefix(std::size_t blocks) const
    {
        std::size_t sum = 0;
        for (std::size_t b = blocks; b > 0; b -= b & (0 - b))
            sum += tree_[b];
        return sum;
    }

    std::vector<std::uint32_t> tree_; // 1-based
    std::size_t records_ = 0;
};
