// About how many different keys a run of records holds, told from their hashes in one pass
// with a few kilobytes (a HyperLogLog sketch: 2048 registers, each the longest run of leading
// zero bits among the hashes that choose it; about 2 % off). A bulk load sizes the store's
// tables by it before filling them, instead of growing them step by step.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

class t_key_count_estimate
{
public:
    void add(std::uint64_t hash)
    {
        std::uint8_t& reg = registers_[std::size_t(hash >> (64 - index_bits))];
        // The bits below the index, with a stop so that a run of zeros cannot pass them.
        const auto rank = std::uint8_t(
            std::countl_zero((hash << index_bits) | (std::uint64_t(1) << (index_bits - 1))) + 1);
        if (rank > reg)
            reg = rank;
    }
    // Takes in the keys other has seen.
    void merge(const t_key_count_estimate& other)
    {
        for (std::size_t r = 0; r < registers_.size(); ++r)
            if (other.registers_[r] > registers_[r])
                registers_[r] = other.registers_[r];
    }
    std::size_t estimate() const;

private:
    static constexpr unsigned index_bits = 11;
    std::array<std::uint8_t, std::size_t(1) << index_bits> registers_{};
};
