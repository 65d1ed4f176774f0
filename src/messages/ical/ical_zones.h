// Time zones of the iCalendar exchange: the zone the calendar's hours are in, clock readings
// to and from moments, and the zone a property's TZID names.
//
// A clock reading that does not exist (in the hour a zone's clocks skip in spring) is read with
// the offset before the gap, as RFC 5545 (3.3.5) says: 02:30 in Berlin on the last Sunday of
// March is 03:30 summer time. One that exists twice (in the hour the clocks repeat in autumn) is
// its first occurrence.
#pragma once

#include "messages/ical/ical_values.h"
#include "platform/t_date_time.h"

#include <cstdint>
#include <string>

// The zone timed events are written and shown in, or null for UTC (an empty name, "UTC", or a
// name the zone database does not know).
icaltimezone* named_zone(const std::string& name);

// Seconds since 1970 in UTC.
using t_instant = std::int64_t;

// A clock reading's fields counted as if they were UTC (the "clock" of a reading), and back.
struct t_clock_fields
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};
t_instant days_from_civil(int year, int month, int day);
t_instant clock_of(int year, int month, int day, int hour, int minute, int second = 0);
t_clock_fields fields_of_clock(t_instant clock);

// The moment a clock reading names in a zone whose offset from UTC at each moment
// offset_at(instant) gives in seconds, read as the header says. One rule for every zone: the
// zone database's (instant_of_reading) and the export's cache of a zone's offsets.
template <typename t_offset_at> t_instant instant_of_clock(t_instant clock, t_offset_at&& offset_at)
{
    constexpr t_instant half_day = 12 * 60 * 60;
    // The offsets in force some hours before and after: a reading lies in a gap when neither
    // gives it back, and in an overlap when both do.
    const t_instant before = offset_at(clock - half_day);
    const t_instant after = offset_at(clock + half_day);
    const t_instant with_before = clock - before;
    const t_instant with_after = clock - after;
    const bool by_before = offset_at(with_before) == before;
    const bool by_after = offset_at(with_after) == after;
    if (by_before && by_after)
        return with_before < with_after ? with_before : with_after; // the first occurrence
    if (by_after)
        return with_after;
    if (by_before)
        return with_before;
    // A gap: the offset before it. Or a zone whose offset changes twice within a day: the
    // offset at the reading's own moment.
    return before != after ? with_before : clock - offset_at(with_before);
}

// The zone's offset from UTC at a moment, in seconds (null: the process's zone).
t_instant offset_at(t_instant instant, icaltimezone* zone);

// The moment a clock reading names in zone (null: the process's zone, as the C library has
// it), read as the header says.
t_instant instant_of_reading(const icaltimetype& reading, icaltimezone* zone);
// The clock reading of a moment in zone (null: the process's zone), floating.
icaltimetype reading_of_instant(t_instant instant, icaltimezone* zone);
// The moment of a time as libical holds it: in UTC, in its zone, or floating (then read in
// floating_zone, null: the process's zone).
t_instant instant_of(const icaltimetype& t, icaltimezone* floating_zone);
icaltimetype utc_time_of(t_instant instant);

// A local clock reading of the process's zone in UTC.
icaltimetype local_to_utc(const icaltimetype& local);

// The local moment now in UTC, for DTSTAMP.
icaltimetype utc_now(t_date_time now);

// Start and end of an occurrence in the local zone (dates stay dates; floating times are local;
// without a named local zone, the process's zone); no end gives the start.
t_ical_span local_instance(icaltimetype start, icaltimetype end, icaltimezone* local);

// From start to end: the time that passes when the two are written in different zones (a
// flight that leaves in one and lands in another), else the difference of the clock readings.
icaldurationtype length_of(const icaltimetype& start, const icaltimetype& end);

// The zone a TZID names: the calendar's VTIMEZONE of that name, else the zone database's zone
// of that name (a Windows name such as "W. Europe Standard Time" by its IANA name); null when
// none is known.
icaltimezone* zone_named(const char* tzid, icalcomponent* calendar);

// A time as its property writes it: in the zone its TZID parameter names, in UTC, or floating
// (also when the zone is not known; then unknown_zone, when given, is set to the TZID).
icaltimetype in_zone_of(icalproperty* property, icaltimetype t, icalcomponent* calendar,
                        std::string* unknown_zone = nullptr);

// The IANA name for a Windows zone name (CLDR's table, through ICU), or empty.
std::string iana_zone_for_windows(const std::string& windows_name);
