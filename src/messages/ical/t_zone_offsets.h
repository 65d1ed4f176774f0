// The offsets from UTC of one zone, as offset_at gives them, asked of the zone once or twice a
// day of UTC and kept: the export converts millions of clock readings in the order of time, and
// each would otherwise ask the zone (libical's rules, or the C library's) five times. A day
// whose offset is the same at its first and its last second has it all day; in a day where it
// differs, the moment of the change is found by halving, and the day has the one offset before
// it and the other from it on (no zone changes its offset twice within one day of UTC). Around
// a reading far from any change, where all those days agree, a reading costs two comparisons:
// the cache keeps the stretch of days of one offset that the last readings fell in.
#pragma once

#include "messages/ical/ical_zones.h"

#include <array>
#include <cstdint>

class t_zone_offsets
{
public:
    // zone: a zone of the zone database, or null for the process's zone.
    explicit t_zone_offsets(icaltimezone* zone) : zone_(zone) {}

    // The same as offset_at(instant, zone).
    t_instant offset_at(t_instant instant);
    // The same as instant_of_reading for a clock reading (its fields counted as if in UTC).
    t_instant instant_of_clock(t_instant clock)
    {
        // Every moment the rule asks about lies within a day of the reading.
        if (clock - steady_.from >= day_length && steady_.to - clock > day_length)
            return clock - steady_.offset;
        return instant_of_clock_near_change(clock);
    }
    // The clock reading of a moment in the zone (its fields counted as if in UTC).
    t_instant clock_at(t_instant instant)
    {
        if (instant >= steady_.from && instant < steady_.to)
            return instant + steady_.offset;
        return instant + offset_at(instant);
    }

private:
    struct t_day
    {
        std::int64_t number = INT64_MIN; // days since 1970-01-01 in UTC
        t_instant offset = 0;            // before change
        t_instant change = 0;            // the first moment of later_offset; past the day if none
        t_instant later_offset = 0;
    };
    static constexpr t_instant day_length = 24 * 60 * 60;

    const t_day& day_of(std::int64_t number);
    t_instant instant_of_clock_near_change(t_instant clock);

    icaltimezone* zone_;
    // Moments from from to before to that all have offset (from the days' records): empty at
    // first, and whenever the last reading's days did not agree.
    struct t_steady
    {
        t_instant from = 0;
        t_instant to = 0;
        t_instant offset = 0;
    } steady_;
    // The days asked last, by their number's last bits: readings come in the order of time, a
    // few days around each.
    std::array<t_day, 8> days_{};
};
