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
        month_weekdays(first, last, c.yr, c.mth, 0);
        EXPECT_EQ(first, c.first_cell) << c.yr << "-" << c.mth;
        EXPECT_EQ(last, c.last_cell) << c.yr << "-" << c.mth;
    }
}
// The locale's week: the left column is its first day, so the 1st moves left by that many
// columns (wrapping round) and the month keeps its length.
TEST(month_weekdays, a_week_beginning_on_another_day_shifts_the_grid)
{
    struct week_case
    {
        std::int32_t yr, mth;
        std::uint8_t first_day; // 0 Sunday, 1 Monday, 6 Saturday
        std::uint16_t first_cell, last_cell;
    };
    const week_case cases[] = {
        {1997, 3, 1, 5, 35},  // a Saturday the 1st: the sixth column of a Monday week
        {1997, 3, 6, 0, 30},  // ... the first column of a Saturday week
        {2015, 2, 1, 6, 33},  // a Sunday the 1st: the last column of a Monday week
        {2015, 2, 0, 0, 27},  // ... the first of a Sunday week
        {2024, 4, 1, 0, 29},  // a Monday the 1st of a Monday week
        {1997, 1, 5, 5, 35},  // a Wednesday the 1st in a Friday week: five columns on
        {2023, 12, 1, 4, 34}, // a Friday the 1st, 31 days
    };
    for (const auto& c : cases)
    {
        std::uint16_t first = 99;
        std::uint16_t last = 99;
        month_weekdays(first, last, c.yr, c.mth, c.first_day);
        EXPECT_EQ(first, c.first_cell) << c.yr << "-" << c.mth << " from " << int(c.first_day);
        EXPECT_EQ(last, c.last_cell) << c.yr << "-" << c.mth << " from " << int(c.first_day);
    }
}

TEST(month_weekdays, every_column_names_its_weekday)
{
    for (std::uint8_t first_day = 0; first_day < 7; ++first_day)
    {
        EXPECT_EQ(weekday_of_column(0, first_day), first_day);
        // The 1st of March 1997 is a Saturday whatever column it lands in.
        std::uint16_t first = 0, last = 0;
        month_weekdays(first, last, 1997, 3, first_day);
        EXPECT_EQ(weekday_of_column(first, first_day), 6u) << int(first_day);
    }
}
} // namespace
