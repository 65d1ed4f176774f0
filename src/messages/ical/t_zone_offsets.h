// The offsets from UTC of one zone, as offset_at gives them, asked of the zone once or twice a
// day of UTC and kept: the export converts millions of clock readings in the order of time, and
// each would otherwise ask the zone (libical's rules, or the C library's) five times. A day
// whose offset is the same at its first and its last second has it all day; in a day where it
// differs, the moment of the change is found by halving, and the day has the one offset before
// it and the other from it on (no zone changes its offset twice within one day of UTC).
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
    t_instant instant_of_clock(t_instant clock);
    // The clock reading of a moment in the zone (its fields counted as if in UTC).
    t_instant clock_at(t_instant instant) { return instant + offset_at(instant); }

private:
    struct t_day
    {
        std::int64_t number = INT64_MIN; // days since 1970-01-01 in UTC
        t_instant offset = 0;            // before change
        t_instant change = 0;            // the first moment of later_offset; past the day if none
        t_instant later_offset = 0;
    };
    const t_day& day_of(std::int64_t number);

    icaltimezone* zone_;
    // The days asked last, by their number's last bits: readings come in the order of time, a
    // few days around each.
    std::array<t_day, 8> days_{};
};
