// The five components that name a time block (yr, mth, day, hr, qtr_hr; -1 below the block's
// level) as one value, with the hash the store's index uses.
#pragma once

#include "messages/t_list_itm.h"

#include <cstddef>
#include <cstdint>

struct t_mess_key
{
    std::int32_t yr = -1;
    std::int32_t mth = -1;
    std::int32_t day = -1;
    std::int32_t hr = -1;
    std::int32_t qtr_hr = -1;

    // The key of a record, or of anything with the five components as its members.
    template <typename t_record> static t_mess_key of(const t_record& item)
    {
        return {item.yr, item.mth, item.day, item.hr, item.qtr_hr};
    }
    friend bool operator==(const t_mess_key&, const t_mess_key&) = default;
};

struct t_mess_key_hash
{
    std::size_t operator()(const t_mess_key& key) const noexcept
    {
        const auto pair = [](std::int32_t high, std::int32_t low)
        { return std::uint64_t(std::uint32_t(high)) << 32 | std::uint32_t(low); };
        return std::size_t(mix(pair(key.yr, key.mth) +
                               mix(pair(key.day, key.hr) + mix(std::uint32_t(key.qtr_hr)))));
    }

    // The finaliser of splitmix64: every input bit reaches every output bit.
    static std::uint64_t mix(std::uint64_t x) noexcept
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9U;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebU;
        x ^= x >> 31;
        return x;
    }
};
