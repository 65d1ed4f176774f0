// Whether the block a key names begins after a moment, told from the key's numbers alone: a
// start-up asks it of every line of the data file, and working out each block's moment would
// cost more than the rest of reading the line.
#pragma once

#include "messages/t_mess_key.h"
#include "platform/t_date_time.h"

#include <cstdint>

class t_block_cutoff
{
public:
    enum class t_verdict
    {
        no_moment, // the key names no real moment (try_blk_date_time is empty)
        not_after, // its block begins at or before the moment
        after
    };

    explicit t_block_cutoff(t_date_time moment);

    // The same as comparing try_blk_date_time(key...) with the moment.
    t_verdict verdict(const t_mess_key& key) const
    {
        const std::int32_t y = or_default(key.yr, 1), m = or_default(key.mth, 1),
                           d = or_default(key.day, 1), h = or_default(key.hr, 0),
                           minute = or_default(key.qtr_hr, 0);
        // In unsigned arithmetic, so that the extreme values wrap instead of overflowing.
        if (std::uint32_t(y) - 1U > 9998U || std::uint32_t(m) - 1U > 11U || d < 1 ||
            d > month_length(y, m) || std::uint32_t(h) > 23U || std::uint32_t(minute) > 59U)
            return t_verdict::no_moment;
        return ordinal(y, m, d, h, minute) > last_not_after_ ? t_verdict::after
                                                             : t_verdict::not_after;
    }

private:
    static std::int32_t or_default(std::int32_t component, std::int32_t absent)
    {
        return component == -1 ? absent : component;
    }
    static std::int32_t month_length(std::int32_t y, std::int32_t m)
    {
        if (m != 2)
            return 30 + ((m + (m >> 3)) & 1);
        return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28;
    }
    // A number that orders the minutes of the years 1..9999 as time does.
    static std::int64_t ordinal(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t h,
                                std::int32_t minute)
    {
        return ((((std::int64_t(y) << 4 | m) << 5 | d) << 5 | h) << 6) | minute;
    }

    // The ordinal of the last minute whose start is not after the moment: a block begins
    // after the moment exactly when its first minute's ordinal is greater.
    std::int64_t last_not_after_;
};
