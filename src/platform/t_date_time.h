// Dates and times of the program: a moment in local time, counted in milliseconds, with
// day arithmetic (subtracting n days moves n x 24 hours back). Building one from components
// checks them as the classic date routines do and raises t_date_error on invalid ones.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

using t_date_time = std::chrono::local_time<std::chrono::milliseconds>;

class t_date_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct t_date_parts
{
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Years 1 to 9999, real calendar dates; throws t_date_error otherwise.
t_date_time encode_date(int year, int month, int day);
// Hours 0..23, minutes 0..59, seconds 0..59, milliseconds 0..999; throws t_date_error.
std::chrono::milliseconds encode_time(int hour, int minute, int second = 0, int millisecond = 0);
t_date_time encode_date_time(const t_date_parts& parts);
t_date_parts decode_date_time(t_date_time moment);
// 1 = Sunday .. 7 = Saturday.
int day_of_week(int year, int month, int day);
bool is_leap_year(int year);
int days_in_month(int year, int month);

inline t_date_time days_before(t_date_time moment, int days)
{
    return moment - std::chrono::hours(24) * days;
}
