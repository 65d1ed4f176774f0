#include "messages/ical_exchange.h"

#include "messages/t_mess_key.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{
const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);

t_mess_list sample_store()
{
    t_mess_list list;
    list.add(t_list_itm("Sabbatical year", 2032, -1, -1, -1, -1));
    list.add(t_list_itm("Spring cleaning", 2031, 4, -1, -1, -1));
    list.add(t_list_itm("Car service", 2031, 3, 21, -1, -1));
    list.add(t_list_itm("Team meeting", 2031, 3, 21, 9, -1));
    list.add(t_list_itm("Lunch; with Sam, at \"Café\"", 2031, 3, 21, 12, 30));
    list.add(t_list_itm("Old text", 2031, 12, 31, 23, 45));
    list.add(t_list_itm("New Year's Eve, last quarter", 2031, 12, 31, 23, 45));
    return list;
}

struct t_event
{
    std::string summary;
    std::string start; // as libical gives it back, e.g. "20310321T090000" or "20310321"
    std::string end;
    std::string start_zone; // the TZID parameter of DTSTART, empty when none
};

std::string ical_time_text(icaltimetype t)
{
    return icaltime_as_ical_string(t);
}

std::string tzid_of(icalproperty* property)
{
    icalparameter* p = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return p ? icalparameter_get_tzid(p) : "";
}

// The events of an iCalendar text by UID, read back with libical.
std::map<std::string, t_event> events_of(const std::string& text, std::string* vtimezone_id)
{
    std::map<std::string, t_event> events;
    icalcomponent* cal = icalparser_parse_string(text.c_str());
    EXPECT_NE(cal, nullptr);
    if (!cal)
        return events;
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    if (vtimezone_id)
    {
        icalcomponent* tz = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT);
        *vtimezone_id =
            tz ? icalproperty_get_tzid(icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY))
               : "";
    }
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
    {
        icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        icalproperty* dtend = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
        events[icalcomponent_get_uid(e)] = {
            icalcomponent_get_summary(e), ical_time_text(icalproperty_get_dtstart(dtstart)),
            ical_time_text(icalproperty_get_dtend(dtend)), tzid_of(dtstart)};
    }
    icalcomponent_free(cal);
    return events;
}

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(HORAVEX_FIXTURES_DIR) + "/ical/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::pair<t_mess_key, std::string>> keyed(const std::vector<t_list_itm>& items)
{
    std::vector<std::pair<t_mess_key, std::string>> out;
    for (const t_list_itm& item : items)
        out.emplace_back(t_mess_key::of(item), item.mess);
    return out;
}
} // namespace

TEST(ical_export, every_block_once_with_its_span_and_the_text_the_calendar_shows)
{
    std::string zone;
    const auto events = events_of(export_icalendar(sample_store(), {"Europe/Berlin", now}), &zone);
    EXPECT_EQ(zone, "Europe/Berlin"); // the system's name, no library prefix
    const std::map<std::string, t_event> expected{
        {"2032@horavex", {"Sabbatical year", "20320101", "20330101", ""}},
        {"2031-04@horavex", {"Spring cleaning", "20310401", "20310501", ""}},
        {"2031-03-21@horavex", {"Car service", "20310321", "20310322", ""}},
        {"2031-03-21T09@horavex",
         {"Team meeting", "20310321T090000", "20310321T100000", "Europe/Berlin"}},
        {"2031-03-21T12:30@horavex",
         {"Lunch; with Sam, at \"Café\"", "20310321T123000", "20310321T124500", "Europe/Berlin"}},
        {"2031-12-31T23:45@horavex",
         {"New Year's Eve, last quarter", "20311231T234500", "20320101T000000", "Europe/Berlin"}},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (const auto& [uid, want] : expected)
    {
        ASSERT_TRUE(events.count(uid)) << uid;
        const t_event& got = events.at(uid);
        EXPECT_EQ(got.summary, want.summary) << uid;
        EXPECT_EQ(got.start, want.start) << uid;
        EXPECT_EQ(got.end, want.end) << uid;
        EXPECT_EQ(got.start_zone, want.start_zone) << uid;
    }
}

TEST(ical_export, a_zone_without_a_name_writes_timed_events_in_utc)
{
    // The tests run with TZ=UTC, so the local hour is the UTC hour.
    const std::string text = export_icalendar(sample_store(), {"", now});
    const auto events = events_of(text, nullptr);
    EXPECT_EQ(events.at("2031-03-21T09@horavex").start, "20310321T090000Z");
    EXPECT_EQ(events.at("2031-03-21T09@horavex").start_zone, "");
    EXPECT_EQ(text.find("BEGIN:VTIMEZONE"), std::string::npos);
    EXPECT_EQ(events.at("2031-03-21@horavex").start, "20310321"); // dates stay dates
}

TEST(ical_export, an_empty_store_is_a_valid_empty_calendar)
{
    const std::string text = export_icalendar(t_mess_list{}, {"Europe/Berlin", now});
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(events_of(text, nullptr).empty());
}

TEST(ical_roundtrip, export_then_import_into_an_empty_store_gives_the_same_messages)
{
    const t_mess_list store = sample_store();
    for (const std::string zone : {"Europe/Berlin", "America/New_York", ""})
    {
        const std::string text = export_icalendar(store, {zone, now});
        const t_ical_import_result result =
            import_icalendar(text, t_mess_list{}, {zone, now, 2031});
        EXPECT_EQ(result.error, "");
        auto got = keyed(result.added);
        std::vector<std::pair<t_mess_key, std::string>> want{
            {{2031, 3, 21, -1, -1}, "Car service"},
            {{2031, 3, 21, 9, -1}, "Team meeting"},
            {{2031, 3, 21, 12, 30}, "Lunch; with Sam, at \"Café\""},
            {{2031, 4, -1, -1, -1}, "Spring cleaning"},
            {{2031, 12, 31, 23, 45}, "New Year's Eve, last quarter"},
            {{2032, -1, -1, -1, -1}, "Sabbatical year"},
        };
        EXPECT_EQ(got, want) << "zone " << zone;
        // Importing the same file into the store it came from adds nothing.
        const auto again = import_icalendar(text, store, {zone, now, 2031});
        EXPECT_TRUE(again.added.empty());
        EXPECT_EQ(again.skipped_present, 6u);
    }
}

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

// Recurring events that began long before the years shown, or ended long before them, or
// whose rule matches nothing: only the occurrences in the years shown are looked at and
// counted, and an event without any there counts once.
struct t_long_rule_case
{
    const char* name;
    const char* file;
    std::size_t added;
    std::pair<t_mess_key, std::string> first; // of the added, when there are any
    t_mess_key last;
    std::size_t past, outside;
};

void PrintTo(const t_long_rule_case& c, std::ostream* os)
{
    *os << c.file;
}

class ical_import_long_rules : public testing::TestWithParam<t_long_rule_case>
{
};

TEST_P(ical_import_long_rules, only_the_years_shown_are_expanded)
{
    const t_long_rule_case& c = GetParam();
    const auto result =
        import_icalendar(fixture(c.file), t_mess_list{}, {"Europe/Berlin", now, 2031});
    EXPECT_EQ(result.error, "");
    const auto added = keyed(result.added);
    ASSERT_EQ(added.size(), c.added);
    if (!added.empty())
    {
        EXPECT_EQ(added.front(), c.first);
        EXPECT_EQ(added.back().first, c.last);
    }
    EXPECT_EQ(result.skipped_past, c.past);
    EXPECT_EQ(result.skipped_outside, c.outside);
    EXPECT_EQ(result.skipped_present, 0u);
    EXPECT_EQ(result.skipped_unreadable, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    shapes, ical_import_long_rules,
    testing::Values(
        // Every day from 2000 on: 1 January to 20 March 2031 are past.
        t_long_rule_case{"daily_since_2000",
                         "daily_since_2000.ics",
                         1382,
                         {{2031, 3, 21, -1, -1}, "Water the plants"},
                         {2034, 12, 31, -1, -1},
                         79,
                         0},
        // Every five hours from midnight UTC on 1 January 2000, in step with that start, until
        // April 2031; the one at 23:00 on 31 December 2030 in Berlin is before the years shown.
        t_long_rule_case{"every_five_hours_since_2000",
                         "every_five_hours_since_2000.ics",
                         56,
                         {{2031, 3, 20, 12, 0}, "Meter reading"},
                         {2031, 4, 1, 0, 0},
                         376,
                         0},
        // 6000 Mondays from 1930: more than 5000 of them before the years shown.
        t_long_rule_case{"weekly_with_a_count_since_1930",
                         "weekly_count_since_1930.ics",
                         197,
                         {{2031, 3, 24, 19, -1}, "Choir practice"},
                         {2034, 12, 25, 19, -1},
                         11,
                         0},
        t_long_rule_case{
            "over_by_count_and_by_until_long_ago", "ended_long_ago.ics", 0, {}, {}, 0, 2},
        // Rules of minutes and hours on days that do not exist.
        t_long_rule_case{"rules_that_match_nothing", "matches_nothing.ics", 0, {}, {}, 0, 2}),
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
