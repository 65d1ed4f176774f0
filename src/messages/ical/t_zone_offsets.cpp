// A zone's offsets, a day at a time: see the header.
#include "messages/ical/t_zone_offsets.h"

#include <algorithm>

namespace
{
constexpr t_instant seconds_per_day = 24 * 60 * 60;
// Offsets beyond a day are no zone's: a stretch is only kept for smaller ones, so that the
// moment a reading names lies within a day of it.
constexpr t_instant largest_steady_offset = seconds_per_day - 1;

std::int64_t day_number(t_instant instant)
{
    return (instant >= 0 ? instant : instant - (seconds_per_day - 1)) / seconds_per_day;
}
} // namespace

const t_zone_offsets::t_day& t_zone_offsets::day_of(std::int64_t number)
{
    t_day& day = days_[std::size_t(number & std::int64_t(days_.size() - 1))];
    if (day.number == number)
        return day;
    const t_instant first = number * seconds_per_day;
    const t_instant last = first + seconds_per_day - 1;
    day.number = number;
    day.offset = ::offset_at(first, zone_);
    day.later_offset = ::offset_at(last, zone_);
    day.change = last + 1;
    if (day.later_offset != day.offset)
    {
        // The first moment of the later offset: offset_at(low) is the first offset, high not.
        t_instant low = first, high = last;
        while (high - low > 1)
        {
            const t_instant middle = low + (high - low) / 2;
            (::offset_at(middle, zone_) == day.offset ? low : high) = middle;
        }
        day.change = high;
    }
    return day;
}

t_instant t_zone_offsets::offset_at(t_instant instant)
{
    const t_day& day = day_of(day_number(instant));
    return instant < day.change ? day.offset : day.later_offset;
}

t_instant t_zone_offsets::instant_of_clock_near_change(t_instant clock)
{
    // The day of the reading and those on either side: one offset throughout makes them the
    // stretch (joined to the last one when they meet it with the same offset).
    const std::int64_t number = day_number(clock);
    const t_day& middle = day_of(number);
    const t_instant offset = middle.offset;
    bool steady = middle.later_offset == offset && offset <= largest_steady_offset &&
                  offset >= -largest_steady_offset;
    for (const std::int64_t other : {number - 1, number + 1})
        if (steady)
        {
            const t_day& day = day_of(other);
            steady = day.offset == offset && day.later_offset == offset;
        }
    if (steady)
    {
        const t_instant from = (number - 1) * seconds_per_day;
        const t_instant to = (number + 2) * seconds_per_day;
        const bool meets = steady_.offset == offset && steady_.from < steady_.to &&
                           from <= steady_.to && to >= steady_.from;
        steady_ = {meets ? std::min(from, steady_.from) : from,
                   meets ? std::max(to, steady_.to) : to, offset};
    }
    return ::instant_of_clock(clock, [this](t_instant instant) { return offset_at(instant); });
}
