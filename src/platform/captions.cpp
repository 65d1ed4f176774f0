// The texts of hours and quarter hours: see the header. Numbers are written with the C
// formatting routines, so "%.2d" of a negative number reads as printf writes it ("-05").
#include "platform/captions.h"

#include <cstdio>

namespace
{
template <typename... Args> std::string format(const char* pattern, Args... args)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return n < 0 ? std::string() : std::string(buffer);
}

bool is_hour_of_day(int hour)
{
    return hour >= 0 && hour <= 23;
}
} // namespace

std::string hour_caption(int hour, bool time_24_hour)
{
    if (time_24_hour)
        return format("%.2d00", hour);
    if (!is_hour_of_day(hour))
        return "ERROR";
    if (hour == 0)
        return "12 am";
    if (hour < 12)
        return format("%d am", hour);
    if (hour == 12)
        return "12 pm";
    return format("%d pm", hour - 12);
}

std::string qtr_hr_caption(int hour, int minute, bool time_24_hour)
{
    if (time_24_hour)
        return format("%.2d%.2d", hour, minute);
    if (!is_hour_of_day(hour))
        return "ERROR";
    if (hour == 0)
        return format("%s%.2d%s", "12:", minute, " am");
    if (hour < 12)
        return format("%d%s%.2d%s", hour, ":", minute, " am");
    if (hour == 12)
        return format("%s%.2d%s", "12:", minute, " pm");
    return format("%d%s%.2d%s", hour - 12, ":", minute, " pm");
}
