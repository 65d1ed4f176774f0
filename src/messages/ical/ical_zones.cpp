// Time zones of the iCalendar exchange: see the header.
#include "messages/ical/ical_zones.h"

#include "messages/ical_exchange.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

icaltimezone* named_zone(const std::string& name)
{
    if (name.empty() || name == "UTC" || name == "Etc/UTC")
        return nullptr;
    return icaltimezone_get_builtin_timezone(name.c_str());
}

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
    return local_to_utc(ical_floating_time(p.year, p.month, p.day, p.hour, p.minute));
}

t_ical_span local_instance(icaltimetype start, icaltimetype end, icaltimezone* local)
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
            return ical_floating_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                      tm.tm_min);
        }
        return t; // floating: already local
    };
    t_ical_span instance{to_local(start), to_local(end)};
    instance.start.zone = nullptr;
    instance.end.zone = nullptr;
    if (icaltime_is_null_time(instance.end))
        instance.end = instance.start;
    return instance;
}

icaldurationtype length_of(const icaltimetype& start, const icaltimetype& end)
{
    if (!start.is_date && !end.is_date && start.zone && end.zone && start.zone != end.zone)
        return icaldurationtype_from_int(int(icaltime_as_timet_with_zone(end, end.zone) -
                                             icaltime_as_timet_with_zone(start, start.zone)));
    return icaltime_subtract(end, start);
}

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
