// The export: every block once, with its span, its zone and the text the calendar shows.
#include "messages/ical/ical_test_support.h"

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
