// The iCalendar export and import of the messages, built on libical's components, so that
// the text (escaping, folding, time zones, recurrence rules) is the library's work.
#include "messages/ical_exchange.h"

#include "messages/blk_date_time.h"
#include "messages/t_mess_key.h"
#include "platform/translatable.h"

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
constexpr const char* product_id = "-//Horavex//Horavex calendar and diary//EN";

enum class t_block_kind
{
    year,
    month,
    day,
    hour,
    quarter
};

t_block_kind kind_of(const t_mess_key& key)
{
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

struct t_component_deleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using t_component = std::unique_ptr<icalcomponent, t_component_deleter>;

struct t_ical_text_deleter
{
    void operator()(char* text) const { std::free(text); }
};

std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Made of the key alone: "2031-03-21T09:45@horavex" for a quarter hour, "2031-03@horavex" for
// a month.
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

icaltimetype date_value(int year, int month, int day)
{
    icaltimetype t = icaltime_null_date();
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

icaltimetype floating_time(int year, int month, int day, int hour, int minute)
{
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// A local moment in UTC by the C library's rules for the process's zone.
icaltimetype local_to_utc(const icaltimetype& local)
{
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    return icaltime_from_timet_with_zone(std::mktime(&tm), 0, icaltimezone_get_utc_timezone());
}

icaltimetype utc_now(t_date_time now)
{
    const t_date_parts p = decode_date_time(now);
    return local_to_utc(floating_time(p.year, p.month, p.day, p.hour, p.minute));
}

// The zone timed events are written in, or null for UTC.
icaltimezone* named_zone(const std::string& name)
{
    if (name.empty() || name == "UTC" || name == "Etc/UTC")
        return nullptr;
    return icaltimezone_get_builtin_timezone(name.c_str());
}

struct t_block_span
{
    icaltimetype start;
    icaltimetype end;
};

t_block_span span_of(const t_mess_key& key)
{
    switch (kind_of(key))
    {
    case t_block_kind::year:
        return {date_value(key.yr, 1, 1), date_value(key.yr + 1, 1, 1)};
    case t_block_kind::month:
        return {date_value(key.yr, key.mth, 1),
                key.mth == 12 ? date_value(key.yr + 1, 1, 1) : date_value(key.yr, key.mth + 1, 1)};
    case t_block_kind::day:
    {
        icaltimetype start = date_value(key.yr, key.mth, key.day);
        return {start, icaltime_add(start, icaldurationtype_from_int(24 * 60 * 60))};
    }
    case t_block_kind::hour:
    case t_block_kind::quarter:
        break;
    }
    const bool quarter = kind_of(key) == t_block_kind::quarter;
    icaltimetype start = floating_time(key.yr, key.mth, key.day, key.hr, quarter ? key.qtr_hr : 0);
    return {start, icaltime_add(start, icaldurationtype_from_int((quarter ? 15 : 60) * 60))};
}

// DTSTART or DTEND of a block: a date, a time in the named zone, or a time in UTC.
icalproperty* time_property(icalproperty* (*make)(icaltimetype), icaltimetype t, icaltimezone* zone,
                            const std::string& zone_name)
{
    if (t.is_date)
        return make(t);
    if (!zone)
        return make(local_to_utc(t));
    icalproperty* property = make(t); // floating, with the zone named by its parameter
    icalproperty_add_parameter(property, icalparameter_new_tzid(zone_name.c_str()));
    return property;
}

std::vector<t_mess_key> block_keys_in_time_order(const t_mess_list& list)
{
    std::unordered_set<t_mess_key, t_mess_key_hash> seen;
    std::vector<std::pair<t_date_time, t_mess_key>> keys;
    for (const t_list_itm& item : list.items())
    {
        const t_mess_key key = t_mess_key::of(item);
        if (!seen.insert(key).second)
            continue;
        if (const auto start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr))
            keys.emplace_back(*start, key);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b)
                     {
                         if (a.first != b.first)
                             return a.first < b.first;
                         return kind_of(a.second) <
                                kind_of(b.second); // a year before its first day
                     });
    std::vector<t_mess_key> ordered;
    ordered.reserve(keys.size());
    for (const auto& [start, key] : keys)
        ordered.push_back(key);
    return ordered;
}
} // namespace

std::string export_icalendar(const t_mess_list& list, const t_ical_export_options& options)
{
    t_component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(product_id));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    icaltimezone* const zone = named_zone(options.zone_name);
    const icaltimetype stamp = utc_now(options.now);
    std::optional<icaltimetype> first_timed;
    for (const t_mess_key& key : block_keys_in_time_order(list))
    {
        bool below = false;
        std::string text;
        list.find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, text);
        const t_block_span span = span_of(key);
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uid_of(key).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(
            event, time_property(icalproperty_new_dtstart, span.start, zone, options.zone_name));
        icalcomponent_add_property(
            event, time_property(icalproperty_new_dtend, span.end, zone, options.zone_name));
        icalcomponent_add_property(event, icalproperty_new_summary(text.c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
        if (!span.start.is_date && !first_timed)
            first_timed = span.start;
    }

    if (zone && first_timed)
    {
        // The zone's rules from the first timed event on, under the plain name of the system.
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
        icaltimezone_truncate_vtimezone(vtimezone, local_to_utc(*first_timed), icaltime_null_time(),
                                        0);
        icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
        icalproperty_set_tzid(tzid, options.zone_name.c_str());
        icalcomponent* first_event =
            icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        // VTIMEZONE ahead of the events that use it, as readers expect.
        std::vector<icalcomponent*> events;
        for (icalcomponent* e = first_event; e;
             e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            events.push_back(e);
        for (icalcomponent* e : events)
            icalcomponent_remove_component(calendar.get(), e);
        icalcomponent_add_component(calendar.get(), vtimezone);
        for (icalcomponent* e : events)
            icalcomponent_add_component(calendar.get(), e);
    }
    std::unique_ptr<char, t_ical_text_deleter> text(icalcomponent_as_ical_string_r(calendar.get()));
    return text ? std::string(text.get()) : std::string();
}

namespace
{
constexpr int max_recurrences = 5000; // per event, within the four years
// The recurrence rules are walked by libical, which looks at many candidate times for each
// occurrence it returns, and at every one of them for a rule that matches next to nothing. An
// estimate of those candidates bounds the walk of each rule, and of those that gave no
// occurrence, the walks of one import: no file keeps the import busy for more than a few
// seconds.
constexpr std::int64_t max_rule_candidates = 100000;
constexpr std::int64_t max_import_candidates = 500000;
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

struct t_instance
{
    icaltimetype start;
    icaltimetype end; // exclusive; equal to start for an event without length
};

bool same_date(const icaltimetype& a, const icaltimetype& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

icaltimetype next_day(icaltimetype date)
{
    return icaltime_add(date, icaldurationtype_from_int(24 * 60 * 60));
}

// The block an event of this start and end fits, as the header describes.
t_mess_key block_of(const t_instance& instance)
{
    const icaltimetype& s = instance.start;
    const icaltimetype& e = instance.end;
    if (s.is_date)
    {
        const icaltimetype end =
            icaltime_is_null_time(e) || icaltime_compare_date_only(e, s) <= 0 ? next_day(s) : e;
        if (s.month == 1 && s.day == 1 && same_date(end, date_value(s.year + 1, 1, 1)))
            return {s.year, -1, -1, -1, -1};
        const icaltimetype next_month =
            s.month == 12 ? date_value(s.year + 1, 1, 1) : date_value(s.year, s.month + 1, 1);
        if (s.day == 1 && same_date(end, next_month))
            return {s.year, s.month, -1, -1, -1};
        return {s.year, s.month, s.day, -1, -1};
    }
    const int seconds = icaldurationtype_as_int(icaltime_subtract(e, s));
    if (s.second == 0 && s.minute == 0 && seconds == 60 * 60)
        return {s.year, s.month, s.day, s.hour, -1};
    return {s.year, s.month, s.day, s.hour, s.minute / 15 * 15};
}

// Start and end of an event in the local zone (dates stay dates; floating times are local).
t_instance local_instance(icaltimetype start, icaltimetype end, icaltimezone* local)
{
    if (start.is_date)
        return {start, end};
    const auto to_local = [&](icaltimetype t)
    {
        if (icaltime_is_null_time(t) || t.is_date)
            return t;
        if (icaltime_is_utc(t) || t.zone)
        {
            if (local)
                return icaltime_convert_to_zone(t, local);
            // No named local zone: the C library's rules for the process's zone.
            const std::time_t seconds = icaltime_as_timet_with_zone(t, t.zone);
            std::tm tm{};
            localtime_r(&seconds, &tm);
            return floating_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                 tm.tm_min);
        }
        return t; // floating: already local
    };
    t_instance instance{to_local(start), to_local(end)};
    instance.start.zone = nullptr;
    instance.end.zone = nullptr;
    if (icaltime_is_null_time(instance.end))
        instance.end = instance.start;
    return instance;
}

// DTEND, or DTSTART plus DURATION, or null when the event gives neither.
icaltimetype end_of(icalcomponent* event, icaltimetype start)
{
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
        return icalcomponent_get_dtend(event);
    if (icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
        return icaltime_add(start, icalcomponent_get_duration(event));
    return icaltime_null_time();
}

// From start to end: the time that passes when the two are written in different zones (a
// flight that leaves in one and lands in another), else the difference of the clock readings.
icaldurationtype length_of(const icaltimetype& start, const icaltimetype& end)
{
    if (!start.is_date && !end.is_date && start.zone && end.zone && start.zone != end.zone)
        return icaldurationtype_from_int(int(icaltime_as_timet_with_zone(end, end.zone) -
                                             icaltime_as_timet_with_zone(start, start.zone)));
    return icaltime_subtract(end, start);
}

// A time as its property writes it: in the zone its TZID parameter names (the calendar's
// VTIMEZONE of that name, else the library's zone of that name), in UTC, or floating.
icaltimetype in_zone_of(icalproperty* property, icaltimetype t, icalcomponent* calendar)
{
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    if (!name || t.is_date || icaltime_is_utc(t) || icaltime_is_null_time(t))
        return t;
    icaltimezone* zone = calendar ? icalcomponent_get_timezone(calendar, name) : nullptr;
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    if (zone)
        t.zone = zone;
    return t;
}

// Whether a removed start (an EXDATE, or the RECURRENCE-ID of an occurrence the file gives as
// an event of its own) names this start: by its date when either is a date, else the same
// moment (in UTC when zoned).
bool names(const icaltimetype& removed, const icaltimetype& start)
{
    if (removed.is_date || start.is_date)
        return same_date(removed, start);
    return icaltime_compare(removed, start) == 0;
}

// The stretch of time an event's recurrences are looked for in, in the zone of its start: the
// years shown and two days more on either side, so that no start the local zone moves into
// them is missed (the blocks decide later which starts are shown).
struct t_window
{
    icaltimetype from;
    icaltimetype to; // exclusive
};

t_window window_for(const icaltimetype& start, int first_year, int last_year)
{
    const auto at = [&](int year, int month, int day)
    {
        if (start.is_date)
            return date_value(year, month, day);
        icaltimetype t = floating_time(year, month, day, 0, 0);
        t.zone = start.zone;
        return t;
    };
    return {at(first_year - 1, 12, 30), at(last_year + 1, 1, 3)};
}

// Seconds from a to b, both read as the clock shows them.
std::int64_t seconds_from(const icaltimetype& a, const icaltimetype& b)
{
    const auto day_number = [](const icaltimetype& t)
    {
        const std::chrono::year_month_day date{std::chrono::year(t.year),
                                               std::chrono::month(unsigned(t.month)),
                                               std::chrono::day(unsigned(t.day))};
        return std::int64_t(std::chrono::sys_days(date).time_since_epoch().count());
    };
    const auto in_day = [](const icaltimetype& t)
    { return t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second; };
    return (day_number(b) - day_number(a)) * seconds_per_day + in_day(b) - in_day(a);
}

icaltimetype plus_seconds(const icaltimetype& t, std::int64_t seconds)
{
    icaldurationtype d = icaldurationtype_null_duration();
    d.days = unsigned(seconds / seconds_per_day);
    d.seconds = unsigned(seconds % seconds_per_day);
    return icaltime_add(t, d);
}

// How libical walks a rule: the seconds from one period of its frequency to the next (at
// least), and how many candidate times it looks at in each period (at most): the BYSECOND,
// BYMINUTE and BYHOUR values finer than the frequency, and when there are several, each of them
// on every day of a week, month or year whose days are chosen by rule.
struct t_pace
{
    std::int64_t period_seconds;
    std::int64_t candidates;
};

std::int64_t values_in(const short* list, int size)
{
    int n = 0;
    while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return std::max(n, 1);
}

bool has_values(const short* list)
{
    return list[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

t_pace pace_of(const icalrecurrencetype& rule)
{
    std::int64_t seconds = seconds_per_day;
    std::int64_t days = 1;
    switch (rule.freq)
    {
    case ICAL_SECONDLY_RECURRENCE:
        seconds = 1;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        seconds = 60;
        break;
    case ICAL_HOURLY_RECURRENCE:
        seconds = 60 * 60;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        seconds = 7 * seconds_per_day;
        days = 7;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        seconds = 28 * seconds_per_day;
        days = 31;
        break;
    case ICAL_YEARLY_RECURRENCE:
        seconds = 365 * seconds_per_day;
        days = 366;
        break;
    default:
        break;
    }
    std::int64_t candidates = 1;
    if (rule.freq > ICAL_SECONDLY_RECURRENCE)
        candidates *= values_in(rule.by_second, ICAL_BY_SECOND_SIZE);
    if (rule.freq > ICAL_MINUTELY_RECURRENCE)
        candidates *= values_in(rule.by_minute, ICAL_BY_MINUTE_SIZE);
    if (rule.freq > ICAL_HOURLY_RECURRENCE)
        candidates *= values_in(rule.by_hour, ICAL_BY_HOUR_SIZE);
    if (candidates > 1 && (has_values(rule.by_day) || has_values(rule.by_month_day) ||
                           has_values(rule.by_year_day) || has_values(rule.by_week_no)))
        candidates *= days;
    return {seconds * std::max<std::int64_t>(rule.interval, 1), candidates};
}

// Where the walk of a rule without COUNT that began before the window enters it. libical's
// set_start keeps a rule of days or longer in step with DTSTART, not one of hours, minutes or
// seconds: that one enters at the last day before the window that is a whole number of its
// periods after DTSTART, found by a rule of days of that many periods' length.
icaltimetype entry_of(const icalrecurrencetype& rule, const icaltimetype& dtstart,
                      const t_window& window, std::int64_t period_seconds)
{
    if (rule.freq > ICAL_HOURLY_RECURRENCE)
        return window.from;
    const std::int64_t days = std::lcm(period_seconds, seconds_per_day) / seconds_per_day;
    if (days > std::numeric_limits<short>::max())
        return dtstart;
    icaldurationtype back = icaldurationtype_null_duration();
    back.is_neg = 1;
    back.days = unsigned(days);
    const icaltimetype earliest = icaltime_add(window.from, back);
    if (icaltime_compare(earliest, dtstart) <= 0)
        return dtstart;
    icalrecurrencetype daily;
    icalrecurrencetype_clear(&daily);
    daily.freq = ICAL_DAILY_RECURRENCE;
    daily.interval = short(days);
    icaltimetype entry = dtstart;
    if (icalrecur_iterator* it = icalrecur_iterator_new(daily, dtstart))
    {
        if (icalrecur_iterator_set_start(it, earliest))
        {
            const icaltimetype t = icalrecur_iterator_next(it);
            if (!icaltime_is_null_time(t))
                entry = t;
        }
        icalrecur_iterator_free(it);
    }
    icalerror_clear_errno();
    return entry;
}

struct t_start
{
    icaltimetype time;
    bool removed; // by an EXDATE, or given as an event of its own
};

using t_removed = std::vector<icaltimetype>;

bool is_removed(const t_removed& removed, const icaltimetype& t)
{
    return std::any_of(removed.begin(), removed.end(),
                       [&](const icaltimetype& r) { return names(r, t); });
}

// Adds the rule's starts in the window to starts, at most max_recurrences of them that are not
// removed, walking no more than the budget allows (and takes from it). A rule with COUNT is
// walked from DTSTART, the starts before the window passed over; any other enters the window
// directly. False when libical cannot walk the rule at all.
bool walk_rule(icalrecurrencetype rule, const icaltimetype& dtstart, const t_window& window,
               const t_removed& removed, std::vector<t_start>& starts, std::int64_t& budget)
{
    if (!icaltime_is_null_time(rule.until) && icaltime_compare(rule.until, window.from) < 0)
        return true; // over before the window
    if (icaltime_compare(dtstart, window.to) >= 0)
        return true; // begins after it
    const t_pace pace = pace_of(rule);
    const std::int64_t periods = std::min(max_rule_candidates, budget) / pace.candidates;
    if (periods == 0)
        return true;
    const icaltimetype walk_from = rule.count == 0 && icaltime_compare(dtstart, window.from) < 0
                                       ? entry_of(rule, dtstart, window, pace.period_seconds)
                                       : dtstart;
    // The walk ends at the window's end, or earlier where the budget runs out.
    icaltimetype walk_to = window.to;
    if (seconds_from(walk_from, window.to) / pace.period_seconds >= periods)
        walk_to = plus_seconds(walk_from, periods * pace.period_seconds);
    if (icaltime_is_null_time(rule.until) || icaltime_compare(walk_to, rule.until) < 0)
        rule.until = walk_to;

    icalrecur_iterator* it = icalrecur_iterator_new(rule, dtstart);
    if (!it)
    {
        icalerror_clear_errno();
        return false;
    }
    bool entered = icaltime_compare(walk_from, dtstart) == 0;
    if (!entered)
        entered = icalrecur_iterator_set_start(it, walk_from) != 0;
    icaltimetype reached = rule.until;
    const std::size_t starts_before = starts.size();
    std::int64_t returned = 0;
    if (entered)
    {
        std::size_t taken = 0;
        for (icaltimetype t = icalrecur_iterator_next(it);
             !icaltime_is_null_time(t) && returned < max_rule_candidates;
             t = icalrecur_iterator_next(it))
        {
            ++returned;
            if (rule.count > 0 && returned == rule.count)
                reached = t; // the last one: libical looks no further
            if (icaltime_compare(t, window.from) < 0)
                continue;
            const bool gone = is_removed(removed, t);
            starts.push_back({t, gone});
            if (!gone && ++taken == std::size_t(max_recurrences))
            {
                reached = t;
                break;
            }
        }
    }
    icalrecur_iterator_free(it);
    icalerror_clear_errno();
    // The budget pays for the candidates that gave no start in the window. libical looks for a
    // month that fits a rule of months without regard to UNTIL, to the last year it knows: when it
    // found none, it has looked at all of them.
    const std::int64_t looked_at =
        (std::max<std::int64_t>(seconds_from(walk_from, reached), 0) / pace.period_seconds + 1) *
        pace.candidates;
    const std::int64_t kept = std::int64_t(starts.size() - starts_before);
    std::int64_t wasted = std::max<std::int64_t>(looked_at - kept, 0);
    if (returned == 0 && rule.freq == ICAL_MONTHLY_RECURRENCE)
        wasted = max_rule_candidates;
    budget -= std::min(wasted, budget);
    return true;
}

// The starts of an event, in time order, each once: those of its recurrence rules in the
// window, or DTSTART when it has none that libical can walk, and its RDATE dates, times and
// periods (by their start) in the window. Removed starts are kept, marked, so that the caller
// can tell an event whose occurrences in the years shown are all removed from one that has
// none there.
std::vector<t_start> starts_of(icalcomponent* event, const icaltimetype& dtstart,
                               const t_window& window, const t_removed& removed,
                               std::int64_t& budget)
{
    std::vector<t_start> starts;
    bool walked = false;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
        walked = walk_rule(icalproperty_get_rrule(p), dtstart, window, removed, starts, budget) ||
                 walked;
    if (!walked)
        starts.push_back({dtstart, is_removed(removed, dtstart)});
    icalcomponent* calendar = icalcomponent_get_parent(event);
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
    {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        const icaltimetype t = in_zone_of(
            p, icaltime_is_null_time(value.time) ? value.period.start : value.time, calendar);
        if (!icaltime_is_null_time(t) && icaltime_compare(t, window.from) >= 0 &&
            icaltime_compare(t, window.to) < 0)
            starts.push_back({t, is_removed(removed, t)});
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const t_start& a, const t_start& b)
                     { return icaltime_compare(a.time, b.time) < 0; });
    starts.erase(std::unique(starts.begin(), starts.end(),
                             [](const t_start& a, const t_start& b)
                             { return icaltime_compare(a.time, b.time) == 0; }),
                 starts.end());
    return starts;
}

bool has_recurrence_id(icalcomponent* event)
{
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The RECURRENCE-IDs of the occurrences the file gives as events of their own, by UID: their
// recurring event leaves those occurrences out (a cancelled one is simply gone).
std::unordered_map<std::string, t_removed>
occurrences_given_alone(const std::vector<icalcomponent*>& calendars)
{
    std::unordered_map<std::string, t_removed> given;
    for (icalcomponent* calendar : calendars)
        for (icalcomponent* event =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        {
            icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
            const char* uid = icalcomponent_get_uid(event);
            if (id && uid)
                given[uid].push_back(in_zone_of(id, icalproperty_get_recurrenceid(id), calendar));
        }
    return given;
}

// The EXDATEs of the event, and the occurrences given alone when it is the recurring event.
t_removed removed_from(icalcomponent* event,
                       const std::unordered_map<std::string, t_removed>& given_alone)
{
    t_removed removed;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        removed.push_back(icalproperty_get_exdate(p));
    const char* uid = icalcomponent_get_uid(event);
    if (uid && !has_recurrence_id(event))
        if (const auto it = given_alone.find(uid); it != given_alone.end())
            removed.insert(removed.end(), it->second.begin(), it->second.end());
    return removed;
}

struct t_key_text_hash
{
    std::size_t operator()(const std::pair<t_mess_key, std::string>& p) const noexcept
    {
        return t_mess_key_hash{}(p.first) ^ (std::hash<std::string>{}(p.second) << 1);
    }
};

// The text of the first error the parser marked in the tree, depth first.
std::string first_error(icalcomponent* component)
{
    if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return icalproperty_get_xlicerror(p);
    for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
    {
        std::string error = first_error(c);
        if (!error.empty())
            return error;
    }
    return {};
}

std::vector<icalcomponent*> calendars_in(icalcomponent* root)
{
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    std::vector<icalcomponent*> calendars;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(c);
    return calendars;
}
} // namespace

t_ical_import_result import_icalendar(const std::string& text, const t_mess_list& list,
                                      const t_ical_import_options& options)
{
    t_ical_import_result result;
    t_component root(icalparser_parse_string(text.c_str()));
    const std::vector<icalcomponent*> calendars =
        root ? calendars_in(root.get()) : std::vector<icalcomponent*>{};
    if (calendars.empty())
    {
        result.error = translated("ical_exchange", "The file holds no iCalendar calendar.");
        return result;
    }
    if (icalcomponent_count_errors(root.get()) > 0)
    {
        result.error =
            with_arguments(translated("ical_exchange", "The file is not valid iCalendar: %1"),
                           {first_error(root.get())});
        return result;
    }

    std::unordered_set<std::pair<t_mess_key, std::string>, t_key_text_hash> present;
    for (const t_list_itm& item : list.items())
        present.emplace(t_mess_key::of(item), item.mess);
    icaltimezone* const local = named_zone(options.zone_name);
    const int last_year = options.first_year + 3;
    const auto given_alone = occurrences_given_alone(calendars);
    std::int64_t budget = max_import_candidates;

    for (icalcomponent* calendar : calendars)
        for (icalcomponent* event =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        {
            // A cancelled occurrence is only taken out of its recurring event; any other
            // cancelled event will not take place and becomes no message.
            if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED)
            {
                if (!has_recurrence_id(event))
                    ++result.skipped_cancelled;
                continue;
            }
            const char* summary = icalcomponent_get_summary(event);
            std::string mess = summary ? summary : "";
            std::replace(mess.begin(), mess.end(), '\r', ' ');
            std::replace(mess.begin(), mess.end(), '\n', ' ');
            const icaltimetype start = icalcomponent_get_dtstart(event);
            if (icaltime_is_null_time(start) || mess.find_first_not_of(' ') == std::string::npos)
            {
                ++result.skipped_unreadable;
                continue;
            }
            const icaltimetype end = end_of(event, start);
            const bool has_end = !icaltime_is_null_time(end);
            const icaldurationtype length =
                has_end ? length_of(start, end) : icaldurationtype_null_duration();
            bool shown = false; // an occurrence in the years shown, removed or not
            std::size_t taken = 0;
            for (const t_start& s :
                 starts_of(event, start, window_for(start, options.first_year, last_year),
                           removed_from(event, given_alone), budget))
            {
                const icaltimetype e =
                    has_end ? icaltime_add(s.time, length) : icaltime_null_time();
                const t_mess_key key = block_of(local_instance(s.time, e, local));
                const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
                if (key.yr < options.first_year || key.yr > last_year || !begins)
                    continue;
                shown = true;
                if (s.removed)
                    continue;
                if (++taken > std::size_t(max_recurrences))
                    break;
                if (*begins <= options.now)
                    ++result.skipped_past;
                else if (!present.emplace(key, mess).second)
                    ++result.skipped_present;
                else
                    result.added.emplace_back(mess, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
            }
            if (!shown)
                ++result.skipped_outside;
        }
    return result;
}

std::string local_zone_name()
{
    const auto known = [](std::string name)
    {
        if (!name.empty() && name.front() == ':')
            name.erase(0, 1);
        const auto zoneinfo = name.find("zoneinfo/");
        if (zoneinfo != std::string::npos)
            name.erase(0, zoneinfo + 9);
        while (!name.empty() && (name.back() == '\n' || name.back() == ' '))
            name.pop_back();
        if (name == "UTC" || name == "Etc/UTC" || name == "UTC0")
            return std::string("UTC");
        return icaltimezone_get_builtin_timezone(name.c_str()) ? name : std::string();
    };
    if (const char* tz = std::getenv("TZ"))
        return known(tz);
    std::ifstream file("/etc/timezone");
    std::string line;
    if (std::getline(file, line) && !known(line).empty())
        return known(line);
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    return ec ? std::string() : known(target.string());
}
