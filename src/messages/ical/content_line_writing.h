// Writing iCalendar content lines by hand, byte for byte as libical's writer makes them, for
// the export of many events (libical takes some microseconds an event to build and write one,
// more than the whole export may take):
//   a TEXT value    backslash, semicolon and comma behind a backslash, a line feed as "\n";
//                   carriage returns, backspaces and form feeds left out; every other byte
//                   as it is; the text ends at a NUL byte
//   folding         a line of 75 octets or more with its CR LF is cut after the last ';', ':'
//                   or ' ' within its first 74 octets, else before the last byte that starts
//                   a UTF-8 character there; the next part goes on after CR LF and a space.
//                   A cut that would fall between the line's own CR and LF is not made (the
//                   last part is then one octet over libical's 74, still within 75 octets),
//                   so no line ends in a lone CR
//   dates, times    "20310321", "20310321T090000", "20310321T090000Z" in UTC
#pragma once

#include "messages/ical/ical_zones.h"

#include <string>
#include <string_view>

void append_ical_text(std::string& out, std::string_view text);
// Appends line (without its line end) folded, with CR LF.
void append_folded_line(std::string& out, std::string_view line);
void append_ical_date(std::string& out, int year, int month, int day);
void append_ical_date_time(std::string& out, const t_clock_fields& fields, bool utc);
