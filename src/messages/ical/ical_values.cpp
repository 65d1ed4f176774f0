// The libical pieces: see the header.
#include "messages/ical/ical_values.h"

#include <cstdlib>

// Builds libical dates and floating clock readings by filling in the fields of libical's null
// values, with no range checks, and compares or steps dates by calendar day.
void t_ical_text_deleter::operator()(char* text) const
{
    std::free(text);
}

icaltimetype ical_date(int year, int month, int day)
{
    icaltimetype t = icaltime_null_date();
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

icaltimetype ical_floating_time(int year, int month, int day, int hour, int minute)
{
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

bool same_ical_date(const icaltimetype& a, const icaltimetype& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

icaltimetype next_ical_day(icaltimetype date)
{
    // icaltime_add carries over month and year ends, so 31 December gives 1 January.
    return icaltime_add(date, icaldurationtype_from_int(24 * 60 * 60));
}
