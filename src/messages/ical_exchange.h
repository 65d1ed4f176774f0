// Messages to and from iCalendar (RFC 5545), in the files of messages/ical/ (libical reads the
// files and writes the zones' rules; the export writes its events' lines itself):
//   ical_writer          the export of the store, one event per block with a message, streamed
//                        (a large store's in slices of the order, on several threads)
//   t_ical_event_writer  the export's events as text, written as libical writes them
//   content_line_writing escaping, folding, dates and times of the lines written by hand
//   t_blocks_in_time_order  the blocks of the store in the export's order, by one sort
//   t_export_records     the records the export writes from: a store's, or its own read's
//   export_read          the command line's read of the data file and journal, without index
//   t_zone_offsets       a zone's offsets, kept a day at a time, for the export's readings
//   ical_import          the events of a file as messages for the years the calendar shows
//   content_lines        the checks of a file's text before libical reads it
//   ical_import_summary  what an import tells the user: added, and skipped for which reasons
//   ical_recurrence      the starts of a recurring event and the bounds of their walk
//   block_spans          the span of a block's event and the block an event's span fits
//   ical_zones           the local zone, UTC, and the zones the file's times are written in
//   ical_values          the small libical pieces the others build on
#pragma once

#include "messages/ical/ical_import.h"
#include "messages/ical/ical_import_summary.h"
#include "messages/ical/ical_writer.h"

#include <string>

// The local time zone's name: TZ when it names a zone, else /etc/timezone, else the zone the
// link /etc/localtime points into; empty when none is found.
std::string local_zone_name();
