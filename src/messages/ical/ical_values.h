// The small libical pieces the iCalendar files build on: a component that frees itself, dates
// and clock readings made from their fields, and the comparisons of dates.
#pragma once

#include <libical/ical.h>

#include <memory>

struct t_ical_component_deleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using t_ical_component = std::unique_ptr<icalcomponent, t_ical_component_deleter>;

// Frees what libical's *_r functions hand over.
struct t_ical_text_deleter
{
    void operator()(char* text) const;
};

// A stretch of time: a block's, or an event's occurrence.
struct t_ical_span
{
    icaltimetype start;
    icaltimetype end; // exclusive; equal to start for an event without length
};

// A date without a time.
icaltimetype ical_date(int year, int month, int day);
// A clock reading without a zone (floating).
icaltimetype ical_floating_time(int year, int month, int day, int hour, int minute);
bool same_ical_date(const icaltimetype& a, const icaltimetype& b);
icaltimetype next_ical_day(icaltimetype date);
