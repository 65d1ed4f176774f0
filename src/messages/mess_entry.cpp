// Message entry, the default date-time text of the log's time stamps and the log line itself.
#include "messages/mess_entry.h"

#include "messages/mess_line.h"
#include "platform/file_access.h"
#include "platform/translatable.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>

namespace
{
// Each CR or LF becomes one space, so the length stays the same and a CR LF pair leaves two
// spaces. The text is taken by value, so the caller's string keeps its line ends.
std::string without_line_ends(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Pads with zeros on the left up to digits but never cuts: 7 with two digits gives 07, 123 stays
// 123.
void append_number(std::string& out, int value, std::size_t digits)
{
    const std::string text = std::to_string(value);
    // The sizes are unsigned, so without this test a longer number would make the subtraction wrap
    // to a huge count.
    if (text.size() < digits)
        out.append(digits - text.size(), '0');
    out += text;
}

bool has_am_pm(std::string_view pattern)
{
    return pattern.find("AP") != std::string_view::npos ||
           pattern.find("ap") != std::string_view::npos;
}

// Formats with the pattern letters d dd M MM yy yyyy h hh H HH m mm s ss AP ap; h and hh count
// 12 hours when the pattern has AP or ap. Text in single quotes is copied ('' is a quote);
// every other character stands for itself. ddd and MMM give the short day and month names.
std::string format_pattern(std::string_view pattern, const t_date_parts& p,
                           const t_locale_info& locale)
{
    // Decided once for the whole pattern, because an h usually comes before the AP that changes
    // its meaning.
    const bool twelve_hour = has_am_pm(pattern);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour_12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size())
    {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // A field takes at most two letters unless its case sets used otherwise. The rest of a
        // longer run is read afresh on the next turn: HHH at 9 o'clock gives 09 and then 9.
        std::size_t used = std::min<std::size_t>(run, 2);
        switch (c)
        {
        case 'd':
            if (run >= 3)
            {
                // A fourth letter is consumed too, so dddd gives the same short name as ddd
                // instead of leaving a stray d behind.
                used = std::min<std::size_t>(run, 4);
                out += locale.short_day_names[std::size_t(day_of_week(p.year, p.month, p.day) - 1)];
            }
            else
                append_number(out, p.day, used);
            break;
        case 'M':
            if (run >= 3)
            {
                used = std::min<std::size_t>(run, 4);
                out += locale.short_month_names[std::size_t(p.month - 1)];
            }
            else
                append_number(out, p.month, used);
            break;
        case 'y':
            // A run of three is split: yyy in 2024 gives 24 from the first two letters, then the
            // lone y is copied as text.
            if (run >= 4)
            {
                used = 4;
                append_number(out, p.year, 4);
            }
            else if (run >= 2)
                append_number(out, p.year % 100, 2);
            else
                out += c;
            break;
        case 'h':
            append_number(out, twelve_hour ? hour_12 : p.hour, used);
            break;
        case 'H':
            append_number(out, p.hour, used);
            break;
        case 'm':
            append_number(out, p.minute, used);
            break;
        case 's':
            append_number(out, p.second, used);
            break;
        case 'A':
        case 'a':
            used = 1;
            // Both letters must have the same case. An A or a without its partner is ordinary
            // text.
            if (i + 1 < pattern.size() && pattern[i + 1] == (c == 'A' ? 'P' : 'p'))
            {
                used = 2;
                out += p.hour < 12 ? (c == 'A' ? "AM" : "am") : (c == 'A' ? "PM" : "pm");
            }
            else
                out += c;
            break;
        case '\'':
        {
            // A quoted literal; '' inside or outside quotes is one quote.
            std::size_t j = i + 1;
            if (j < pattern.size() && pattern[j] == '\'')
            {
                out += '\'';
                used = 2;
                break;
            }
            // Starts after the opening quote and copies up to the closing one, or to the end of
            // the pattern when none follows. The doubled quote must be tested first, or it would
            // end the literal early: 'o''clock' gives o'clock.
            while (j < pattern.size())
            {
                if (pattern[j] == '\'' && j + 1 < pattern.size() && pattern[j + 1] == '\'')
                {
                    out += '\'';
                    j += 2;
                }
                else if (pattern[j] == '\'')
                {
                    ++j;
                    break;
                }
                else
                    out += pattern[j++];
            }
            // Counts the quotes themselves as well, so the closing one is not taken for a new
            // opening.
            used = j - i;
            break;
        }
        default:
            used = 1;
            out += c;
        }
        // Every case leaves used at one or more, so the loop always advances.
        i += used;
    }
    return out;
}
} // namespace

// Empty text deletes the message at key. The test sees the text as given, so one holding only a
// line end is stored as a space.
void enter_mess_text(t_mess_list& list, const t_mess_key& key, const std::string& text)
{
    if (text.empty())
        delete_mess(list, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    else
        list.add(t_list_itm(without_line_ends(text), key.yr, key.mth, key.day, key.hr, key.qtr_hr));
}

std::string default_date_time_text(t_date_time moment, const t_locale_info& locale)
{
    const t_date_parts parts = decode_date_time(moment);
    std::string text = format_pattern(locale.short_date_format, parts, locale);
    // The time is left out when the moment is exactly midnight, so such a stamp shows the date
    // alone.
    if (moment != std::chrono::floor<std::chrono::days>(moment))
        text += ' ' + format_pattern(locale.long_time_format, parts, locale);
    return text;
}

// The text's line ends are replaced so that a message cannot spread over several log lines. The
// result has no line end; append_log_line adds it.
std::string format_log_line(t_date_time now, const t_locale_info& locale, const t_mess_key& key,
                            const std::string& text)
{
    std::string line = "  " + default_date_time_text(now, locale);
    append_key_fields(line, key);
    line += "  ";
    line += without_line_ends(text);
    return line;
}

void append_log_line(const std::string& log_file_name, const std::string& line)
{
    // An empty result from append_to_file means success; any other is the reason, passed on in the
    // exception's text.
    if (const std::string problem = append_to_file(log_file_name, line + "\r\n"); !problem.empty())
        throw std::runtime_error(with_arguments(
            translated("mess_entry", "The log file \"%1\" could not be written (%2)."),
            {log_file_name, problem}));
}
