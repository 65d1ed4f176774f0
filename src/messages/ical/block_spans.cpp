// Blocks and event spans: see the header.
#include "messages/ical/block_spans.h"

#include "messages/blk_date_time.h"

#include <algorithm>
#include <string_view>

namespace
{
// Translates between message keys, event UIDs and spans of time. A key holds -1 from the first
// field it leaves open, and the kind found from that decides which span it gets; the way back
// judges a span by its start and length, or takes a UID apart by the shape of its text. Real
// moments are worked out apart from the clock readings, since a change of the clocks can shift one
// against the other.
std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}
} // namespace

t_block_kind kind_of(const t_mess_key& key)
{
    // The order counts: a year's key has -1 in the finer fields too, so the coarsest open field
    // must be tested first.
    if (key.mth == -1)
        return t_block_kind::year;
    if (key.day == -1)
        return t_block_kind::month;
    if (key.hr == -1)
        return t_block_kind::day;
    if (key.qtr_hr == -1)
        return t_block_kind::hour;
    return t_block_kind::quarter;
}

std::string uid_of(const t_mess_key& key)
{
    std::string uid = std::to_string(key.yr);
    if (key.mth != -1)
        uid += "-" + two(key.mth);
    if (key.day != -1)
        uid += "-" + two(key.day);
    if (key.hr != -1)
        uid += "T" + two(key.hr);
    if (key.qtr_hr != -1)
        uid += ":" + two(key.qtr_hr);
    return uid + "@horavex";
}

t_ical_span span_of(const t_mess_key& key)
{
    switch (kind_of(key))
    {
    case t_block_kind::year:
        return {ical_date(key.yr, 1, 1), ical_date(key.yr + 1, 1, 1)};
    case t_block_kind::month:
        // The end is exclusive, so December 2031 ends on 2032-01-01 and must carry into the next
        // year.
        return {ical_date(key.yr, key.mth, 1),
                key.mth == 12 ? ical_date(key.yr + 1, 1, 1) : ical_date(key.yr, key.mth + 1, 1)};
    case t_block_kind::day:
    {
        icaltimetype start = ical_date(key.yr, key.mth, key.day);
        return {start, icaltime_add(start, icaldurationtype_from_int(24 * 60 * 60))};
    }
    case t_block_kind::hour:
    case t_block_kind::quarter:
        break;
    }
    // Hour 9 runs from 09:00 to 10:00, and the quarter 09:45 adds 900 seconds to end at 10:00. The
    // hour's open quarter, -1, must not reach the clock reading, hence the 0.
    const bool quarter = kind_of(key) == t_block_kind::quarter;
    icaltimetype start =
        ical_floating_time(key.yr, key.mth, key.day, key.hr, quarter ? key.qtr_hr : 0);
    return {start, icaltime_add(start, icaldurationtype_from_int((quarter ? 15 : 60) * 60))};
}

t_mess_key block_of(const t_ical_span& instance)
{
    const icaltimetype& s = instance.start;
    const icaltimetype& e = instance.end;
    if (s.is_date)
    {
        // An end that is missing or not after the start counts as one day.
        const icaltimetype end = icaltime_is_null_time(e) || icaltime_compare_date_only(e, s) <= 0
                                     ? next_ical_day(s)
                                     : e;
        if (s.month == 1 && s.day == 1 && same_ical_date(end, ical_date(s.year + 1, 1, 1)))
            return {s.year, -1, -1, -1, -1};
        const icaltimetype next_month =
            s.month == 12 ? ical_date(s.year + 1, 1, 1) : ical_date(s.year, s.month + 1, 1);
        if (s.day == 1 && same_ical_date(end, next_month))
            return {s.year, s.month, -1, -1, -1};
        return {s.year, s.month, s.day, -1, -1};
    }
    const int seconds = icaldurationtype_as_int(icaltime_subtract(e, s));
    if (s.second == 0 && s.minute == 0 && seconds == 60 * 60)
        return {s.year, s.month, s.day, s.hour, -1};
    // The integer division rounds down to the quarter: 50 / 15 * 15 is 45. So 09:50 to 10:50
    // becomes the 09:45 block, as it lasts an hour but does not start on one.
    return {s.year, s.month, s.day, s.hour, s.minute / 15 * 15};
}

t_real_interval real_interval(const t_ical_span& span, icaltimezone* zone)
{
    const t_instant start = instant_of_reading(span.start, zone);
    const t_instant length = icaldurationtype_as_int(icaltime_subtract(span.end, span.start));
    // If both readings of a skipped hour name the same moment, start + 3600 wins; if a repeated
    // hour's end lies 7200 seconds on, that end wins.
    return {start, std::max(instant_of_reading(span.end, zone), start + length)};
}

std::optional<t_mess_key> key_of_uid(const std::string& uid)
{
    // "2031", "2031-03", "2031-03-21", "2031-03-21T09", "2031-03-21T09:45", then "@horavex".
    constexpr std::string_view suffix = "@horavex";
    if (uid.size() < 4 + suffix.size() || !uid.ends_with(suffix))
        return std::nullopt;
    const std::string body = uid.substr(0, uid.size() - suffix.size());
    static constexpr const char* shapes[] = {"dddd", "dddd-dd", "dddd-dd-dd", "dddd-dd-ddTdd",
                                             "dddd-dd-ddTdd:dd"};
    int fields = 0;
    for (const char* shape : shapes)
    {
        ++fields;
        const std::string_view s = shape;
        // The shapes are 4, 7, 10, 13 and 16 characters long, so at most one can fit, and fields
        // then tells how many numbers it holds. Equal lengths also keep body[i] in range below.
        if (s.size() != body.size())
            continue;
        bool fits = true;
        for (std::size_t i = 0; i < s.size() && fits; ++i)
            fits = s[i] == 'd' ? body[i] >= '0' && body[i] <= '9' : body[i] == s[i];
        if (!fits)
            continue;
        const auto at = [&](std::size_t pos, std::size_t n)
        { return std::stoi(body.substr(pos, n)); };
        t_mess_key key{at(0, 4), -1, -1, -1, -1};
        if (fields > 1)
            key.mth = at(5, 2);
        if (fields > 2)
            key.day = at(8, 2);
        if (fields > 3)
            key.hr = at(11, 2);
        if (fields > 4)
            key.qtr_hr = at(14, 2);
        // Digits alone prove little: "2031-03-21T09:50" fits a shape but is refused, since 50 is
        // no multiple of 15.
        if (!try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr) ||
            (key.qtr_hr != -1 && key.qtr_hr % 15 != 0))
            return std::nullopt;
        return key;
    }
    return std::nullopt;
}
