// What the program takes from the user's locale, as plain data handed in at start-up: the
// 24-hour flag, the short month and weekday names, and the formats of the default date-time
// text, and the first day of the week. Formats use the pattern letters d dd M MM yy yyyy h hh H HH
// m mm s ss AP ap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct t_locale_info
{
    bool time_24_hour = false;
    // Index 0 = January.
    std::array<std::string, 12> short_month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Index 0 = Sunday.
    std::array<std::string, 7> short_day_names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // The weekday of the left column of a month's day grid: 0 = Sunday, 1 = Monday, ...
    std::uint8_t first_day_of_week = 0;
    std::string short_date_format = "dd/MM/yyyy";
    std::string long_time_format = "HH:mm:ss";
};
