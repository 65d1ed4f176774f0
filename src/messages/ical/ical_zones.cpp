// Time zones of the iCalendar exchange: see the header.
#include "messages/ical/ical_zones.h"

#include "messages/ical_exchange.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace
{
// Conversions between moments and clock readings go through the "clock", the reading's fields
// counted as UTC seconds, so only offset_at has to ask a zone. It takes the offset from the C
// library for a null zone and from libical otherwise; instant_of_clock searches with it, and
// reading_of_instant adds it and splits the sum into fields. TZID names are resolved separately by
// in_zone_of and zone_named, whose result is stored in the time and read back by instant_of.
constexpr t_instant seconds_per_day = 24 * 60 * 60;

// The clock reading's fields as if it were UTC.
t_instant as_if_utc(const icaltimetype& t)
{
    return clock_of(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

} // namespace

t_instant offset_at(t_instant instant, icaltimezone* zone)
{
    if (!zone)
    {
        const std::time_t seconds = std::time_t(instant);
        std::tm tm{};
        localtime_r(&seconds, &tm);
        return tm.tm_gmtoff;
    }
    icaltimetype utc = utc_time_of(instant);
    int daylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
}
t_instant days_from_civil(int y, int m, int d)
{
    // The days from 1970-01-01 to a date of the proleptic Gregorian calendar.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and year 399 of it.
    const t_instant era = (y >= 0 ? y : y - 399) / 400;
    const t_instant yoe = y - era * 400;
    // The year starts in March, which puts the leap day last: 1 March is day 0, 1 January (153 *
    // 10 + 2) / 5 = 306.
    const t_instant doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const t_instant doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
    // so that 1970-01-01 gives 0.
    return era * 146097 + doe - 719468;
}

t_instant clock_of(int year, int month, int day, int hour, int minute, int second)
{
    return days_from_civil(year, month, day) * seconds_per_day + hour * 3600 + minute * 60 + second;
}

t_clock_fields fields_of_clock(t_instant clock)
{
    // Rounds down before 1970 too: clock -1 is day -1 with 86399 seconds in it, 23:59:59.
    const t_instant days = (clock >= 0 ? clock : clock - (seconds_per_day - 1)) / seconds_per_day;
    const t_instant in_day = clock - days * seconds_per_day;
    // The date of a day number (the inverse of days_from_civil).
    const t_instant z = days + 719468;
    const t_instant era = (z >= 0 ? z : z - 146096) / 146097;
    const t_instant doe = z - era * 146097;
    // Takes out the leap days before dividing. The last term matters on an era's final day,
    // 146096: 145999 / 365 is 399, where 146000 / 365 would start a year 400.
    const t_instant yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const t_instant doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const t_instant mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the March-based year, so they belong to the next calendar year.
    const int year = int(yoe + era * 400 + (month <= 2));
    return {year, month, day, int(in_day / 3600), int(in_day / 60 % 60), int(in_day % 60)};
}

icaltimezone* named_zone(const std::string& name)
{
    // Null stands for UTC here, while offset_at takes null for the process's zone; a caller that
    // passes the result on must keep the two apart.
    if (name.empty() || name == "UTC" || name == "Etc/UTC")
        return nullptr;
    return icaltimezone_get_builtin_timezone(name.c_str());
}

icaltimetype utc_time_of(t_instant instant)
{
    return icaltime_from_timet_with_zone(std::time_t(instant), 0, icaltimezone_get_utc_timezone());
}

t_instant instant_of_reading(const icaltimetype& reading, icaltimezone* zone)
{
    return instant_of_clock(as_if_utc(reading),
                            [zone](t_instant instant) { return offset_at(instant, zone); });
}

icaltimetype reading_of_instant(t_instant instant, icaltimezone* zone)
{
    const t_clock_fields f = fields_of_clock(instant + offset_at(instant, zone));
    icaltimetype t = ical_floating_time(f.year, f.month, f.day, f.hour, f.minute);
    t.second = f.second;
    return t;
}

t_instant instant_of(const icaltimetype& t, icaltimezone* floating_zone)
{
    if (icaltime_is_utc(t))
        return as_if_utc(t);
    // libical keeps the zone as a pointer to const, but its offset functions take a mutable one.
    if (t.zone)
        return instant_of_reading(t, const_cast<icaltimezone*>(t.zone));
    return instant_of_reading(t, floating_zone);
}

icaltimetype local_to_utc(const icaltimetype& local)
{
    return utc_time_of(instant_of_reading(local, nullptr));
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
            return reading_of_instant(instant_of(t, local), local);
        return t; // floating: already local
    };
    t_ical_span instance{to_local(start), to_local(end)};
    instance.start.zone = nullptr;
    instance.end.zone = nullptr;
    // Done after the conversion, so the end copies the start already in local time.
    if (icaltime_is_null_time(instance.end))
        instance.end = instance.start;
    return instance;
}

icaldurationtype length_of(const icaltimetype& start, const icaltimetype& end)
{
    // A flight from Berlin at 10:00 to London at 11:00 takes two hours in winter, though the
    // readings differ by one. Both ends have a zone here, so the null passed to instant_of is not
    // used.
    if (!start.is_date && !end.is_date && start.zone && end.zone && start.zone != end.zone)
        return icaldurationtype_from_int(
            int(instant_of(end, nullptr) - instant_of(start, nullptr)));
    return icaltime_subtract(end, start);
}

std::string iana_zone_for_windows(const std::string& windows_name)
{
    // UTF-8 never needs more UTF-16 units than it has bytes, so 128 bytes fit the buffer below
    // with room for the terminator.
    if (windows_name.empty() || windows_name.size() > 128)
        return {};
    std::array<UChar, 130> windows{};
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(windows.data(), std::int32_t(windows.size()), &length, windows_name.c_str(),
                  std::int32_t(windows_name.size()), &status);
    if (U_FAILURE(status))
        return {};
    std::array<UChar, 128> iana{};
    const std::int32_t iana_length = ucal_getTimeZoneIDForWindowsID(
        windows.data(), length, nullptr, iana.data(), std::int32_t(iana.size()), &status);
    // ICU reports a name it has no mapping for as length 0, without an error.
    if (U_FAILURE(status) || iana_length <= 0)
        return {};
    std::array<char, 256> utf8{};
    std::int32_t utf8_length = 0;
    u_strToUTF8(utf8.data(), std::int32_t(utf8.size()), &utf8_length, iana.data(), iana_length,
                &status);
    return U_FAILURE(status) ? std::string() : std::string(utf8.data(), std::size_t(utf8_length));
}

icaltimezone* zone_named(const char* name, icalcomponent* calendar)
{
    // A zone found here belongs to calendar, so times that carry it must not outlive that
    // component.
    icaltimezone* zone = calendar ? icalcomponent_get_timezone(calendar, name) : nullptr;
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    // Accepts the prefixed ids libical itself gives its built-in zones.
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    if (!zone)
        if (const std::string iana = iana_zone_for_windows(name); !iana.empty())
            zone = icaltimezone_get_builtin_timezone(iana.c_str());
    return zone;
}

icaltimetype in_zone_of(icalproperty* property, icaltimetype t, icalcomponent* calendar,
                        std::string* unknown_zone)
{
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    if (!name || t.is_date || icaltime_is_utc(t) || icaltime_is_null_time(t))
        return t;
    // Only attaches the zone; the clock fields stay as written. unknown_zone is left untouched on
    // success, so the caller has to clear it beforehand.
    if (icaltimezone* zone = zone_named(name, calendar))
        t.zone = zone;
    else if (unknown_zone)
        *unknown_zone = name;
    return t;
}

std::string local_zone_name()
{
    const auto known = [](std::string name)
    {
        if (!name.empty() && name.front() == ':')
            name.erase(0, 1);
        // Cuts a path down to the zone's name: /usr/share/zoneinfo/Europe/Berlin becomes
        // Europe/Berlin.
        const auto zoneinfo = name.find("zoneinfo/");
        if (zoneinfo != std::string::npos)
            name.erase(0, zoneinfo + 9);
        while (!name.empty() && (name.back() == '\n' || name.back() == ' '))
            name.pop_back();
        if (name == "UTC" || name == "Etc/UTC" || name == "UTC0")
            return std::string("UTC");
        return icaltimezone_get_builtin_timezone(name.c_str()) ? name : std::string();
    };
    // TZ decides alone when set, as it does for the C library: a value libical does not know, such
    // as a POSIX rule, gives an empty name and not the system's zone.
    if (const char* tz = std::getenv("TZ"))
        return known(tz);
    std::ifstream file("/etc/timezone");
    std::string line;
    if (std::getline(file, line) && !known(line).empty())
        return known(line);
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    // Where /etc/localtime is a plain file or missing, read_symlink sets ec and the name stays
    // empty.
    return ec ? std::string() : known(target.string());
}
