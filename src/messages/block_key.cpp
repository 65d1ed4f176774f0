// Block keys: see the header.
#include "messages/block_key.h"

#include "messages/blk_date_time.h"

#include <chrono>

using namespace std::chrono;

int key_level(const t_mess_key& key)
{
    // The array order defines the level numbers, from 0 for the year to 4 for the quarter hour.
    const std::int32_t components[] = {key.yr, key.mth, key.day, key.hr, key.qtr_hr};
    // The search runs from the finest component and ignores gaps above it: 2024, -1, 5, -1, -1 has
    // level 2, although is_block_key rejects it.
    for (int level = 4; level >= 0; --level)
        if (components[level] != -1)
            return level;
    return -1;
}

bool is_block_key(const t_mess_key& key)
{
    const int level = key_level(key);
    if (level < 0)
        return false;
    const std::int32_t components[] = {key.yr, key.mth, key.day, key.hr, key.qtr_hr};
    // Every component above the finest one must be set. Those below it are -1 already, by the way
    // key_level finds the level.
    for (int above = 0; above < level; ++above)
        if (components[above] == -1)
            return false;
    if (key.yr < 1 || key.yr > 9999)
        return false;
    if (level >= 1 && (key.mth < 1 || key.mth > 12))
        return false;
    // The year and month have passed their checks by now, so days_in_month is asked about a real
    // month.
    if (level >= 2 && (key.day < 1 || key.day > days_in_month(key.yr, key.mth)))
        return false;
    if (level >= 3 && (key.hr < 0 || key.hr > 23))
        return false;
    return level < 4 || (key.qtr_hr >= 0 && key.qtr_hr <= 45 && key.qtr_hr % 15 == 0);
}

t_mess_key key_of_moment(t_date_time moment, unsigned level)
{
    const t_date_parts p = decode_date_time(moment);
    t_mess_key key{p.year, -1, -1, -1, -1};
    if (level >= 1)
        key.mth = p.month;
    if (level >= 2)
        key.day = p.day;
    if (level >= 3)
        key.hr = p.hour;
    // Integer division rounds down to the start of the quarter: minute 44 gives 44 / 15 = 2, then
    // 30.
    if (level >= 4)
        key.qtr_hr = p.minute / 15 * 15;
    return key;
}

std::optional<t_block_span> block_span(const t_mess_key& key)
{
    // This check comes first so that blk_date_time cannot raise on the key and the switch below
    // meets only levels 0 to 4.
    if (!is_block_key(key))
        return std::nullopt;
    const t_date_time begin = blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    // Years and months end where the calendar's next one begins (year 10000 included, which
    // the date routines would refuse to build); days, hours and quarter hours are fixed lengths.
    const auto first_of = [](int yr, unsigned mth)
    { return time_point_cast<milliseconds>(local_days{year{yr} / month{mth} / 1}); };
    switch (key_level(key))
    {
    case 0:
        return t_block_span{begin, first_of(key.yr + 1, 1)};
    case 1:
        // December has no month 13 to end at, so its block ends on 1 January of the next year.
        return t_block_span{begin, key.mth == 12 ? first_of(key.yr + 1, 1)
                                                 : first_of(key.yr, unsigned(key.mth + 1))};
    case 2:
        return t_block_span{begin, begin + hours(24)};
    case 3:
        return t_block_span{begin, begin + hours(1)};
    // Only level 4 is left here, the quarter hour.
    default:
        return t_block_span{begin, begin + minutes(15)};
    }
}
