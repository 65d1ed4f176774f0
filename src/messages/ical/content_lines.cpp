// The checks before libical: see the header.
#include "messages/ical/content_lines.h"

#include "platform/translatable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace
{
// Rewrites a calendar text line by line, so that the parser behind it meets only bounded lines and
// plausible times. Physical lines are joined into logical ones, and each finished one is checked
// by its property name: it is copied unfolded with CR LF or replaced by a marker. The time checks
// work on fixed positions and test for digits before they convert. A file or line over its limit
// ends the work with an error and no text.
bool digits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The caller must have checked the digits; with the at most four passed here the result cannot
// overflow.
int number(std::string_view s)
{
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// The month must be 1 to 12, as it indexes the table. 2028 and 2000 are leap years, 2100 is not.
int days_in(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[std::size_t(month - 1)];
}

bool is_duration(std::string_view s)
{
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    // Looks no further than the sign and the P, so "-PT1H" passes and so does "Pxyz".
    return !s.empty() && s.front() == 'P';
}

// The names of the properties whose values are dates, times or periods that place an event.
bool places_an_event(std::string_view name)
{
    static constexpr std::array<std::string_view, 6> names{"DTSTART",       "DTEND",  "DUE",
                                                           "RECURRENCE-ID", "EXDATE", "RDATE"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The position of the colon that ends the name and parameters of a content line (a colon in a
// quoted parameter value does not), or npos.
std::size_t value_colon(std::string_view line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

// Whether every item of a list of dates, times or periods ("start/end", "start/duration") is
// readable.
bool readable_times(std::string_view value)
{
    while (true)
    {
        const std::size_t comma = value.find(',');
        // Without a comma the count is npos and the item is the whole rest. An empty value or a
        // trailing comma gives an empty item, which is refused.
        std::string_view item = value.substr(0, comma);
        const std::size_t slash = item.find('/');
        if (!is_real_ical_time(std::string(item.substr(0, slash))))
            return false;
        if (slash != std::string_view::npos)
        {
            const std::string_view end = item.substr(slash + 1);
            if (!is_duration(end) && !is_real_ical_time(std::string(end)))
                return false;
        }
        if (comma == std::string_view::npos)
            return true;
        value.remove_prefix(comma + 1);
    }
}

// Whether the UNTIL of a recurrence rule, when it has one, is readable.
bool readable_until(std::string_view rule)
{
    // Raising the whole rule also lets "until=20310321t090000z" pass the time check, which accepts
    // only a capital T and Z.
    const std::string upper_rule = upper(rule);
    const std::size_t until = upper_rule.find("UNTIL=");
    if (until == std::string::npos)
        return true;
    const std::size_t from = until + 6;
    const std::size_t end = upper_rule.find(';', from);
    return is_real_ical_time(upper_rule.substr(from, end == std::string::npos ? end : end - from));
}

// One content line, unfolded, as it goes on to libical.
void check_line(std::string_view line, std::string& out)
{
    const std::size_t name_end = line.find_first_of(";:");
    const std::string name = upper(line.substr(0, name_end));
    const bool rule = name == "RRULE" || name == "EXRULE";
    if (places_an_event(name) || rule)
    {
        const std::size_t colon = value_colon(line);
        if (colon == std::string_view::npos || !(rule ? readable_until(line.substr(colon + 1))
                                                      : readable_times(line.substr(colon + 1))))
        {
            // "DTSTART:2031032X" becomes "X-HORAVEX-UNREADABLE:DTSTART"; the parameters and the
            // value are dropped.
            out += unreadable_property_name;
            out += ':';
            out += name;
            out += "\r\n";
            return;
        }
    }
    out += line;
    out += "\r\n";
}
} // namespace

bool is_real_ical_time(const std::string& value)
{
    std::string_view v = value;
    if (v.size() != 8 && !(v.size() == 15 || (v.size() == 16 && v.back() == 'Z')))
        return false;
    if (!digits(v.substr(0, 8)))
        return false;
    const int year = number(v.substr(0, 4));
    const int month = number(v.substr(4, 2));
    const int day = number(v.substr(6, 2));
    // The month is tested before days_in is called, which would otherwise index outside its table.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in(year, month))
        return false;
    if (v.size() == 8)
        return true;
    if (v[8] != 'T' || !digits(v.substr(9, 6)))
        return false;
    // Second 60 is allowed for a leap second.
    return number(v.substr(9, 2)) <= 23 && number(v.substr(11, 2)) <= 59 &&
           number(v.substr(13, 2)) <= 60;
}

t_checked_text check_content_lines(const std::string& text)
{
    t_checked_text checked;
    if (text.size() > max_ical_file_bytes)
    {
        checked.error = translated("ical_exchange", "The file is larger than 100 MB.");
        return checked;
    }
    // The output can outgrow the input, since a bare LF becomes CR LF and a marker may be longer
    // than the line it replaces.
    checked.text.reserve(text.size() + text.size() / 16);
    std::string line; // the logical line being unfolded
    std::size_t line_number = 0;
    std::size_t line_start = 0; // the number of the first physical line of `line`
    bool have_line = false;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view physical(text.data() + pos, end - pos);
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        ++line_number;
        pos = end + 1;
        // Only the one leading space or tab belongs to the fold: "DTSTART:2031" followed by "
        // 0321" gives "DTSTART:20310321". A first line that starts with a space has nothing to
        // continue and stands alone.
        if (have_line && !physical.empty() && (physical.front() == ' ' || physical.front() == '\t'))
            line.append(physical.substr(1));
        else
        {
            // A logical line is known to be complete only once a physical line that does not
            // continue it arrives.
            if (have_line)
                check_line(line, checked.text);
            line.assign(physical);
            line_start = line_number;
            have_line = true;
        }
        // Tested after each physical line, so a long run of folds stops growing soon after it
        // passes the limit.
        if (line.size() > max_ical_line_bytes)
        {
            checked.error = with_arguments(
                translated("ical_exchange", "Line %1 of the file is longer than 1 MB."),
                {std::to_string(line_start)});
            // Earlier lines have already been written here, and a refused file must leave no text.
            checked.text.clear();
            return checked;
        }
    }
    // No further line follows to push out the last one, so it is checked here; an empty file has
    // none.
    if (have_line)
        check_line(line, checked.text);
    return checked;
}
