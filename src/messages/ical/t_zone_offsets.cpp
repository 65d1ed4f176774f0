// A zone's offsets, a day at a time: see the header.
#include "messages/ical/t_zone_offsets.h"

namespace
{
constexpr t_instant seconds_per_day = 24 * 60 * 60;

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

t_instant t_zone_offsets::instant_of_clock(t_instant clock)
{
    return ::instant_of_clock(clock, [this](t_instant instant) { return offset_at(instant); });
}
