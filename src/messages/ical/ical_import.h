// The iCalendar import (RFC 5545, read by libical): each event becomes a message on the block it
// fits exactly (one day, a whole calendar month, a whole year, 60 minutes from the hour, 15
// minutes from a quarter); a date-only event that fits none goes to the day of its start, any
// other event to the quarter hour that holds its start. Recurring events (RRULE and RDATE, less
// EXDATE) are expanded over the years the calendar shows, at most 5000 occurrences each; an
// occurrence the file gives as an event of its own (same UID, with RECURRENCE-ID) takes the
// place of the one its recurring event would give, and a cancelled one only removes it.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// How an import that runs on a thread of its own is followed and stopped from another: the
// share of the work done so far, and a request to stop that it answers within a fraction of a
// second (then nothing is added and cancelled is set).
struct t_ical_import_control
{
    std::atomic<int> permille{0};
    std::atomic<bool> cancel{false};
};

struct t_ical_import_result
{
    // Empty, or why the file was not read at all (then nothing else is set).
    std::string error;
    // The messages to add, in the file's order (the occurrences of one event in time order).
    std::vector<t_list_itm> added;
    std::size_t skipped_past = 0; // the block does not begin in the future
    // The block lies outside the years the calendar shows; a recurring event counts once
    // when none of its occurrences lies in them, and not for each one outside them.
    std::size_t skipped_outside = 0;
    std::size_t skipped_present = 0;    // the same text is already on that block
    std::size_t skipped_unreadable = 0; // no start, or no text
    std::size_t skipped_cancelled = 0;  // STATUS:CANCELLED: it will not take place
    // A date, time, length or repeat rule of the event cannot be read (the event's other
    // broken properties, which do not place it, are left out and the event taken).
    std::size_t skipped_broken = 0;
    // Repeating events left out once the import's bound on walking recurrence rules is spent
    // (a file of many rules of every second or minute).
    std::size_t skipped_unbounded = 0;
    // Events whose times name a zone the file does not define and the zone database does not
    // know: they are read as local time. The zones' names, each once, in the file's order.
    std::size_t unknown_zone_events = 0;
    std::vector<std::string> unknown_zones;
    bool cancelled = false; // stopped by its control: nothing else is set
};

struct t_ical_import_options
{
    std::string zone_name; // as for the export: the zone timed events are shown in
    t_date_time now;       // blocks beginning after it are taken
    int first_year = 0;    // the calendar's years: first_year .. first_year + 3
    t_ical_import_control* control = nullptr; // none: the import runs to its end
};

// Reads an iCalendar text against the store as it is; changes nothing itself. A file is
// refused whole (error set) only when it is larger than 100 MB, has a line longer than 1 MB,
// or holds no calendar at all. A message whose text is already on its block, but for spaces
// at either end (which iCalendar readers drop), is already there.
t_ical_import_result import_icalendar(const std::string& text, const t_mess_list& list,
                                      const t_ical_import_options& options);
