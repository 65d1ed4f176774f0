// The export's cache of a zone's offsets gives what the zone gives: at every moment around the
// changes of spring and autumn, and for every clock reading there (the hour skipped and the
// hour repeated), in zones of whole and of half-hour offsets and changes, and in the process's
// own zone.
#include "messages/ical/t_zone_offsets.h"

#include "support/t_process_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace
{

struct t_change_day
{
    int year, month, day;
};

// Every minute of the day and the next, and every second within ten minutes of each change.
void expect_same_as_the_zone(icaltimezone* zone, const std::string& name,
                             std::initializer_list<t_change_day> days)
{
    t_zone_offsets offsets(zone);
    for (const t_change_day& d : days)
    {
        const t_instant first = clock_of(d.year, d.month, d.day, 0, 0) - 14 * 3600;
        int changes = 0;
        for (t_instant t = first; t < first + 2 * 24 * 3600 + 28 * 3600; t += 60)
        {
            ASSERT_EQ(offsets.offset_at(t), offset_at(t, zone)) << name << " at " << t;
            if (offset_at(t, zone) != offset_at(t + 60, zone))
            {
                ++changes;
                for (t_instant s = t - 600; s < t + 600; ++s)
                    ASSERT_EQ(offsets.offset_at(s), offset_at(s, zone)) << name << " at " << s;
            }
            // Every clock reading: as the zone's own rule reads it (gaps and overlaps too).
            ASSERT_EQ(offsets.instant_of_clock(t),
                      instant_of_clock(t, [&](t_instant i) { return offset_at(i, zone); }))
                << name << " reading " << t;
        }
        EXPECT_GE(changes, 1) << name << " " << d.year << "-" << d.month << "-" << d.day;
    }
}
} // namespace

TEST(t_zone_offsets, the_cache_gives_the_zones_offsets_and_readings_around_every_change)
{
    const struct
    {
        const char* name;
        std::initializer_list<t_change_day> days;
    } zones[] = {
        {"Europe/Berlin", {{2031, 3, 30}, {2031, 10, 26}, {1980, 4, 6}}},
        {"America/New_York", {{2031, 3, 9}, {2031, 11, 2}}},
        {"Australia/Lord_Howe", {{2031, 4, 6}, {2031, 10, 5}}}, // half an hour back and forth
        {"Australia/Adelaide", {{2031, 4, 6}, {2031, 10, 5}}},  // +9:30 and +10:30
        {"Asia/Kathmandu", {{1986, 1, 1}}},                     // +5:30 to +5:45
    };
    for (const auto& zone : zones)
    {
        icaltimezone* z = named_zone(zone.name);
        ASSERT_NE(z, nullptr) << zone.name;
        expect_same_as_the_zone(z, zone.name, zone.days);
    }
    // The process's zone, through the C library.
    for (const auto& zone : zones)
    {
        const t_process_zone process(zone.name);
        expect_same_as_the_zone(nullptr, std::string("TZ=") + zone.name, zone.days);
    }
}

TEST(t_zone_offsets, readings_in_the_skipped_and_the_repeated_hour_are_read_as_the_zone_reads_them)
{
    icaltimezone* berlin = named_zone("Europe/Berlin");
    t_zone_offsets offsets(berlin);
    // 02:30 on 30 March 2031 does not exist: it is 03:30 summer time (01:30 UTC).
    EXPECT_EQ(offsets.instant_of_clock(clock_of(2031, 3, 30, 2, 30)), clock_of(2031, 3, 30, 1, 30));
    // 02:30 on 26 October 2031 exists twice: the first, summer time (00:30 UTC).
    EXPECT_EQ(offsets.instant_of_clock(clock_of(2031, 10, 26, 2, 30)),
              clock_of(2031, 10, 26, 0, 30));
    EXPECT_EQ(offsets.clock_at(clock_of(2031, 10, 26, 1, 30)), clock_of(2031, 10, 26, 2, 30));
    icaltimezone* new_york = named_zone("America/New_York");
    t_zone_offsets ny(new_york);
    EXPECT_EQ(ny.instant_of_clock(clock_of(2031, 3, 9, 2, 15)), clock_of(2031, 3, 9, 7, 15));
    EXPECT_EQ(ny.instant_of_clock(clock_of(2031, 11, 2, 1, 15)), clock_of(2031, 11, 2, 5, 15));
}

TEST(t_zone_offsets, readings_asked_out_of_order_across_the_changes_are_the_zones_own)
{
    // The cache keeps the stretch of one offset the last readings fell in: readings that jump
    // back and forth over the changes, within days of them and far from them, must not be
    // read with a stretch they lie outside of.
    const t_process_zone process("America/New_York");
    for (const char* name : {"Europe/Berlin", "Australia/Lord_Howe", ""})
    {
        icaltimezone* zone = named_zone(name);
        t_zone_offsets offsets(zone);
        const auto rule = [&](t_instant clock)
        { return instant_of_clock(clock, [&](t_instant i) { return offset_at(i, zone); }); };
        std::mt19937 random(20311026);
        const t_instant centres[] = {clock_of(2031, 3, 30, 2, 30), clock_of(2031, 10, 26, 2, 30),
                                     clock_of(2031, 3, 9, 2, 30), clock_of(2031, 4, 6, 2, 0),
                                     clock_of(2031, 7, 1, 12, 0)};
        for (int i = 0; i < 20000; ++i)
        {
            const t_instant centre = centres[random() % std::size(centres)];
            const t_instant clock = centre + t_instant(random() % (6 * 24 * 3600)) - 3 * 24 * 3600;
            ASSERT_EQ(offsets.instant_of_clock(clock), rule(clock)) << name << " reading " << clock;
            ASSERT_EQ(offsets.clock_at(clock), clock + offset_at(clock, zone))
                << name << " at " << clock;
        }
    }
}
