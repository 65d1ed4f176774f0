// Blocks and the stretches of time of iCalendar events, both ways: the span an exported
// block's event covers and the UID made of its key, and the block an imported event fits.
#pragma once

#include "messages/ical/ical_values.h"
#include "messages/t_mess_key.h"

#include <string>

enum class t_block_kind
{
    year,
    month,
    day,
    hour,
    quarter
};

t_block_kind kind_of(const t_mess_key& key);

// Made of the key alone: "2031-03-21T09:45@horavex" for a quarter hour, "2031-03@horavex" for
// a month.
std::string uid_of(const t_mess_key& key);

// A year, month or day as dates with the exclusive end (the next one's first day); an hour or
// a quarter hour as floating clock readings 60 or 15 minutes apart.
t_ical_span span_of(const t_mess_key& key);

// The block an event of this start and end (in the local zone) fits: one day, a whole
// calendar month or year, 60 minutes from the hour; a date-only event that fits none goes to
// the day of its start, any other event to the quarter hour that holds its start.
t_mess_key block_of(const t_ical_span& instance);

#include "messages/ical/ical_zones.h"

#include <optional>

// The moments a timed block covers in zone (null: the process's zone): from the moment its
// first clock reading names to the one its end names, and never less than its length, so that
// an hour whose readings the clocks skip in spring begins where the gap ends and lasts an hour,
// and the hour they repeat in autumn lasts both.
struct t_real_interval
{
    t_instant start;
    t_instant end;
    bool operator==(const t_real_interval&) const = default;
};

t_real_interval real_interval(const t_ical_span& span, icaltimezone* zone);

// The key a UID made by uid_of names, when it names a block that exists.
std::optional<t_mess_key> key_of_uid(const std::string& uid);
