// The iCalendar export and import of the messages, built on libical's components, so that
// the text (escaping, folding, time zones, recurrence rules) is the library's work.
#include "messages/ical_exchange.h"

#include "messages/blk_date_time.h"
#include "messages/t_mess_key.h"
#include "platform/translatable.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace
{
constexpr const char* product_id = "-//Horavex//Horavex calendar and diary//EN";
constexpr int max_recurrences = 5000; // per event, within the four years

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

bool excluded(icalcomponent* event, const icaltimetype& start)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
    {
        const icaltimetype ex = icalproperty_get_exdate(p);
        if (ex.is_date ? same_date(ex, start) : icaltime_compare(ex, start) == 0)
            return true;
    }
    return false;
}

// Every start of the event: DTSTART alone, or its recurrences up to the end of last_year.
std::vector<icaltimetype> starts_of(icalcomponent* event, icaltimetype start, int last_year)
{
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rule)
        return {start};
    std::vector<icaltimetype> starts;
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    if (!it)
        return {start};
    for (icaltimetype t = icalrecur_iterator_next(it);
         !icaltime_is_null_time(t) && t.year <= last_year + 1 &&
         starts.size() < std::size_t(max_recurrences);
         t = icalrecur_iterator_next(it))
        if (!excluded(event, t))
            starts.push_back(t);
    icalrecur_iterator_free(it);
    return starts;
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

    for (icalcomponent* calendar : calendars)
        for (icalcomponent* event =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        {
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
            const icaldurationtype length = icaltime_subtract(end_of(event, start), start);
            const bool has_end = !icaltime_is_null_time(end_of(event, start));
            for (const icaltimetype& s : starts_of(event, start, last_year))
            {
                const icaltimetype e = has_end ? icaltime_add(s, length) : icaltime_null_time();
                const t_mess_key key = block_of(local_instance(s, e, local));
                const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
                if (key.yr < options.first_year || key.yr > last_year || !begins)
                    ++result.skipped_outside;
                else if (*begins <= options.now)
                    ++result.skipped_past;
                else if (!present.emplace(key, mess).second)
                    ++result.skipped_present;
                else
                    result.added.emplace_back(mess, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
            }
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
