// The cells of a month's first and last day in the wall-calendar grid.
#include "render/month_weekdays.h"

#include <gtest/gtest.h>

namespace
{
struct month_case
{
    std::int32_t yr, mth;
    std::uint16_t first_cell, last_cell;
};

TEST(month_weekdays, first_and_last_cell)
{
    const month_case cases[] = {
        {1997, 3, 6, 36},  // begins on a Saturday: the largest last cell
        {1997, 1, 3, 33},  // 31 days from a Wednesday
        {1997, 4, 2, 31},  // 30 days
        {1997, 12, 1, 31}, // December
        {2015, 2, 0, 27},  // 28 days from a Sunday: the last two rows stay empty
        {2004, 2, 0, 28},  // leap year: divisible by 4, not by 100
        {2000, 2, 2, 30},  // leap year: divisible by 400
        {1900, 2, 4, 31},  // divisible by 100 but not by 400: 28 days
        {2001, 2, 4, 31},  // ordinary year
    };
    for (const auto& c : cases)
    {
        std::uint16_t first = 99;
        std::uint16_t last = 99;
        month_weekdays(first, last, c.yr, c.mth);
        EXPECT_EQ(first, c.first_cell) << c.yr << "-" << c.mth;
        EXPECT_EQ(last, c.last_cell) << c.yr << "-" << c.mth;
    }
}
} // namespace
