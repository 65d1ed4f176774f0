// Content lines by hand: see the header.
#include "messages/ical/content_line_writing.h"

#include <cstdio>

namespace
{
// libical's longest line with its CR LF, less one.
constexpr std::size_t max_line = 75;

bool is_cut_after(char c)
{
    return c == ';' || c == ':' || c == ' ';
}

bool starts_character(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte & 0x80) == 0 || (byte & 0xC0) == 0xC0;
}

// Where the part of text from start (with left bytes to go, the line end among them) ends.
std::size_t part_end(std::string_view text, std::size_t start, std::size_t left)
{
    if (left < max_line)
        return start + left;
    for (std::size_t pos = start + max_line - 2; pos > start; --pos)
        if (is_cut_after(text[pos]))
            return pos + 1;
    for (std::size_t pos = start + max_line - 1; pos > start; --pos)
        if (starts_character(text[pos]))
            return pos;
    return start + max_line - 1;
}

void append_number(std::string& out, int value, int width)
{
    if (value < 0 || value > 9999)
    {
        char digits[16];
        const int length = std::snprintf(digits, sizeof digits, "%0*d", width, value);
        out.append(digits, std::size_t(length));
        return;
    }
    char digits[4];
    int length = 0;
    do
    {
        digits[length++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = length; pad < width; ++pad)
        out += '0';
    while (length > 0)
        out += digits[--length];
}
} // namespace

void append_ical_text(std::string& out, std::string_view text)
{
    for (const char c : text)
    {
        switch (c)
        {
        case '\0':
            return;
        case '\n':
            out += "\\n";
            break;
        case '\r':
        case '\b':
        case '\f':
            break;
        case ';':
        case ',':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
}

void append_folded_line(std::string& out, std::string_view line)
{
    if (line.size() + 2 < max_line)
    {
        out += line;
        out += "\r\n";
        return;
    }
    std::string text(line);
    text += "\r\n";
    std::size_t start = 0;
    std::size_t left = text.size();
    while (left > 0)
    {
        std::size_t end = part_end(text, start, left);
        if (end == text.size() - 1) // between the line's CR and LF
            end = text.size();
        if (start > 0)
            out += "\r\n ";
        out.append(text, start, end - start);
        left -= end - start;
        start = end;
    }
}

void append_ical_date(std::string& out, int year, int month, int day)
{
    append_number(out, year, 4);
    append_number(out, month, 2);
    append_number(out, day, 2);
}

void append_ical_date_time(std::string& out, const t_clock_fields& f, bool utc)
{
    append_ical_date(out, f.year, f.month, f.day);
    out += 'T';
    append_number(out, f.hour, 2);
    append_number(out, f.minute, 2);
    append_number(out, f.second, 2);
    if (utc)
        out += 'Z';
}
