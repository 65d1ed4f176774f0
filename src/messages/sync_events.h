// How a message's block and an event of the calendar server map onto each other, on the
// iCalendar exchange's rules: one event per block, its UID made of the block's key; an event
// made elsewhere lands on the block the import gives it, and a repeating one on each block an
// occurrence of it lands on.
#pragma once

#include "messages/t_mess_key.h"
#include "messages/t_sync_state.h"
#include "platform/t_date_time.h"

#include <optional>
#include <string>
#include <vector>

struct t_sync_event_options
{
    std::string zone_name; // the local time zone (see ical_exchange.h)
    t_date_time now;       // the present moment in local time
    int first_year = 0;    // the calendar's first year: events are taken for it and three more
};

// What one event resource of the server shows.
struct t_remote_event
{
    t_sync_event_kind kind = t_sync_event_kind::ignored;
    t_mess_key key;                             // own and foreign
    std::string text;                           // own and foreign
    std::vector<t_sync_occurrence> occurrences; // repeating
};

// Reads an event resource (one VCALENDAR with the VEVENTs of one UID). An event whose UID is
// a block's (of any copy of this program) is that block's, wherever it lies in time; a single
// event made elsewhere is read as the import reads it (future blocks of the years shown); a
// repeating one gives its occurrences there. Anything else, or text that is not iCalendar, is
// ignored.
t_remote_event read_remote_event(const std::string& body, const t_sync_event_options& options);

// The resource this program keeps a block's event in, relative to the collection:
// "2031-03-21T0945@horavex.ics" for a quarter hour, "2031-03@horavex.ics" for a month.
std::string own_event_name(const t_mess_key& key);

// The iCalendar text of the block's event with text as its summary, as the export writes it.
std::string own_event_body(const t_mess_key& key, const std::string& text,
                           const t_sync_event_options& options);

// body with the SUMMARY of its event (the one without RECURRENCE-ID) set to text and its
// DTSTAMP and LAST-MODIFIED to now, every other property kept; empty when body holds no such
// event.
std::optional<std::string> with_summary(const std::string& body, const std::string& text,
                                        const t_sync_event_options& options);
