// The iCalendar export of the store (RFC 5545), written by libical: one event per block that
// has a message, with the text the calendar shows for it.
//   year, month, day          an all-day event over the block: DTSTART;VALUE=DATE and the
//                             exclusive DTEND (the next year's, month's, day's first day)
//   hour, quarter hour        a timed event of 60 or 15 minutes in the local time zone, with
//                             its VTIMEZONE; in UTC when the local zone has no name
//   UID                       made of the block's key alone, so a calendar that imports the
//                             file again updates its events instead of doubling them
#pragma once

#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"

#include <string>

struct t_ical_export_options
{
    // The local time zone's name as the system gives it (e.g. "Europe/Berlin"); empty, or a
    // name the zone database does not know, writes the timed events in UTC.
    std::string zone_name;
    // The moment of the export in local time, for DTSTAMP.
    t_date_time now;
};

// The whole iCalendar text of the store's messages, blocks in time order.
std::string export_icalendar(const t_mess_list& list, const t_ical_export_options& options);
