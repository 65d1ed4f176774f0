// Time zones of the iCalendar exchange: the zone the calendar's hours are in, local clock
// readings to and from UTC, and the zone a property's TZID names.
#pragma once

#include "messages/ical/ical_values.h"
#include "platform/t_date_time.h"

#include <string>

// The zone timed events are written and shown in, or null for UTC (an empty name, "UTC", or a
// name the zone database does not know).
icaltimezone* named_zone(const std::string& name);

// A local clock reading in UTC by the C library's rules for the process's zone.
icaltimetype local_to_utc(const icaltimetype& local);

// The local moment now in UTC, for DTSTAMP.
icaltimetype utc_now(t_date_time now);

// Start and end of an occurrence in the local zone (dates stay dates; floating times are local;
// without a named local zone, the process's zone); no end gives the start.
t_ical_span local_instance(icaltimetype start, icaltimetype end, icaltimezone* local);

// From start to end: the time that passes when the two are written in different zones (a
// flight that leaves in one and lands in another), else the difference of the clock readings.
icaldurationtype length_of(const icaltimetype& start, const icaltimetype& end);

// A time as its property writes it: in the zone its TZID parameter names (the calendar's
// VTIMEZONE of that name, else the library's zone of that name), in UTC, or floating.
icaltimetype in_zone_of(icalproperty* property, icaltimetype t, icalcomponent* calendar);
