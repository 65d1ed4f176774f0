// The iCalendar import: see the header.
#include "messages/ical/ical_import.h"

#include "messages/blk_date_time.h"
#include "messages/ical/block_spans.h"
#include "messages/ical/content_lines.h"
#include "messages/ical/ical_recurrence.h"
#include "messages/ical/ical_values.h"
#include "messages/ical/ical_zones.h"
#include "messages/t_mess_key.h"
#include "platform/translatable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
struct t_key_text_hash
{
    std::size_t operator()(const std::pair<t_mess_key, std::string>& p) const noexcept
    {
        return t_mess_key_hash{}(p.first) ^ (std::hash<std::string>{}(p.second) << 1);
    }
};

// A text without the spaces, tabs and line ends at either end.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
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

// The properties that place an event: when one of them is broken, the event is.
bool places_the_event(std::string_view name)
{
    static constexpr std::array<std::string_view, 8> names{
        "DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID", "EXRULE"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name of the property a parser error of libical is about ("Can't parse as DATE-TIME value
// in DTEND property.", "No value for SUMMARY property."), or empty.
std::string property_of_error(const std::string& error)
{
    for (const std::string_view before : {" in ", " for "})
    {
        const std::size_t at = error.find(before);
        if (at == std::string::npos)
            continue;
        const std::size_t from = at + before.size();
        const std::size_t end = error.find(" property", from);
        if (end != std::string::npos && end > from)
            return error.substr(from, end - from);
    }
    return {};
}

// Whether a date, time, length or rule of the event could not be read.
bool placing_broken(icalcomponent* event)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY))
        if (const char* name = icalproperty_get_x_name(p);
            name && std::string_view(name) == unreadable_property_name)
            return true;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY))
        if (const char* error = icalproperty_get_xlicerror(p);
            error && places_the_event(property_of_error(error)))
            return true;
    // A rule libical read but cannot walk from a real start.
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
        if (icalproperty_get_rrule(p).freq == ICAL_NO_RECURRENCE)
            return true;
    return false;
}

bool repeats(icalcomponent* event)
{
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

// Reading the text takes this share of the work, in thousandths; the events the rest.
constexpr std::size_t parse_share = 400;

bool stopped(const t_ical_import_control* control)
{
    return control && control->cancel.load(std::memory_order_relaxed);
}

// The text handed to libical's parser a line at a time, so that a request to stop ends the
// reading between two lines and the share read can be told.
struct t_line_source
{
    const std::string& text;
    std::size_t pos = 0;
    t_ical_import_control* control;
};

char* next_line(char* buffer, std::size_t size, void* data)
{
    auto& source = *static_cast<t_line_source*>(data);
    if (source.pos >= source.text.size() || size < 2 || stopped(source.control))
        return nullptr;
    const std::size_t end = source.text.find('\n', source.pos);
    const std::size_t line = (end == std::string::npos ? source.text.size() : end + 1) - source.pos;
    const std::size_t n = std::min(line, size - 1);
    source.text.copy(buffer, n, source.pos);
    buffer[n] = '\0';
    source.pos += n;
    if (source.control)
        source.control->permille = int(parse_share * source.pos / source.text.size());
    return buffer;
}

t_ical_component parse(const std::string& text, t_ical_import_control* control)
{
    icalparser* parser = icalparser_new();
    t_line_source source{text, 0, control};
    icalparser_set_gen_data(parser, &source);
    t_ical_component root(icalparser_parse(parser, next_line));
    icalparser_free(parser);
    return root;
}

// What the import is working on for one file.
class t_import
{
public:
    t_import(const t_mess_list& list, const t_ical_import_options& options,
             const std::vector<icalcomponent*>& calendars, t_ical_import_result& result)
        : options_(options), local_(named_zone(options.zone_name)),
          last_year_(options.first_year + 3), given_alone_(occurrences_given_alone(calendars)),
          result_(result)
    {
        const t_date_parts now = decode_date_time(options.now);
        now_ = ical_floating_time(now.year, now.month, now.day, now.hour, now.minute);
        for (const auto& item : list.items())
            present_.emplace(t_mess_key::of(item), trimmed(std::string(item.mess)));
    }

    void add_event(icalcomponent* event, icalcomponent* calendar);

private:
    // DTEND, or DTSTART plus DURATION, or null when the event gives neither.
    icaltimetype end_of(icalcomponent* event, const icaltimetype& start, icalcomponent* calendar)
    {
        if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
            return in_zone_of(p, icalproperty_get_dtend(p), calendar, &unknown_zone_);
        if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
            return icaltime_add(start, icalproperty_get_duration(p));
        return icaltime_null_time();
    }

    // The block of one occurrence: the one its UID names when the file is an export of ours
    // in this zone (an hour the clocks skip is written as the hour after it), else the one its
    // span fits.
    t_mess_key block_of_occurrence(const icaltimetype& start, const icaltimetype& end,
                                   const std::optional<t_mess_key>& own_key)
    {
        const t_ical_span local = local_instance(start, end, local_);
        if (own_key && !start.is_date && !icaltime_is_null_time(end))
        {
            const t_ical_span span = span_of(*own_key);
            if (!span.start.is_date &&
                real_interval(span, local_) ==
                    t_real_interval{instant_of(start, local_), instant_of(end, local_)})
                return *own_key;
        }
        return block_of(local);
    }

    const t_ical_import_options& options_;
    icaltimezone* const local_;
    const int last_year_;
    const std::unordered_map<std::string, t_removed> given_alone_;
    t_ical_import_result& result_;
    icaltimetype now_{};
    std::unordered_set<std::pair<t_mess_key, std::string>, t_key_text_hash> present_;
    std::int64_t budget_ = max_import_candidates;
    std::string unknown_zone_; // the last zone a time of the event named that is not known
};

void t_import::add_event(icalcomponent* event, icalcomponent* calendar)
{
    // A cancelled occurrence is only taken out of its recurring event; any other cancelled
    // event will not take place and becomes no message.
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED)
    {
        if (!icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
            ++result_.skipped_cancelled;
        return;
    }
    if (placing_broken(event))
    {
        ++result_.skipped_broken;
        return;
    }
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const char* summary = icalcomponent_get_summary(event);
    std::string mess = summary ? summary : "";
    // One line of text: line ends, tabs and the other control characters become spaces.
    std::replace_if(
        mess.begin(), mess.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
    mess = trimmed(mess);
    if (!dtstart || mess.empty())
    {
        ++result_.skipped_unreadable;
        return;
    }
    unknown_zone_.clear();
    const icaltimetype start =
        in_zone_of(dtstart, icalproperty_get_dtstart(dtstart), calendar, &unknown_zone_);
    if (icaltime_is_null_time(start))
    {
        ++result_.skipped_unreadable;
        return;
    }
    const icaltimetype end = end_of(event, start, calendar);
    if (!unknown_zone_.empty())
    {
        ++result_.unknown_zone_events;
        auto& zones = result_.unknown_zones;
        if (std::find(zones.begin(), zones.end(), unknown_zone_) == zones.end())
            zones.push_back(unknown_zone_);
    }
    const bool has_end = !icaltime_is_null_time(end);
    const icaldurationtype length =
        has_end ? length_of(start, end) : icaldurationtype_null_duration();
    if (budget_ == 0 && icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
    {
        ++result_.skipped_unbounded;
        return;
    }
    const char* uid = icalcomponent_get_uid(event);
    const std::optional<t_mess_key> own_key =
        uid && !repeats(event) ? key_of_uid(uid) : std::nullopt;
    bool shown = false; // an occurrence in the years shown, removed or not
    std::size_t taken = 0;
    for (const t_start& s :
         starts_of(event, start, window_for(start, options_.first_year, last_year_, now_),
                   removed_from(event, given_alone_), budget_,
                   options_.control ? &options_.control->cancel : nullptr))
    {
        const icaltimetype e = has_end ? icaltime_add(s.time, length) : icaltime_null_time();
        const t_mess_key key = block_of_occurrence(s.time, e, own_key);
        const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        if (key.yr < options_.first_year || key.yr > last_year_ || !begins)
            continue;
        shown = true;
        if (s.removed)
            continue;
        if (*begins <= options_.now)
        {
            ++result_.skipped_past;
            continue;
        }
        // Only the occurrences that can become messages count against the bound.
        if (++taken > std::size_t(max_recurrences))
            break;
        if (!present_.emplace(key, mess).second)
            ++result_.skipped_present;
        else
            result_.added.emplace_back(mess, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    }
    if (!shown)
        ++result_.skipped_outside;
}
} // namespace

t_ical_import_result import_icalendar(const std::string& text, const t_mess_list& list,
                                      const t_ical_import_options& options)
{
    t_ical_import_result result;
    t_checked_text checked = check_content_lines(text);
    if (!checked.error.empty())
    {
        result.error = checked.error;
        return result;
    }
    t_ical_component root = parse(checked.text, options.control);
    checked.text = std::string();
    icalerror_clear_errno();
    if (stopped(options.control))
    {
        result.cancelled = true;
        return result;
    }
    const std::vector<icalcomponent*> calendars =
        root ? calendars_in(root.get()) : std::vector<icalcomponent*>{};
    if (calendars.empty())
    {
        result.error = translated("ical_exchange", "The file holds no iCalendar calendar.");
        return result;
    }
    t_import import(list, options, calendars, result);
    std::size_t events = 0;
    for (icalcomponent* calendar : calendars)
        events += std::size_t(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT));
    std::size_t done = 0;
    for (icalcomponent* calendar : calendars)
        for (icalcomponent* event =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        {
            if (stopped(options.control))
            {
                result = t_ical_import_result{};
                result.cancelled = true;
                return result;
            }
            import.add_event(event, calendar);
            if (options.control)
                options.control->permille =
                    int(parse_share + (1000 - parse_share) * ++done / events);
        }
    return result;
}
