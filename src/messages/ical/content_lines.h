// The checks a file's text passes before libical reads it: no file over 100 MB and no content
// line over 1 MB (libical's reader slows down with the square of a line's length), and every
// date and time of the properties that place an event in the calendar (DTSTART, DTEND, DUE,
// RECURRENCE-ID, EXDATE, RDATE, and the UNTIL of RRULE and EXRULE) a real one, since libical takes
// "20317070T200000Z" or "2031032X" without a word and then reads past its month table. Such a
// property is replaced by X-HORAVEX-UNREADABLE with the property's name as its value, so that the
// import can tell which event could not be placed.
#pragma once

#include <cstddef>
#include <string>

constexpr std::size_t max_ical_file_bytes = 100u * 1024 * 1024;
constexpr std::size_t max_ical_line_bytes = 1024u * 1024;
// The name of the property that stands for one whose date or time cannot be read.
constexpr const char* unreadable_property_name = "X-HORAVEX-UNREADABLE";

struct t_checked_text
{
    std::string error; // empty, or why the file is refused whole (then text is empty)
    std::string text;  // the file's text with the unreadable times marked
};

t_checked_text check_content_lines(const std::string& text);

// Whether "YYYYMMDD" or "YYYYMMDDTHHMMSS" (with an optional Z) names a real date or moment.
bool is_real_ical_time(const std::string& value);
