// The zones of the exchange: the local zone's name from TZ, the zone a TZID names, and local
// readings of zoned times.
#include "messages/ical/ical_zones.h"
#include "messages/ical_exchange.h"

#include "support/t_process_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
} // namespace

TEST(ical_zones, the_local_zone_is_named_by_tz_when_the_zone_database_knows_it)
{
    // A leading colon and the directory part of an absolute zoneinfo path are dropped, and both
    // spellings of UTC give "UTC". A rule such as CET-1CEST, or a name the database lacks, gives
    // an empty name.
    const struct
    {
        const char* tz;
        const char* name;
    } cases[] = {
        {"Europe/Berlin", "Europe/Berlin"},
        {":America/New_York", "America/New_York"},
        {"/usr/share/zoneinfo/Asia/Kolkata", "Asia/Kolkata"},
        {"UTC", "UTC"},
        {"Etc/UTC", "UTC"},
        {"CET-1CEST", ""},
        {"Nowhere/Else", ""},
    };
    for (const auto& c : cases)
    {
        t_process_zone tz(c.tz);
        EXPECT_EQ(local_zone_name(), c.name) << c.tz;
    }
}

TEST(ical_zones, a_zoned_time_is_read_in_the_local_zone)
{
    // On 21 March New York is already on summer time (UTC-4) and Berlin not yet (UTC+1), so 9:00
    // is 13:00 UTC, 14:00 in Berlin and 18:30 in Kolkata, of which only the hour is compared.
    icaltimetype nine = ical_floating_time(2031, 3, 21, 9, 0);
    nine.zone = icaltimezone_get_builtin_timezone("America/New_York");
    const struct
    {
        const char* local;
        int hour;
    } cases[] = {{"Europe/Berlin", 14}, {"Asia/Kolkata", 18}, {"America/New_York", 9}};
    for (const auto& c : cases)
    {
        const t_ical_span span = local_instance(nine, icaltime_null_time(), named_zone(c.local));
        EXPECT_EQ(span.start.hour, c.hour) << c.local;
        EXPECT_EQ(span.start.zone, nullptr) << c.local;
        EXPECT_EQ(icaltime_compare(span.end, span.start), 0) << c.local; // no end: no length
    }
    EXPECT_EQ(named_zone(""), nullptr);
    // UTC gives null just as an unknown name does, so null alone does not tell the two apart.
    EXPECT_EQ(named_zone("Etc/UTC"), nullptr);
    EXPECT_EQ(named_zone("Nowhere/Else"), nullptr);
}
