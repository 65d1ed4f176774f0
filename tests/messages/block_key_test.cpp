// Keys seen as blocks: their level, which keys name a drawn block, the block holding a moment,
// and the span of time each block covers.
#include "messages/block_key.h"

#include <gtest/gtest.h>

namespace
{
// Checks that the functions on keys agree with each other. A key's level, whether it is drawn and
// whether it has a span are compared on the same rows; then a moment is turned into a key at each
// level and that key's span must hold the moment again. The last test pins the exact ends, built
// by this helper.
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

TEST(block_key, level_and_whether_the_calendar_draws_it)
{
    // The level is the place of the last part that is not -1, counted from 0 for the year, whether
    // or not the key is valid: 1997, -1, 23 has level 2 despite its gap, and a month of 0 still
    // counts as set.
    const struct
    {
        t_mess_key key;
        int level;
        bool drawn;
    } cases[] = {
        {{1997, -1, -1, -1, -1}, 0, true},
        {{1997, 3, -1, -1, -1}, 1, true},
        {{2000, 2, 29, -1, -1}, 2, true},
        {{1997, 3, 23, 0, -1}, 3, true},
        {{1997, 3, 23, 23, 45}, 4, true},
        {{-1, -1, -1, -1, -1}, -1, false},
        {{1997, -1, 23, -1, -1}, 2, false}, // a gap above the level
        {{1997, 3, -1, 9, -1}, 3, false},
        {{1900, 2, 29, -1, -1}, 2, false}, // no leap day in 1900
        {{1997, 4, 31, -1, -1}, 2, false},
        {{1997, 0, -1, -1, -1}, 1, false},
        {{0, -1, -1, -1, -1}, 0, false},
        {{10000, -1, -1, -1, -1}, 0, false},
        {{1997, 3, 23, 24, -1}, 3, false},
        {{1997, 3, 23, 9, 10}, 4, false}, // not the first minute of a quarter
        {{1997, 3, 23, 9, 60}, 4, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(key_level(c.key), c.level) << c.key.yr << " " << c.key.mth << " " << c.key.day;
        EXPECT_EQ(is_block_key(c.key), c.drawn) << c.key.yr << " " << c.key.mth << " " << c.key.day;
        EXPECT_EQ(block_span(c.key).has_value(), c.drawn);
    }
}

TEST(block_key, the_block_holding_a_moment_at_each_level)
{
    // The last second of the quarter that begins at 15:30, so rounding to the nearest quarter
    // instead of down would give 15:45 and fail.
    const t_date_time moment = at(2028, 7, 14, 15, 44) + std::chrono::seconds(59);
    const t_mess_key expected[] = {{2028, -1, -1, -1, -1},
                                   {2028, 7, -1, -1, -1},
                                   {2028, 7, 14, -1, -1},
                                   {2028, 7, 14, 15, -1},
                                   {2028, 7, 14, 15, 30}};
    for (unsigned level = 0; level < 5; ++level)
    {
        const t_mess_key key = key_of_moment(moment, level);
        EXPECT_EQ(key, expected[level]) << level;
        const auto span = block_span(key);
        ASSERT_TRUE(span);
        EXPECT_LE(span->begin, moment);
        // The end lies outside the block, so it must be later than the moment, while the begin may
        // equal it.
        EXPECT_GT(span->end, moment);
    }
    // A moment on the border belongs to the quarter it opens, not to the one it closes.
    EXPECT_EQ(key_of_moment(at(2028, 7, 14, 0, 15), 4).qtr_hr, 15);
}

TEST(block_key, spans_end_where_the_next_block_of_the_level_begins)
{
    const struct
    {
        t_mess_key key;
        t_date_time begin;
        t_date_time end;
    } cases[] = {
        {{1999, -1, -1, -1, -1}, at(1999, 1, 1), at(2000, 1, 1)},
        {{2000, 2, -1, -1, -1}, at(2000, 2, 1), at(2000, 3, 1)},
        {{1999, 12, -1, -1, -1}, at(1999, 12, 1), at(2000, 1, 1)},
        {{2000, 2, 29, -1, -1}, at(2000, 2, 29), at(2000, 3, 1)},
        {{1999, 12, 31, -1, -1}, at(1999, 12, 31), at(2000, 1, 1)},
        {{1999, 12, 31, 23, -1}, at(1999, 12, 31, 23), at(2000, 1, 1)},
        {{1999, 12, 31, 23, 45}, at(1999, 12, 31, 23, 45), at(2000, 1, 1)},
        {{1997, 3, 23, 9, 15}, at(1997, 3, 23, 9, 15), at(1997, 3, 23, 9, 30)},
    };
    for (const auto& c : cases)
    {
        const auto span = block_span(c.key);
        ASSERT_TRUE(span) << c.key.yr;
        EXPECT_EQ(span->begin, c.begin) << c.key.yr << " " << c.key.mth << " " << c.key.day;
        EXPECT_EQ(span->end, c.end) << c.key.yr << " " << c.key.mth << " " << c.key.day;
    }
    // The last year the date routines build still has an end.
    const auto last = block_span({9999, 12, -1, -1, -1});
    ASSERT_TRUE(last);
    // This block ends where the year 10000 would begin, which is no valid key year, so the end is
    // checked by the length of December.
    EXPECT_EQ(last->end - last->begin, std::chrono::hours(24 * 31));
}
} // namespace
