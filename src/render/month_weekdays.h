// Where a month's days sit in the 7 x 6 wall-calendar grid of its month block (Sunday in the
// left column, cells counted row by row from 0).
#pragma once

#include <cstdint>

// first_cell: the cell of the 1st (its weekday, 0 = Sunday); last_cell: the cell of the last
// day of month mth (1 to 12) of year yr.
void month_weekdays(std::uint16_t& first_cell, std::uint16_t& last_cell, std::int32_t yr,
                    std::int32_t mth);
