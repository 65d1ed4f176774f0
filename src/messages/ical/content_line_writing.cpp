// Content lines by hand: see the header.
#include "messages/ical/content_line_writing.h"

#include <array>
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
    char digits[16];
    if (value < 0 || value > 9999)
    {
        const int length = std::snprintf(digits, sizeof digits, "%0*d", width, value);
        out.append(digits, std::size_t(length));
        return;
    }
    char* const last = digits + sizeof digits;
    char* first = last;
    do
    {
        *--first = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (last - first < width)
        *--first = '0';
    out.append(first, std::size_t(last - first));
}

// The bytes a TEXT value does not take as they are.
constexpr auto special_bytes = []
{
    std::array<bool, 256> special{};
    for (const unsigned char c : {'\0', '\n', '\r', '\b', '\f', ';', ',', '\\'})
        special[c] = true;
    return special;
}();
} // namespace

void append_ical_text(std::string& out, std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* plain = p; // the bytes since the last special one, appended in one go
    for (; p < end; ++p)
    {
        const char c = *p;
        if (!special_bytes[static_cast<unsigned char>(c)])
            continue;
        out.append(plain, std::size_t(p - plain));
        plain = p + 1;
        switch (c)
        {
        case '\0':
            return;
        case '\n':
            out += "\\n";
            break;
        case ';':
        case ',':
        case '\\':
            out += '\\';
            out += c;
            break;
        default: // CR, backspace, form feed: left out
            break;
        }
    }
    out.append(plain, std::size_t(p - plain));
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
