// Telling from a key's numbers whether its block begins after a moment: the same verdict as
// working out the block's first moment and comparing, for keys of every kind (real ones, ones
// with gaps, ones that name no moment) against moments at and around their starts.
#include "messages/t_block_cutoff.h"

#include "messages/blk_date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace
{
using t_verdict = t_block_cutoff::t_verdict;

t_verdict expected_verdict(const t_mess_key& key, t_date_time moment)
{
    const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    if (!begins)
        return t_verdict::no_moment;
    return *begins > moment ? t_verdict::after : t_verdict::not_after;
}

TEST(t_block_cutoff, tells_what_the_block_start_compared_with_the_moment_tells)
{
    using std::chrono::milliseconds;
    const t_date_time moments[] = {
        t_date_time(milliseconds::min() / 2), // before every block
        encode_date(1, 1, 1),
        encode_date(1997, 3, 13),
        encode_date(1997, 3, 13) + encode_time(9, 44, 59, 999), // inside a minute
        encode_date(1997, 3, 13) + encode_time(9, 45),
        encode_date(2000, 2, 29) + encode_time(23, 59),
        encode_date(9999, 12, 31) + encode_time(23, 58, 30),
        encode_date(9999, 12, 31) + encode_time(23, 59),
        t_date_time(milliseconds::max() / 2), // after every block
    };
    const std::int32_t years[] = {INT32_MIN, -2,   -1,   0,    1,     1996,     1997,
                                  1998,      2000, 2100, 9999, 10000, INT32_MAX};
    const std::int32_t months[] = {INT32_MIN, -2, -1, 0, 1, 2, 3, 4, 12, 13, INT32_MAX};
    const std::int32_t days[] = {INT32_MIN, -1, 0, 1, 12, 13, 14, 28, 29, 30, 31, 32, INT32_MAX};
    const std::int32_t hours[] = {INT32_MIN, -1, 0, 9, 10, 23, 24};
    const std::int32_t minutes[] = {-1, 0, 44, 45, 59, 60, INT32_MAX};
    for (const t_date_time moment : moments)
    {
        const t_block_cutoff cutoff(moment);
        std::size_t after = 0;
        for (const auto yr : years)
            for (const auto mth : months)
                for (const auto day : days)
                    for (const auto hr : hours)
                        for (const auto qtr_hr : minutes)
                        {
                            const t_mess_key key{yr, mth, day, hr, qtr_hr};
                            const t_verdict verdict = cutoff.verdict(key);
                            ASSERT_EQ(verdict, expected_verdict(key, moment))
                                << yr << " " << mth << " " << day << " " << hr << " " << qtr_hr
                                << " against " << moment.time_since_epoch().count();
                            after += verdict == t_verdict::after ? 1 : 0;
                        }
        // Each moment but the last few splits the keys: the table tests both sides.
        if (moment < encode_date(9999, 1, 1))
        {
            EXPECT_GT(after, 0u);
        }
    }
}
} // namespace
