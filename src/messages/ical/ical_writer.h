// The iCalendar export of the store (RFC 5545): one event per block that has a message, with
// the text the calendar shows for it.
//   year, month, day          an all-day event over the block: DTSTART;VALUE=DATE and the
//                             exclusive DTEND (the next year's, month's, day's first day)
//   hour, quarter hour        a timed event of 60 or 15 minutes in the local time zone, with
//                             its VTIMEZONE; in UTC when the local zone has no name
//   UID                       made of the block's key alone, so a calendar that imports the
//                             file again updates its events instead of doubling them
// The text goes out as it is made, in pieces of some hundred kilobytes (or as many as the sink
// takes): a large store's export holds neither a tree of its events nor its whole text. The zone's
// rules (VTIMEZONE) are libical's, written once; the events' lines are written here as libical
// writes them (see content_line_writing.h), and the clock readings come from a cache of the zone's
// offsets.
#pragma once

#include "messages/ical/t_export_records.h"
#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct t_ical_export_options
{
    // The local time zone's name as the system gives it (e.g. "Europe/Berlin"); empty, or a
    // name the zone database does not know, writes the timed events in UTC.
    std::string zone_name;
    // The moment of the export in local time, for DTSTAMP.
    t_date_time now;
    // The most text the sink is handed at once. A large store's slices (see t_ical_threads) go
    // to the sink whole when they are no longer: a file takes fewer, larger writes at less cost
    // a byte.
    std::size_t largest_piece = 256 * 1024;
};

// Takes the next piece of the text; false stops the export (the target cannot take more).
using t_ical_sink = std::function<bool(std::string_view piece)>;

// Writes the iCalendar text of the store's messages to sink, blocks in time order. False when
// the sink stopped it. The sink is called on the calling thread only.
bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink);

// How the events are shared among threads: in slices of the time order of slice_records
// records each (whole blocks), written on this many threads and handed to the sink in order,
// with a few slices' text held at a time; slice_records 0 writes them all in one go on the
// calling thread. write_icalendar above chooses; the text is the same whatever the choice.
struct t_ical_threads
{
    std::size_t threads;
    std::size_t slice_records;
};
bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink, const t_ical_threads& threads);

// The same for records that are not a store's (those of the export's own read, see
// export_read.h), or a store's seen as t_export_records.
bool write_icalendar(const t_export_records& records, const t_ical_export_options& options,
                     const t_ical_sink& sink);
bool write_icalendar(const t_export_records& records, const t_ical_export_options& options,
                     const t_ical_sink& sink, const t_ical_threads& threads);

// The same text as one string, for a store of a few messages (one event of the sync).
std::string export_icalendar(const t_mess_list& list, const t_ical_export_options& options);
