// Where a month's days sit in the 7 x 6 wall-calendar grid of its month block (the locale's
// first day of the week in the left column, cells counted row by row from 0).
#pragma once

#include <cstdint>

// first_cell: the cell of the 1st (its weekday counted from first_day_of_week, 0 = Sunday,
// 1 = Monday, ...); last_cell: the cell of the last day of month mth (1 to 12) of year yr.
void month_weekdays(std::uint16_t& first_cell, std::uint16_t& last_cell, std::int32_t yr,
                    std::int32_t mth, std::uint8_t first_day_of_week);

// The weekday (0 = Sunday) of the grid's column (0 to 6) when the week begins on
// first_day_of_week.
inline unsigned weekday_of_column(unsigned column, std::uint8_t first_day_of_week)
{
    return (column + first_day_of_week) % 7;
}
