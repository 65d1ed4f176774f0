// The recurrence walk of the import: see the header.
#include "messages/ical/ical_recurrence.h"

#include "messages/ical/ical_zones.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace
{
// The bound of the walk of each rule (see max_import_candidates).
constexpr std::int64_t max_rule_candidates = 100000;
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

// Whether a removed start (an EXDATE, or the RECURRENCE-ID of an occurrence the file gives as
// an event of its own) names this start: by its date when either is a date, else the same
// moment (in UTC when zoned).
bool names(const icaltimetype& removed, const icaltimetype& start)
{
    if (removed.is_date || start.is_date)
        return same_ical_date(removed, start);
    return icaltime_compare(removed, start) == 0;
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

bool is_removed(const t_removed& removed, const icaltimetype& t)
{
    return std::any_of(removed.begin(), removed.end(),
                       [&](const icaltimetype& r) { return names(r, t); });
}

bool same_quarter(const icaltimetype& a, const icaltimetype& b)
{
    return same_ical_date(a, b) && a.hour == b.hour && a.minute / 15 == b.minute / 15;
}

// Whether the rule's days of the month fit none of its months (31 in a rule of April, June,
// September and November; 30 in February), so that it gives no start (libical would search all
// its years for one, and then give DTSTART alone, which the rule does not fit).
bool matches_nothing(const icalrecurrencetype& rule)
{
    if (!has_values(rule.by_month_day))
        return false;
    static constexpr int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int months_longest = 0;
    if (!has_values(rule.by_month))
        months_longest = 31;
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
    {
        const int month = rule.by_month[i];
        if (month >= 1 && month <= 12)
            months_longest = std::max(months_longest, longest[month - 1]);
    }
    for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX;
         ++i)
    {
        const int day = rule.by_month_day[i];
        if (day != 0 && std::abs(day) <= months_longest)
            return false;
    }
    return true;
}

// Adds the rule's starts in the window to starts, at most max_recurrences of them that are not
// removed, walking no more than the budget allows (and takes from it). A rule with COUNT is
// walked from DTSTART, the starts before the window passed over; any other enters the window
// directly. False when libical cannot walk the rule at all.
bool walk_rule(icalrecurrencetype rule, const icaltimetype& dtstart, const t_window& window,
               const t_removed& removed, std::vector<t_start>& starts, std::int64_t& budget,
               const std::atomic<bool>* cancel)
{
    if (!icaltime_is_null_time(rule.until) && icaltime_compare(rule.until, window.from) < 0)
        return true; // over before the window
    if (icaltime_compare(dtstart, window.to) >= 0)
        return true; // begins after it
    if (matches_nothing(rule))
        return true; // no start at all, without the long search libical would make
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
            if (cancel && cancel->load(std::memory_order_relaxed))
                break;
            if (rule.count > 0 && returned == rule.count)
                reached = t; // the last one: libical looks no further
            if (icaltime_compare(t, window.from) < 0)
                continue;
            const bool gone = is_removed(removed, t);
            starts.push_back({t, gone});
            if (!gone && icaltime_compare(t, window.counted_from) >= 0 &&
                ++taken == std::size_t(max_recurrences))
            {
                reached = t;
                break;
            }
        }
    }
    icalrecur_iterator_free(it);
    icalerror_clear_errno();
    // The budget pays for the candidates that gave no start to come in the window. libical looks
    // for a month that fits a rule of months without regard to UNTIL, to the last year it knows:
    // when it found none, it has looked at all of them.
    const std::int64_t looked_at =
        (std::max<std::int64_t>(seconds_from(walk_from, reached), 0) / pace.period_seconds + 1) *
        pace.candidates;
    // Starts that can become messages are free; those gone by (they are only counted) are not,
    // nor those in the quarter hour of the start before them (a rule of seconds or minutes
    // gives one message for many of them).
    std::int64_t kept = 0;
    const icaltimetype* previous = nullptr;
    for (auto s = starts.begin() + std::ptrdiff_t(starts_before); s != starts.end(); ++s)
    {
        if (icaltime_compare(s->time, window.counted_from) >= 0 &&
            !(previous && same_quarter(*previous, s->time)))
            ++kept;
        previous = &s->time;
    }
    std::int64_t wasted = std::max<std::int64_t>(looked_at - kept, 0);
    // libical returns DTSTART first whether the rule fits it or not: a rule of months or years
    // that gave nothing more over a walk of several periods has been looked for to the end too.
    const bool of_months =
        rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE;
    if (of_months && returned <= 1 &&
        (returned == 0 || seconds_from(walk_from, walk_to) >= 2 * pace.period_seconds))
        wasted = max_rule_candidates;
    budget -= std::min(wasted, budget);
    return true;
}
} // namespace

t_window window_for(const icaltimetype& start, int first_year, int last_year,
                    const icaltimetype& now)
{
    const auto at = [&](int year, int month, int day)
    {
        if (start.is_date)
            return ical_date(year, month, day);
        icaltimetype t = ical_floating_time(year, month, day, 0, 0);
        t.zone = start.zone;
        return t;
    };
    // Two days after now in the zone of the start (the zones differ by less), so that no start
    // that can become a message is counted before it; the import counts them exactly.
    icaltimetype counted_from = start.is_date ? ical_date(now.year, now.month, now.day) : now;
    counted_from.zone = start.is_date ? nullptr : start.zone;
    counted_from = icaltime_add(counted_from, icaldurationtype_from_int(2 * 24 * 60 * 60));
    return {at(first_year - 1, 12, 30), at(last_year + 1, 1, 3), counted_from};
}

std::vector<t_start> starts_of(icalcomponent* event, const icaltimetype& dtstart,
                               const t_window& window, const t_removed& removed,
                               std::int64_t& budget, const std::atomic<bool>* cancel)
{
    std::vector<t_start> starts;
    bool walked = false;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
        walked = walk_rule(icalproperty_get_rrule(p), dtstart, window, removed, starts, budget,
                           cancel) ||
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

t_removed removed_from(icalcomponent* event,
                       const std::unordered_map<std::string, t_removed>& given_alone)
{
    t_removed removed;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        removed.push_back(
            in_zone_of(p, icalproperty_get_exdate(p), icalcomponent_get_parent(event)));
    const char* uid = icalcomponent_get_uid(event);
    if (uid && !has_recurrence_id(event))
        if (const auto it = given_alone.find(uid); it != given_alone.end())
            removed.insert(removed.end(), it->second.begin(), it->second.end());
    return removed;
}
