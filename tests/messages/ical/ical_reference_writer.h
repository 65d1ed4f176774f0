// The export as libical alone writes it: the whole calendar built as libical's tree of
// components and turned into text by libical, the way the program wrote it before it wrote the
// events' lines itself. The tests hold the streamed export to these bytes.
#pragma once

#include "messages/blk_date_time.h"
#include "messages/ical/block_spans.h"
#include "messages/ical/ical_values.h"
#include "messages/ical/ical_writer.h"
#include "messages/ical/ical_zones.h"
#include "messages/t_mess_key.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace reference
{
// Both DTSTART and DTEND go through here, with make as the libical constructor of the one wanted.
// An all-day date is written as it stands and the instant is not looked at; a timed one is written
// from the instant alone, in UTC without a zone, otherwise as the zone's clock reading with a
// TZID.
inline icalproperty* time_property(icalproperty* (*make)(icaltimetype), const icaltimetype& date,
                                   t_instant instant, icaltimezone* zone,
                                   const std::string& zone_name)
{
    if (date.is_date)
        return make(date);
    if (!zone)
        return make(utc_time_of(instant));
    icalproperty* property = make(reading_of_instant(instant, zone));
    // This name must equal the TZID that export_icalendar sets on the VTIMEZONE, or the times
    // would refer to a zone the calendar does not define.
    icalproperty_add_parameter(property, icalparameter_new_tzid(zone_name.c_str()));
    return property;
}

// Gives each block that holds a message once, by start and then by kind. export_icalendar relies
// on this order to find the earliest timed event.
inline std::vector<t_mess_key> block_keys_in_time_order(const t_mess_list& list)
{
    std::unordered_set<t_mess_key, t_mess_key_hash> seen;
    std::vector<std::pair<t_date_time, t_mess_key>> keys;
    for (const auto& item : list.items())
    {
        const t_mess_key key{item.yr, item.mth, item.day, item.hr, item.qtr_hr};
        // Several messages can share a block. The text is later fetched per key, so a repeated key
        // would give a second event with the same UID.
        if (!seen.insert(key).second)
            continue;
        // A key that yields no start is dropped, so it never reaches the export.
        if (const auto start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr))
            keys.emplace_back(*start, key);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b)
                     {
                         if (a.first != b.first)
                             return a.first < b.first;
                         return kind_of(a.second) < kind_of(b.second);
                     });
    std::vector<t_mess_key> ordered;
    for (const auto& [start, key] : keys)
        ordered.push_back(key);
    return ordered;
}

inline std::string export_icalendar(const t_mess_list& list, const t_ical_export_options& options)
{
    // The calendar owns everything added to it, so the raw event and property pointers below are
    // freed with it.
    t_ical_component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(
        calendar.get(), icalproperty_new_prodid("-//Horavex//Horavex calendar and diary//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    icaltimezone* const zone = named_zone(options.zone_name);
    const icaltimetype stamp = utc_now(options.now);
    std::optional<t_instant> first_timed;
    for (const t_mess_key& key : block_keys_in_time_order(list))
    {
        bool below = false;
        std::string text;
        list.find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, text);
        // A text that is empty or only spaces and tabs gives no event, and does not count as the
        // first timed one either.
        if (text.find_first_not_of(" \t") == std::string::npos)
            continue;
        const t_ical_span span = span_of(key);
        // The zeros for an all-day span are placeholders that time_property never reads.
        const t_real_interval real =
            span.start.is_date ? t_real_interval{0, 0} : real_interval(span, zone);
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uid_of(key).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, time_property(icalproperty_new_dtstart, span.start,
                                                        real.start, zone, options.zone_name));
        icalcomponent_add_property(event, time_property(icalproperty_new_dtend, span.end, real.end,
                                                        zone, options.zone_name));
        icalcomponent_add_property(event, icalproperty_new_summary(text.c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
        // Keys come in time order, so the first timed event met is also the earliest.
        if (!span.start.is_date && !first_timed)
            first_timed = real.start;
    }
    // With all-day events only, or in UTC, no line carries a TZID and no VTIMEZONE is needed.
    if (zone && first_timed)
    {
        // In seconds, 172800: a first event on 25 March at 09:00 UTC cuts the zone's history at 23
        // March, 09:00. The null end time leaves later changes in place.
        constexpr t_instant margin = 2 * 24 * 60 * 60;
        // Cloned because truncating and renaming would otherwise alter the component belonging to
        // the zone itself.
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
        icaltimezone_truncate_vtimezone(vtimezone, utc_time_of(*first_timed - margin),
                                        icaltime_null_time(), 0);
        icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
        icalproperty_set_tzid(tzid, options.zone_name.c_str());
        // Collected before any is removed, since removal would disturb libical's walk over the
        // components.
        std::vector<icalcomponent*> events;
        for (icalcomponent* e =
                 icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            events.push_back(e);
        // Removing detaches an event without freeing it. Adding the VTIMEZONE next and then the
        // events in their old order puts the zone ahead of them.
        for (icalcomponent* e : events)
            icalcomponent_remove_component(calendar.get(), e);
        icalcomponent_add_component(calendar.get(), vtimezone);
        for (icalcomponent* e : events)
            icalcomponent_add_component(calendar.get(), e);
    }
    // The _r variant hands over a buffer that the caller must free, hence the deleter; a null
    // result becomes an empty string.
    std::unique_ptr<char, t_ical_text_deleter> text(icalcomponent_as_ical_string_r(calendar.get()));
    return text ? std::string(text.get()) : std::string();
}
} // namespace reference
