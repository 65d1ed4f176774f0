// Export then import: the same messages come back, and importing one's own export adds nothing.
#include "messages/ical/ical_test_support.h"
#include "messages/ical/ical_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>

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

namespace
{
// Every hour and quarter hour of the days a zone's clocks skip or repeat an hour, and of a day
// around them, each with a text of its own.
t_mess_list clock_change_store(const std::vector<std::array<int, 3>>& days)
{
    t_mess_list list;
    for (const auto& [y, m, d] : days)
        for (int h = 0; h < 24; ++h)
        {
            list.add(t_list_itm("hour " + std::to_string(h), y, m, d, h, -1));
            for (int q = 0; q < 60; q += 15)
                list.add(t_list_itm("quarter " + std::to_string(h) + ":" + std::to_string(q), y, m,
                                    d, h, q));
        }
    return list;
}

std::vector<std::pair<t_mess_key, std::string>>
sorted(std::vector<std::pair<t_mess_key, std::string>> v)
{
    std::sort(v.begin(), v.end(),
              [](const auto& a, const auto& b)
              {
                  return std::tie(a.first.yr, a.first.mth, a.first.day, a.first.hr, a.first.qtr_hr,
                                  a.second) < std::tie(b.first.yr, b.first.mth, b.first.day,
                                                       b.first.hr, b.first.qtr_hr, b.second);
              });
    return v;
}

// The moment of a DTSTART or DTEND as the file writes it (its zone from the file's VTIMEZONE).
std::int64_t moment_of(icalproperty* p, icalcomponent* calendar)
{
    icaltimetype t = icalproperty_get_datetime_with_component(p, calendar);
    return icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
}
} // namespace

TEST(ical_roundtrip, every_hour_and_quarter_across_the_clock_changes_comes_back)
{
    // Berlin: clocks skip 02:00-03:00 on 28 March 2032 and repeat it on 31 October; New York:
    // 14 March and 7 November; Kolkata and UTC have no changes.
    const std::vector<std::array<int, 3>> europe{{2032, 3, 28}, {2032, 10, 31}, {2032, 3, 27}};
    const std::vector<std::array<int, 3>> america{{2032, 3, 14}, {2032, 11, 7}, {2032, 11, 6}};
    const struct
    {
        const char* zone;
        std::vector<std::array<int, 3>> days;
    } cases[] = {{"Europe/Berlin", europe},  {"America/New_York", america},
                 {"Asia/Kolkata", europe},   {"UTC", america},
                 {"Europe/Berlin", america}, {"America/New_York", europe}};
    for (const auto& c : cases)
    {
        const t_mess_list store = clock_change_store(c.days);
        const std::string text = export_icalendar(store, {c.zone, now});
        const auto back = import_icalendar(text, t_mess_list{}, {c.zone, now, 2031});
        EXPECT_EQ(back.error, "") << c.zone;
        EXPECT_EQ(sorted(keyed(back.added)), sorted(keyed(store.items()))) << c.zone;
        EXPECT_EQ(import_icalendar(text, store, {c.zone, now, 2031}).added.size(), 0u) << c.zone;

        // Every event lasts at least as long as its block.
        t_ical_component calendar(icalparser_parse_string(text.c_str()));
        std::int64_t first = std::numeric_limits<std::int64_t>::max();
        for (icalcomponent* e =
                 icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        {
            const std::int64_t start = moment_of(
                icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY), calendar.get());
            const std::int64_t end =
                moment_of(icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY), calendar.get());
            const bool quarter = std::string(icalcomponent_get_summary(e)).starts_with("quarter");
            EXPECT_GE(end - start, quarter ? 15 * 60 : 60 * 60)
                << c.zone << " " << icalcomponent_get_uid(e);
            first = std::min(first, start);
        }
        // The zone's definition begins before the first event.
        if (icalcomponent* zone =
                icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT))
        {
            std::int64_t defined_from = std::numeric_limits<std::int64_t>::max();
            for (icalcomponent* o = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); o;
                 o = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT))
            {
                icaltimetype start = icalcomponent_get_dtstart(o);
                start.zone = icaltimezone_get_utc_timezone();
                defined_from = std::min<std::int64_t>(defined_from, icaltime_as_timet(start));
            }
            EXPECT_LE(defined_from, first) << c.zone;
        }
    }
}

TEST(ical_roundtrip, texts_with_spaces_around_them_or_none_at_all)
{
    t_mess_list store;
    store.add(t_list_itm("  two spaces before and after  ", 2031, 4, 1, -1, -1));
    store.add(t_list_itm("", 2031, 4, 2, -1, -1));
    store.add(t_list_itm("   ", 2031, 4, 3, 9, -1));
    store.add(t_list_itm("Kept", 2031, 4, 4, -1, -1));
    const std::string text = export_icalendar(store, {"Europe/Berlin", now});
    // Nothing to see is no event: the other calendar would have an empty one.
    EXPECT_EQ(text.find("SUMMARY:\r\n"), std::string::npos);
    EXPECT_EQ(text.find("SUMMARY:   \r\n"), std::string::npos);
    const auto back = import_icalendar(text, t_mess_list{}, {"Europe/Berlin", now, 2031});
    EXPECT_EQ(keyed(back.added), (std::vector<std::pair<t_mess_key, std::string>>{
                                     {{2031, 4, 1, -1, -1}, "two spaces before and after"},
                                     {{2031, 4, 4, -1, -1}, "Kept"}}));
    // Into the store it came from: nothing doubled.
    const auto again = import_icalendar(text, store, {"Europe/Berlin", now, 2031});
    EXPECT_TRUE(again.added.empty());
    EXPECT_EQ(again.skipped_present, 2u);
}
