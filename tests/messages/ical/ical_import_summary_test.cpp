// The summary of an import: the counts in the first line, one line per reason that applies,
// singular and plural, the file name byte for byte.
#include "messages/ical/ical_import_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the text that reports an import, from results filled in by hand. This helper adds as many
// identical messages as asked, since the tests look only at their number; the test then sets the
// skip counts and compares whole texts.
t_ical_import_result with_added(std::size_t count)
{
    t_ical_import_result r;
    for (std::size_t i = 0; i < count; ++i)
        r.added.emplace_back("Text", 2031, 4, -1, -1, -1);
    return r;
}
} // namespace

TEST(ical_import_summary, counts_first_then_one_line_for_each_reason)
{
    t_ical_import_result none = with_added(0);
    t_ical_import_result one = with_added(1);
    t_ical_import_result three = with_added(3);
    three.skipped_past = 1;
    t_ical_import_result every = with_added(2);
    // The seven skip counts add up to 14, the number in the first line. The events in unknown
    // zones are not part of it: they were read as local time, not skipped.
    every.skipped_past = 4;
    every.skipped_outside = 1;
    every.skipped_present = 2;
    every.skipped_unreadable = 1;
    every.skipped_cancelled = 3;
    every.skipped_broken = 2;
    every.skipped_unbounded = 1;
    every.unknown_zone_events = 4;
    every.unknown_zones = {"Customized Time Zone", "Mars"};
    const struct
    {
        // A reference, so the results must be named variables that outlive the table.
        const t_ical_import_result& result;
        // One name contains %1, which would be changed if the name went through placeholder
        // substitution.
        const char* file;
        std::string want;
    } cases[] = {
        {none, "empty.ics", "From empty.ics: 0 messages added."},
        {one, "a %1 b.ics", "From a %1 b.ics: 1 message added."},
        {three, "/home/me/trip.ics",
         "From /home/me/trip.ics: 3 messages added, 1 skipped.\n"
         "In the past: 1"},
        {every, "all.ics",
         "From all.ics: 2 messages added, 14 skipped.\n"
         "In the past: 4\n"
         "Outside the four years the calendar shows: 1\n"
         "Already there: 2\n"
         "Without a start or a text: 1\n"
         "Cancelled: 3\n"
         "With a date, time or repeat rule that cannot be read: 2\n"
         "Repeating more often than the import can follow: 1\n"
         "In a time zone the file does not define, read as local time: 4 "
         "(\"Customized Time Zone\", \"Mars\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(import_summary(c.file, c.result), c.want);
}
