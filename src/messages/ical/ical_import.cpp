// The iCalendar import: see the header.
#include "messages/ical/ical_import.h"

#include "messages/blk_date_time.h"
#include "messages/ical/block_spans.h"
#include "messages/ical/ical_recurrence.h"
#include "messages/ical/ical_values.h"
#include "messages/ical/ical_zones.h"
#include "messages/t_mess_key.h"
#include "platform/translatable.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
// DTEND, or DTSTART plus DURATION, or null when the event gives neither.
icaltimetype end_of(icalcomponent* event, icaltimetype start)
{
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
        return icalcomponent_get_dtend(event);
    if (icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
        return icaltime_add(start, icalcomponent_get_duration(event));
    return icaltime_null_time();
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
    t_ical_component root(icalparser_parse_string(text.c_str()));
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
