// The cells of a month's first and last day: see the header.
#include "render/month_weekdays.h"

#include <chrono>

namespace
{
bool gregorian_leap_year(std::int32_t yr)
{
    // 1900 is not a leap year, 2000 is.
    return (yr % 4 == 0 && yr % 100 != 0) || yr % 400 == 0;
}

int month_length(std::int32_t yr, std::int32_t mth)
{
    switch (mth)
    {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return gregorian_leap_year(yr) ? 29 : 28;
    default:
        return 31;
    }
}
} // namespace

void month_weekdays(std::uint16_t& first_cell, std::uint16_t& last_cell, std::int32_t yr,
                    std::int32_t mth, std::uint8_t first_day_of_week)
{
    using namespace std::chrono;
    const weekday first{sys_days{year{yr} / month{unsigned(mth)} / 1}};
    // Weekday subtraction wraps to 0 to 6: a 1st on Sunday in a week begun on Monday lands in cell
    // 6.
    first_cell = std::uint16_t((first - weekday{first_day_of_week % 7u}).count());
    // For 31 days from cell 6 this gives 36, still inside the 42 cells.
    last_cell = std::uint16_t(first_cell + month_length(yr, mth) - 1);
}
