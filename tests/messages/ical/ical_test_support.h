// What the iCalendar tests share: the pinned moment, the fixtures of tests/fixtures/ical, the
// events of a text read back with libical, and messages as (key, text) pairs.
#pragma once

#include "messages/ical_exchange.h"
#include "messages/t_mess_key.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);

inline t_mess_list sample_store()
{
    t_mess_list list;
    list.add(t_list_itm("Sabbatical year", 2032, -1, -1, -1, -1));
    list.add(t_list_itm("Spring cleaning", 2031, 4, -1, -1, -1));
    list.add(t_list_itm("Car service", 2031, 3, 21, -1, -1));
    list.add(t_list_itm("Team meeting", 2031, 3, 21, 9, -1));
    list.add(t_list_itm("Lunch; with Sam, at \"Café\"", 2031, 3, 21, 12, 30));
    list.add(t_list_itm("Old text", 2031, 12, 31, 23, 45));
    list.add(t_list_itm("New Year's Eve, last quarter", 2031, 12, 31, 23, 45));
    return list;
}

struct t_event
{
    std::string summary;
    std::string start; // as libical gives it back, e.g. "20310321T090000" or "20310321"
    std::string end;
    std::string start_zone; // the TZID parameter of DTSTART, empty when none
};

inline std::string ical_time_text(icaltimetype t)
{
    return icaltime_as_ical_string(t);
}

inline std::string tzid_of(icalproperty* property)
{
    icalparameter* p = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return p ? icalparameter_get_tzid(p) : "";
}

// The events of an iCalendar text by UID, read back with libical.
inline std::map<std::string, t_event> events_of(const std::string& text, std::string* vtimezone_id)
{
    std::map<std::string, t_event> events;
    icalcomponent* cal = icalparser_parse_string(text.c_str());
    EXPECT_NE(cal, nullptr);
    if (!cal)
        return events;
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    if (vtimezone_id)
    {
        icalcomponent* tz = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT);
        *vtimezone_id =
            tz ? icalproperty_get_tzid(icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY))
               : "";
    }
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
    {
        icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        icalproperty* dtend = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
        events[icalcomponent_get_uid(e)] = {
            icalcomponent_get_summary(e), ical_time_text(icalproperty_get_dtstart(dtstart)),
            ical_time_text(icalproperty_get_dtend(dtend)), tzid_of(dtstart)};
    }
    icalcomponent_free(cal);
    return events;
}

inline std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(HORAVEX_FIXTURES_DIR) + "/ical/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Of a list of records, or of a store's items().
template <typename t_items>
std::vector<std::pair<t_mess_key, std::string>> keyed(const t_items& items)
{
    std::vector<std::pair<t_mess_key, std::string>> out;
    for (const auto& item : items)
        out.emplace_back(t_mess_key::of(item), std::string(item.mess));
    return out;
}
