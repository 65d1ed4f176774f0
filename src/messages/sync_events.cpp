// Events of the calendar server and the blocks of the messages: see the header. The text of
// an event is libical's work; where the export and import already decide, they are used.
#include "messages/sync_events.h"

#include "messages/blk_date_time.h"
#include "messages/ical/block_spans.h"
#include "messages/ical_exchange.h"
#include "messages/t_mess_list.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace
{
// Turns the text of a calendar event into the kind, block and text a sync works with, and turns a
// block and its text back into event text. read_remote_event parses a resource, tries it first as
// an event whose UID names a block, and hands what is left to the import; own_event_body goes the
// other way through the export. with_summary edits a parsed event in place and writes the tree out
// again. The deleters let unique_ptr release what libical hands out, so a component or string
// inside a tree is valid just as long as its root.
struct t_component_deleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using t_component = std::unique_ptr<icalcomponent, t_component_deleter>;

struct t_text_deleter
{
    void operator()(char* text) const { std::free(text); }
};

constexpr std::string_view uid_suffix = "@horavex";

// Pads to two digits: 7 gives "07", 45 gives "45". The caller leaves out the -1 of an unset field
// before it gets here.
std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The parser may return the VCALENDAR itself or a component around it, so both are tried. The
// result belongs to root and must not be freed.
icalcomponent* first_master_event(icalcomponent* root)
{
    icalcomponent* calendar =
        icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT
            ? root
            : icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
    if (!calendar)
        return nullptr;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            return e;
    return nullptr;
}

bool repeats(icalcomponent* root)
{
    icalcomponent* calendar =
        icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT
            ? root
            : icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
    if (!calendar)
        return false;
    int events = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
    {
        ++events;
        if (icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY) ||
            icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY) ||
            icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            return true;
    }
    // Two events in one resource without any rule still count as repeating, since a single block
    // could not hold both.
    return events > 1;
}

std::string text_of(icalcomponent* root)
{
    // The _r form returns a buffer the caller owns, so it is held here until the copy is made.
    std::unique_ptr<char, t_text_deleter> text(icalcomponent_as_ical_string_r(root));
    return text ? std::string(text.get()) : std::string();
}
} // namespace

std::string own_event_name(const t_mess_key& key)
{
    std::string name = std::to_string(key.yr);
    if (key.mth != -1)
        name += "-" + two(key.mth);
    if (key.day != -1)
        name += "-" + two(key.day);
    if (key.hr != -1)
        name += "T" + two(key.hr);
    if (key.qtr_hr != -1)
        name += two(key.qtr_hr);
    return name + std::string(uid_suffix) + ".ics";
}

t_remote_event read_remote_event(const std::string& body, const t_sync_event_options& options)
{
    // The kind starts as ignored, so every early return of this event means ignored.
    t_remote_event event;
    t_component root(icalparser_parse_string(body.c_str()));
    if (!root)
        return event;
    icalcomponent* master = first_master_event(root.get());
    const bool repeating = repeats(root.get());
    // A repeating event is left to the import even when its UID names a block, since it can land
    // on several.
    if (master && !repeating)
    {
        const char* uid = icalcomponent_get_uid(master);
        if (const auto key = uid ? key_of_uid(uid) : std::nullopt)
        {
            if (icalcomponent_get_status(master) == ICAL_STATUS_CANCELLED)
                return event;
            const char* summary = icalcomponent_get_summary(master);
            std::string text = summary ? summary : "";
            // A message is one line, so "Tea\r\nat 4" becomes "Tea  at 4", with a space for each
            // of the two characters.
            for (char& c : text)
                if (c == '\r' || c == '\n')
                    c = ' ';
            if (text.find_first_not_of(' ') == std::string::npos)
                return event; // nothing to show
            event.kind = t_sync_event_kind::own;
            event.key = *key;
            event.text = text;
            return event;
        }
    }
    // The import is given an empty list, so its result depends on the body and the options and not
    // on what the store already holds.
    const t_mess_list none;
    const t_ical_import_result imported =
        import_icalendar(body, none, {options.zone_name, options.now, options.first_year});
    if (!imported.error.empty() || imported.added.empty())
        return event;
    if (repeating)
    {
        event.kind = t_sync_event_kind::repeating;
        for (const t_list_itm& item : imported.added)
            event.occurrences.push_back({t_mess_key::of(item), item.mess});
        return event;
    }
    event.kind = t_sync_event_kind::foreign;
    event.key = t_mess_key::of(imported.added.front());
    event.text = imported.added.front().mess;
    return event;
}

std::string own_event_body(const t_mess_key& key, const std::string& text,
                           const t_sync_event_options& options)
{
    // A list of one record goes through the ordinary export, so the event is written by the same
    // rules as an exported message.
    t_mess_list one;
    one.add({text, key.yr, key.mth, key.day, key.hr, key.qtr_hr});
    return export_icalendar(one, {options.zone_name, options.now});
}

std::optional<std::string> with_summary(const std::string& body, const std::string& text,
                                        const t_sync_event_options& options)
{
    t_component root(icalparser_parse_string(body.c_str()));
    icalcomponent* event = root ? first_master_event(root.get()) : nullptr;
    if (!event)
        return std::nullopt;
    icalcomponent_set_summary(event, text.c_str());
    const icaltimetype stamp = utc_now(options.now);
    icalcomponent_set_dtstamp(event, stamp);
    // An existing LAST-MODIFIED is changed in place so that the event does not end up with two; a
    // newly added one belongs to the event from then on.
    if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY))
        icalproperty_set_lastmodified(p, stamp);
    else
        icalcomponent_add_property(event, icalproperty_new_lastmodified(stamp));
    return text_of(root.get());
}
