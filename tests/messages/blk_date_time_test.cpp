// The first moment of a block named by a key, and the keys that name no moment.
#include "messages/blk_date_time.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using t_key = std::array<std::int32_t, 5>;

// Checks the start of a block through both of its entry points with the same keys. One table pairs
// keys with the moment they begin, which this helper builds from date and time parts; the other
// holds keys that must make the first function throw and the second return nothing.
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

TEST(blk_date_time, gives_the_first_moment_of_each_level)
{
    // A part of -1 is filled with its first value by itself, even above a set one: 1997, -1, -1,
    // 5, -1 begins on 1 January 1997 at 05:00.
    const struct
    {
        t_key key;
        t_date_time expected;
    } cases[] = {
        {{1997, -1, -1, -1, -1}, at(1997, 1, 1)},
        {{1997, 3, -1, -1, -1}, at(1997, 3, 1)},
        {{1997, 3, 23, -1, -1}, at(1997, 3, 23)},
        {{1997, 3, 23, 9, -1}, at(1997, 3, 23, 9)},
        {{1997, 3, 23, 9, 45}, at(1997, 3, 23, 9, 45)},
        {{-1, -1, -1, -1, -1}, at(1, 1, 1)},
        {{2024, 2, 29, 23, 59}, at(2024, 2, 29, 23, 59)},
        {{9999, 12, 31, 23, 45}, at(9999, 12, 31, 23, 45)},
        {{1997, -1, -1, 5, -1}, at(1997, 1, 1, 5)}, // a hand-edited key with gaps
    };
    for (const auto& c : cases)
    {
        const auto [y, m, d, h, q] = c.key;
        EXPECT_EQ(blk_date_time(y, m, d, h, q), c.expected) << y << " " << m << " " << d;
        EXPECT_EQ(try_blk_date_time(y, m, d, h, q), c.expected);
    }
}

TEST(blk_date_time, rejects_keys_outside_the_calendar)
{
    // Each row has one wrong part. Only -1 means unset, so -2 and -15 are refused.
    const t_key invalid[] = {
        {0, -1, -1, -1, -1},   {-2, -1, -1, -1, -1},   {10000, -1, -1, -1, -1},
        {1997, 0, -1, -1, -1}, {1997, 13, -1, -1, -1}, {1997, 2, 30, -1, -1},
        {2023, 2, 29, -1, -1}, {1997, 4, 31, -1, -1},  {1997, 3, 0, -1, -1},
        {1997, 3, 23, 24, -1}, {1997, 3, 23, -2, -1},  {1997, 3, 23, 9, 60},
        {1997, 3, 23, 9, -15},
    };
    for (const auto& k : invalid)
    {
        const auto [y, m, d, h, q] = k;
        EXPECT_THROW(blk_date_time(y, m, d, h, q), t_date_error) << y << " " << m << " " << d;
        EXPECT_FALSE(try_blk_date_time(y, m, d, h, q).has_value());
    }
}
} // namespace
