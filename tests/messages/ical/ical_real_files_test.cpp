// The calendars Debian's python3-icalendar ships with its tests, read from the installed
// package (written by Google Calendar, Outlook, Mozilla and others, with Windows zones, custom
// zones, EXDATEs in several shapes, broken lines): what a person would expect of each, in
// Berlin, with the calendar showing the four years from the file's own events on.
#include "messages/ical/ical_test_support.h"

#include <filesystem>

namespace
{
std::string package_file(const std::string& name)
{
    const std::string path = std::string(HORAVEX_PYTHON_ICALENDAR_TESTS) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path << " (Debian package python3-icalendar)";
    return {std::istreambuf_iterator<char>(in), {}};
}

struct t_real_file
{
    const char* file;
    int year; // the calendar is looked at on 1 January of this year
    std::size_t added;
    std::pair<t_mess_key, std::string> first;
    t_mess_key last;
    std::size_t outside, unreadable, broken;
};
} // namespace

TEST(ical_real_files, each_file_of_python3_icalendar_comes_in_as_a_person_expects)
{
    const t_real_file files[] = {
        // A zone defined in the file under a name of its own: 08:00 in New York.
        {"america_new_york.ics",
         2014,
         1,
         {{2014, 8, 29, 14, 0}, "an event with a custom tz name"},
         {2014, 8, 29, 14, 0},
         0,
         0,
         0},
        {"encoding.ics",
         2010,
         1,
         {{2010, 10, 10, 12, 0}, "Non-ASCII Test: ÄÖÜ äöü €"},
         {2010, 10, 10, 12, 0},
         0,
         0,
         0},
        // Google: empty X-WR-CALDESC; Fridays and Saturdays from 7 September to 25 October
        // 2013, less the two EXDATEs in the file's zone: 11 afternoons at 12:00 in New York.
        {"issue_112_missing_tzinfo_on_exdate.ics",
         2013,
         11,
         {{2013, 9, 7, 18, 0}, "Market East Live!"},
         {2013, 10, 19, 18, 0},
         0,
         0,
         0},
        // 18:30 in Washington is half past midnight in Berlin.
        {"issue_53_parsing_failure.ics",
         2012,
         3,
         {{2012, 7, 13, 0, 30}, "DevOps DC Meetup"},
         {2012, 11, 14, 0, 30},
         0,
         0,
         0},
        // Two calendars in one file; the first one's lines are split by blank lines, so its
        // event's start cannot be read.
        {"multiple.ics",
         2003,
         2,
         {{2003, 5, 1, -1, -1}, "Boxing Day"},
         {2003, 12, 25, -1, -1},
         0,
         0,
         1},
        // A zone of the file's own, 12 hours ahead of UTC in August.
        {"pacific_fiji.ics",
         2014,
         1,
         {{2014, 8, 28, 22, 0}, "an event with a custom tz name"},
         {2014, 8, 28, 22, 0},
         0,
         0,
         0},
        // Weekly with EXDATEs one per line and several on one line; an event of 1996.
        {"recurrence.ics",
         2012,
         10,
         {{2012, 3, 27, 10, 0}, "A Recurring event with multiple exdates, one per line."},
         {2012, 7, 3, 10, 0},
         1,
         0,
         0},
        {"time.ics", 2012, 0, {}, {}, 0, 0, 0},
        // "SUMMARY=testevent" is no property: an event without a text.
        {"timezone_rdate.ics", 2012, 0, {}, {}, 0, 1, 0},
        // Windows zones defined in the file: 12:00 Pacific and 12:00 Tokyo.
        {"timezone_same_start.ics",
         2017,
         1,
         {{2017, 2, 24, 21, 0}, "Test 4"},
         {2017, 2, 24, 21, 0},
         0,
         0,
         0},
        {"timezone_same_start_and_offset.ics",
         2017,
         1,
         {{2017, 2, 24, 4, 0}, "this is an event"},
         {2017, 2, 24, 4, 0},
         0,
         0,
         0},
        {"timezoned.ics",
         2012,
         1,
         {{2012, 2, 13, 10, 0}, "artsprint 2012"},
         {2012, 2, 13, 10, 0},
         0,
         0,
         0},
        // A daily sync with many exceptions, over the four years.
        {"x_location.ics",
         2016,
         828,
         {{2016, 10, 28, 14, 0}, "Daily Sync"},
         {2019, 12, 31, 14, 0},
         0,
         0,
         0},
    };
    for (const t_real_file& f : files)
    {
        const auto result = import_icalendar(package_file(f.file), t_mess_list{},
                                             {"Europe/Berlin", encode_date(f.year, 1, 1), f.year});
        EXPECT_EQ(result.error, "") << f.file;
        const auto added = keyed(result.added);
        ASSERT_EQ(added.size(), f.added) << f.file;
        if (!added.empty())
        {
            EXPECT_EQ(added.front(), f.first) << f.file;
            EXPECT_EQ(added.back().first, f.last) << f.file;
        }
        EXPECT_EQ(result.skipped_past, 0u) << f.file;
        EXPECT_EQ(result.skipped_outside, f.outside) << f.file;
        EXPECT_EQ(result.skipped_unreadable, f.unreadable) << f.file;
        EXPECT_EQ(result.skipped_broken, f.broken) << f.file;
        EXPECT_EQ(result.unknown_zone_events, 0u) << f.file;
    }
    // Every calendar of the package's folder is in the table.
    std::size_t calendars = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HORAVEX_PYTHON_ICALENDAR_TESTS))
        calendars += entry.path().extension() == ".ics";
    EXPECT_EQ(calendars, std::size(files));
}
