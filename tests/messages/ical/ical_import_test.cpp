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
    std::size_t broken = 0;       // a date, time or rule that cannot be read
    std::size_t unknown_zone = 0; // read as local time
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
    EXPECT_EQ(result.skipped_broken, c.broken);
    EXPECT_EQ(result.unknown_zone_events, c.unknown_zone);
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
        // Google: empty DESCRIPTION, LOCATION and X-WR-CALDESC, an EXDATE in the file's zone
        // (12:00 in New York: 17:00 in Berlin before its clocks change, 18:00 after), and an
        // event whose DTEND cannot be read, which alone is left out.
        t_import_case{"google_calendar",
                      "google.ics",
                      {{{2031, 3, 22, 17, -1}, "Piano lesson"},
                       {{2031, 4, 5, 18, -1}, "Piano lesson"},
                       {{2031, 4, 12, 18, -1}, "Piano lesson"},
                       {{2031, 4, 1, -1, -1}, "Rent due"}},
                      0,
                      0,
                      0,
                      0,
                      0,
                      1},
        // Outlook and Teams: a Windows zone defined in the file, one only named (Central
        // Standard Time: 09:00 in Chicago is 16:00 in Berlin), one nobody knows.
        t_import_case{"outlook_and_teams",
                      "outlook.ics",
                      {{{2031, 4, 2, 10, -1}, "Quarterly review"},
                       {{2031, 4, 3, 16, 0}, "Teams call with Chicago"},
                       {{2031, 4, 4, 9, -1}, "Call in a zone of its own"}},
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      1},
        // Apple: structured location, alarms, a yearly all-day birthday that began in 2030.
        t_import_case{"apple_calendar",
                      "apple.ics",
                      {{{2031, 3, 24, 19, -1}, "Concert – Brahms"},
                       {{2031, 4, 6, -1, -1}, "Lena’s birthday"},
                       {{2032, 4, 6, -1, -1}, "Lena’s birthday"},
                       {{2033, 4, 6, -1, -1}, "Lena’s birthday"},
                       {{2034, 4, 6, -1, -1}, "Lena’s birthday"}},
                      0,
                      0,
                      0,
                      0},
        // Thunderbird: 02:30 on the night the clocks skip 02:00 to 03:00 is 03:30 summer time;
        // a text with spaces around it; 31 February.
        t_import_case{"thunderbird",
                      "thunderbird.ics",
                      {{{2031, 3, 30, 3, 30}, "Night shift handover"},
                       {{2031, 3, 26, 8, -1}, "Spaces around the text"}},
                      0,
                      0,
                      0,
                      0,
                      0,
                      1},
        // One event whose start is no date: the other one comes in.
        t_import_case{"a_broken_date_and_a_good_event",
                      "broken_date.ics",
                      {{{2031, 3, 25, 9, 0}, "A good event in a broken file"}},
                      0,
                      0,
                      0,
                      0,
                      0,
                      1},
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
    for (const char* file : {"truncated.ics", "not_a_calendar.ics"})
    {
        const auto result =
            import_icalendar(fixture(file), t_mess_list{}, {"Europe/Berlin", now, 2031});
        EXPECT_FALSE(result.error.empty()) << file;
        EXPECT_TRUE(result.added.empty()) << file;
    }
    EXPECT_FALSE(import_icalendar("", t_mess_list{}, {"", now, 2031}).error.empty());
}

TEST(ical_import, a_file_or_line_past_the_bounds_is_refused_before_it_is_read)
{
    const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                             "DTSTART:20310325T090000Z\r\n";
    const std::string tail = "END:VEVENT\r\nEND:VCALENDAR\r\n";
    // A folded SUMMARY of just over 1 MB: its first line is the file's fifth.
    std::string long_line = "SUMMARY:";
    for (int i = 0; i < 1100; ++i)
        long_line += std::string(1000, 'x') + "\r\n ";
    long_line += "end\r\n";
    const auto line = import_icalendar(head + long_line + tail, t_mess_list{}, {"", now, 2031});
    EXPECT_EQ(line.error, "Line 5 of the file is longer than 1 MB.");
    EXPECT_TRUE(line.added.empty());
    // Just under the bound is read.
    const auto under =
        import_icalendar(head + "SUMMARY:" + std::string(1024 * 1024 - 9, 'y') + "\r\n" + tail,
                         t_mess_list{}, {"", now, 2031});
    EXPECT_EQ(under.error, "");
    EXPECT_EQ(under.added.size(), 1u);

    std::string huge = head + "SUMMARY:big\r\n" + tail;
    huge.resize(100u * 1024 * 1024 + 1, '\n');
    EXPECT_EQ(import_icalendar(huge, t_mess_list{}, {"", now, 2031}).error,
              "The file is larger than 100 MB.");
}

// Shapes seen by fuzzing the import, each with what a person expects of it.
TEST(ical_import, shapes_found_by_fuzzing)
{
    const auto event = [](const std::string& lines, const std::string& uid = "f@example.org")
    {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20310101T000000Z\r\n" + lines +
               "END:VEVENT\r\n";
    };
    const auto calendar = [](const std::string& events)
    {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events +
               "END:VCALENDAR\r\n";
    };
    std::string never; // 60 rules of the 31st of months that have 30 days or fewer
    for (int i = 0; i < 60; ++i)
        never += event("DTSTART:20310331T090000Z\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31;"
                       "BYMONTH=2,4,6,9,11\r\nSUMMARY:Never\r\n",
                       "never-" + std::to_string(i) + "@example.org");
    const struct
    {
        const char* name;
        std::string text;
        std::vector<std::pair<t_mess_key, std::string>> added;
        std::size_t outside, unreadable, broken;
    } cases[] = {
        {"rules that fit no month are not walked", calendar(never), {}, 60, 0, 0},
        {"month 70 in UTC",
         calendar(event("DTSTART:20317070T200000Z\r\nSUMMARY:Bad month\r\n") +
                  event("DTSTART:20310401T200000Z\r\nSUMMARY:Good\r\n", "g@example.org")),
         {{{2031, 4, 1, 20, 0}, "Good"}},
         0,
         0,
         1},
        {"month 14 and month 00",
         calendar(event("DTSTART;VALUE=DATE:20321401\r\nSUMMARY:Fourteen\r\n") +
                  event("DTSTART;VALUE=DATE:20320001\r\nSUMMARY:Zero\r\n", "z@example.org")),
         {},
         0,
         0,
         2},
        {"31 February is unreadable, not far away",
         calendar(event("DTSTART;VALUE=DATE:20320231\r\nSUMMARY:No such day\r\n")),
         {},
         0,
         0,
         1},
        {"an UNTIL that is no date",
         calendar(event("DTSTART:20310401T200000Z\r\nRRULE:FREQ=DAILY;UNTIL=20319999\r\n"
                        "SUMMARY:Rule\r\n")),
         {},
         0,
         0,
         1},
        {"an empty and a blank text, then a good event",
         calendar(event("DTSTART:20310401T200000Z\r\nSUMMARY:\r\n") +
                  event("DTSTART:20310402T200000Z\r\nSUMMARY:   \r\n", "b@example.org") +
                  event("DTSTART:20310403T200000Z\r\nSUMMARY:Third\r\n", "t@example.org")),
         {{{2031, 4, 3, 20, 0}, "Third"}},
         0,
         2,
         0},
        {"control characters in a text become spaces",
         calendar(event("DTSTART:20310401T200000Z\r\nSUMMARY:Form\x0c"
                        "feed\x01"
                        "and\tmore\r\n")),
         {{{2031, 4, 1, 20, 0}, "Form feed and more"}},
         0,
         0,
         0},
        {"an empty location and description are no fault",
         calendar(event("DTSTART:20310401T200000Z\r\nDESCRIPTION:\r\nLOCATION:\r\n"
                        "X-EMPTY:\r\nSUMMARY:Fine\r\n")),
         {{{2031, 4, 1, 20, 0}, "Fine"}},
         0,
         0,
         0},
    };
    for (const auto& c : cases)
    {
        const auto result = import_icalendar(c.text, t_mess_list{}, {"UTC", now, 2031});
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(keyed(result.added), c.added) << c.name;
        EXPECT_EQ(result.skipped_outside, c.outside) << c.name;
        EXPECT_EQ(result.skipped_unreadable, c.unreadable) << c.name;
        EXPECT_EQ(result.skipped_broken, c.broken) << c.name;
    }
}

// An hourly event that began before this year, imported in December: the bound on occurrences
// counts those that can become messages, not the past ones.
TEST(ical_import, the_bound_on_occurrences_counts_only_those_to_come)
{
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:h@x\r\n"
                             "DTSTART:20301201T000000Z\r\nDURATION:PT1H\r\n"
                             "RRULE:FREQ=HOURLY\r\nSUMMARY:Hourly\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n";
    const t_date_time december = encode_date(2031, 12, 20) + encode_time(10, 40);
    const auto result = import_icalendar(text, t_mess_list{}, {"UTC", december, 2031});
    ASSERT_EQ(result.added.size(), 5000u);
    EXPECT_EQ(keyed(result.added).front().first, (t_mess_key{2031, 12, 20, 11, -1}));
    EXPECT_GT(result.skipped_past, 8000u);
}

TEST(ical_import, a_control_follows_the_import_and_stops_it)
{
    t_ical_import_control control;
    t_ical_import_options options{"Europe/Berlin", now, 2031};
    options.control = &control;
    const auto whole = import_icalendar(fixture("rdate.ics"), t_mess_list{}, options);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.added.size(), 10u);
    EXPECT_EQ(control.permille.load(), 1000);

    control.cancel = true;
    const auto stopped = import_icalendar(fixture("rdate.ics"), t_mess_list{}, options);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.added.empty());
    EXPECT_EQ(stopped.error, "");
}

// Every-second rules from before now: what is walked of them is paid from the import's bound,
// and once it is spent the other repeating events are left out and said so; a single event
// after them still comes in.
TEST(ical_import, rules_of_every_second_spend_the_bound_and_the_rest_is_told)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < 30; ++i)
        text += "BEGIN:VEVENT\r\nUID:s" + std::to_string(i) +
                "\r\nDTSTART:20310301T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=100000\r\n"
                "SUMMARY:Tick\r\nEND:VEVENT\r\n";
    text += "BEGIN:VEVENT\r\nUID:one\r\nDTSTART:20310401T090000Z\r\nSUMMARY:Single\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const auto result = import_icalendar(text, t_mess_list{}, {"UTC", now, 2031});
    EXPECT_EQ(keyed(result.added),
              (std::vector<std::pair<t_mess_key, std::string>>{{{2031, 4, 1, 9, 0}, "Single"}}));
    EXPECT_EQ(result.skipped_unbounded, 25u);
    EXPECT_EQ(result.skipped_past, 500000u);
}

// Rules of every second still to come: one message per quarter hour they touch, and what they
// repeat within a quarter hour is paid from the bound, so many of them end soon.
TEST(ical_import, rules_of_every_second_to_come_give_one_message_per_quarter_hour)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < 300; ++i)
        text += "BEGIN:VEVENT\r\nUID:t" + std::to_string(i) +
                "\r\nDTSTART:20310401T090000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:Tick\r\n"
                "END:VEVENT\r\n";
    text += "END:VCALENDAR\r\n";
    const auto result = import_icalendar(text, t_mess_list{}, {"UTC", now, 2031});
    std::vector<std::pair<t_mess_key, std::string>> quarters;
    for (int minute : {0, 15, 30, 45})
        quarters.push_back({{2031, 4, 1, 9, minute}, "Tick"});
    quarters.push_back({{2031, 4, 1, 10, 0}, "Tick"});
    quarters.push_back({{2031, 4, 1, 10, 15}, "Tick"});
    EXPECT_EQ(keyed(result.added), quarters);
    EXPECT_GT(result.skipped_unbounded, 100u);
}
