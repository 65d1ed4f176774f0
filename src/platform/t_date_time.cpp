// Date and time building and decoding on std::chrono's proleptic Gregorian calendar.
#include "platform/t_date_time.h"

#include <string>

using namespace std::chrono;

bool is_leap_year(int year)
{
    // The century years need both tests: 1900 divides by 100 but not by 400 and is common, while
    // 2000 is leap.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before the lookup, since month 0 would read lengths[-1].
    if (month < 1 || month > 12)
        throw t_date_error("Invalid month " + std::to_string(month));
    return month == 2 && is_leap_year(year) ? 29 : lengths[month - 1];
}

t_date_time encode_date(int year, int month, int day)
{
    // The month is tested before days_in_month is called, so a bad month is reported here with the
    // whole date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month))
        throw t_date_error("Invalid date: year " + std::to_string(year) + ", month " +
                           std::to_string(month) + ", day " + std::to_string(day));
    const local_days d{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                       std::chrono::day{unsigned(day)}};
    // Midnight at the start of the day, to which encode_date_time adds the time of day.
    return time_point_cast<milliseconds>(d);
}

milliseconds encode_time(int hour, int minute, int second, int millisecond)
{
    // A leap second, 60, is refused too.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw t_date_error("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) +
                           ":" + std::to_string(second));
    return hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
}

t_date_time encode_date_time(const t_date_parts& p)
{
    return encode_date(p.year, p.month, p.day) +
           encode_time(p.hour, p.minute, p.second, p.millisecond);
}

t_date_parts decode_date_time(t_date_time moment)
{
    // Rounding down, not towards zero, keeps the time of day non-negative before 1970: -1 ms gives
    // 31 December 1969, 23:59:59.999.
    const auto day_start = floor<days>(moment);
    const year_month_day ymd{day_start};
    const hh_mm_ss<milliseconds> tod{moment - day_start};
    return t_date_parts{int(ymd.year()),
                        int(unsigned(ymd.month())),
                        int(unsigned(ymd.day())),
                        int(tod.hours().count()),
                        int(tod.minutes().count()),
                        int(tod.seconds().count()),
                        int(tod.subseconds().count())};
}

int day_of_week(int year, int month, int day)
{
    // Going through encode_date makes an invalid date throw instead of giving some weekday.
    const weekday wd{local_days{floor<days>(encode_date(year, month, day))}};
    // c_encoding counts from Sunday as 0, so Thursday 1 January 1970 gives 4 + 1 = 5.
    return int(wd.c_encoding()) + 1;
}
