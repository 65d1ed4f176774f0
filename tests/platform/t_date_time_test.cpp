// The leap-year rule of the program's dates: every fourth year, but not the century years
// unless they divide by 400. 29 February exists in exactly the leap years; in the others
// building it fails and February ends on the 28th.
#include "platform/t_date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
struct leap_year_case
{
    const char* name;
    int year;
    bool leap;
};

class leap_years : public testing::TestWithParam<leap_year_case>
{
};

TEST_P(leap_years, twenty_ninth_of_february_exists_only_in_a_leap_year)
{
    const leap_year_case& c = GetParam();
    EXPECT_EQ(is_leap_year(c.year), c.leap);
    EXPECT_EQ(days_in_month(c.year, 2), c.leap ? 29 : 28);
    if (c.leap)
    {
        const t_date_parts parts = decode_date_time(encode_date(c.year, 2, 29));
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, 2);
        EXPECT_EQ(parts.day, 29);
    }
    else
    {
        EXPECT_THROW(encode_date(c.year, 2, 29), t_date_error);
    }
    // The day after the last of February is the first of March either way.
    const t_date_parts next =
        decode_date_time(encode_date(c.year, 2, c.leap ? 29 : 28) + std::chrono::hours(24));
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 1);
}

INSTANTIATE_TEST_SUITE_P(years, leap_years,
                         testing::Values(leap_year_case{"century_1900_is_not", 1900, false},
                                         leap_year_case{"four_hundred_2000_is", 2000, true},
                                         leap_year_case{"century_2100_is_not", 2100, false},
                                         leap_year_case{"century_1700_is_not", 1700, false},
                                         leap_year_case{"four_hundred_1600_is", 1600, true},
                                         leap_year_case{"four_hundred_2400_is", 2400, true},
                                         leap_year_case{"fourth_year_2024_is", 2024, true},
                                         leap_year_case{"fourth_year_1996_is", 1996, true},
                                         leap_year_case{"other_year_2023_is_not", 2023, false},
                                         leap_year_case{"other_year_2026_is_not", 2026, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
