// The import: each fixture's events on the blocks they fit, with what was skipped and why; files
// that are not iCalendar change nothing.
#include "messages/ical/ical_test_support.h"

#include <ostream>

struct t_import_case
{
    const char* name;
    const char* file;
    std::vector<std::pair<t_mess_key, std::string>> added;
    std::size_t past, outside, present, unreadable;
    std::size_t cancelled = 0;
};

void PrintTo(const t_import_case& c, std::ostream* os)
{
    *os << c.file;
}

class ical_import_fixtures : public testing::TestWithParam<t_import_case>
{
};

TEST_P(ical_import_fixtures, each_event_lands_on_the_block_it_fits)
{
    const t_import_case& c = GetParam();
    t_mess_list store;
    store.add(t_list_itm("Dentist", 2031, 3, 25, -1, -1)); // already there
    const auto result = import_icalendar(fixture(c.file), store, {"Europe/Berlin", now, 2031});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(keyed(result.added), c.added);
    EXPECT_EQ(result.skipped_past, c.past);
    EXPECT_EQ(result.skipped_outside, c.outside);
    EXPECT_EQ(result.skipped_present, c.present);
    EXPECT_EQ(result.skipped_unreadable, c.unreadable);
    EXPECT_EQ(result.skipped_cancelled, c.cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    shapes, ical_import_fixtures,
    testing::Values(
        t_import_case{"all_day_day_month_year_and_no_end",
                      "all_day.ics",
                      {{{2031, 4, -1, -1, -1}, "Spring cleaning month"},
                       {{2032, -1, -1, -1, -1}, "Sabbatical"},
                       {{2031, 3, 28, -1, -1}, "Anna's birthday, party at home"}},
                      0,
                      0,
                      1,
                      0},
        // 09:00 in New York (summer time from 9 March) is 14:00 in Berlin (winter time).
        t_import_case{"timed_with_tzid",
                      "timed_tzid.ics",
                      {{{2031, 3, 21, 14, -1}, "Call with the New York office"},
                       {{2031, 3, 21, 14, 0}, "Standup that starts late"}},
                      0,
                      0,
                      0,
                      0},
        t_import_case{"utc_past_far_and_without_text",
                      "utc.ics",
                      {{{2031, 3, 21, 9, 15}, "Quick call"}},
                      1,
                      1,
                      0,
                      1},
        t_import_case{
            "weekly_recurring_with_an_exception",
            "weekly.ics",
            {{{2031, 3, 24, 10, -1}, "Choir rehearsal"}, {{2031, 4, 7, 10, -1}, "Choir rehearsal"}},
            1,
            0,
            0,
            0},
        // A cancelled event, alone or recurring, becomes no message; a confirmed one does.
        t_import_case{"cancelled_events",
                      "cancelled.ics",
                      {{{2031, 3, 25, 9, -1}, "Plumber"}},
                      0,
                      0,
                      0,
                      0,
                      2},
        t_import_case{
            "several_days_and_across_midnight",
            "multi_day.ics",
            {{{2031, 3, 25, -1, -1}, "Trip to Lisbon"}, {{2031, 3, 25, 22, 0}, "Night train"}},
            0,
            0,
            0,
            0},
        // RDATE times in the file's own zone (09:00 in Boston: 14:00 in Berlin before the
        // clocks change there on 30 March, 15:00 after), in UTC, one that repeats a weekly
        // occurrence and one removed by an EXDATE; dates; periods by their start.
        t_import_case{"further_dates_added_to_a_rule",
                      "rdate.ics",
                      {{{2031, 3, 24, 14, -1}, "Call with Boston"},
                       {{2031, 3, 31, 15, -1}, "Call with Boston"},
                       {{2031, 4, 2, 15, -1}, "Call with Boston"},
                       {{2031, 4, 9, 15, -1}, "Call with Boston"},
                       {{2031, 4, 1, -1, -1}, "Library books due"},
                       {{2031, 4, 15, -1, -1}, "Library books due"},
                       {{2031, 4, 29, -1, -1}, "Library books due"},
                       {{2031, 3, 25, 9, 0}, "Office hours"},
                       {{2031, 3, 26, 9, 0}, "Office hours"},
                       {{2031, 3, 27, 9, 0}, "Office hours"}},
                      1,
                      0,
                      0,
                      0},
        // Occurrences given as events of their own: moved (listed before the recurring event),
        // cancelled (named in UTC), with a new text, an all-day one moved, and one whose
        // recurring event is not in the file.
        t_import_case{"occurrences_moved_changed_and_cancelled",
                      "overrides.ics",
                      {{{2031, 4, 4, 10, -1}, "Team sync (moved to Friday)"},
                       {{2031, 3, 27, 15, -1}, "Team sync"},
                       {{2031, 4, 17, 15, -1}, "Team sync with guests"},
                       {{2031, 3, 24, -1, -1}, "Bin collection"},
                       {{2031, 4, 7, -1, -1}, "Bin collection"},
                       {{2031, 4, 1, -1, -1}, "Bin collection"},
                       {{2031, 4, 5, 19, 30}, "Dinner with Ana"}},
                      0,
                      0,
                      0,
                      0},
        // Two hours from Berlin to Lisbon (10:00 there), one hour to London (10:00 there).
        t_import_case{"start_and_end_in_different_zones",
                      "zones_apart.ics",
                      {{{2031, 4, 1, 9, 0}, "Flight to Lisbon"},
                       {{2031, 4, 2, 10, -1}, "Call with the London office"}},
                      0,
                      0,
                      0,
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ical_import, a_file_that_is_not_icalendar_changes_nothing_and_says_why)
{
    for (const char* file : {"malformed.ics", "truncated.ics", "not_a_calendar.ics"})
    {
        const auto result =
            import_icalendar(fixture(file), t_mess_list{}, {"Europe/Berlin", now, 2031});
        EXPECT_FALSE(result.error.empty()) << file;
        EXPECT_TRUE(result.added.empty()) << file;
    }
    EXPECT_FALSE(import_icalendar("", t_mess_list{}, {"", now, 2031}).error.empty());
}
