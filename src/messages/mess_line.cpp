// Writing and reading the key fields of a data file line, by hand for speed: a start-up reads
// and a close writes every line of the file.
#include "messages/mess_line.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace
{
void append_right_aligned(std::string& out, std::int32_t value, std::size_t width)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = std::size_t(end - digits);
    if (length < width)
        out.append(width - length, ' ');
    out.append(digits, length);
}

bool is_gap(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal integer with an optional sign that fits in 32 bits, starting at pos.
bool parse_int(std::string_view line, std::size_t& pos, std::int32_t& value)
{
    bool negative = false;
    if (pos < line.size() && (line[pos] == '-' || line[pos] == '+'))
        negative = line[pos++] == '-';
    const std::size_t first_digit = pos;
    std::int64_t magnitude = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')
    {
        magnitude = magnitude * 10 + (line[pos++] - '0');
        if (magnitude > std::int64_t(1) << 31)
            return false;
    }
    if (pos == first_digit)
        return false;
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > INT32_MAX)
        return false;
    value = std::int32_t(signed_value);
    return true;
}
} // namespace

void append_key_fields(std::string& out, const t_mess_key& key)
{
    append_right_aligned(out, key.yr, 6);
    append_right_aligned(out, key.mth, 4);
    append_right_aligned(out, key.day, 4);
    append_right_aligned(out, key.hr, 4);
    append_right_aligned(out, key.qtr_hr, 4);
}

void append_mess_line(std::string& out, const t_mess_key& key, std::string_view text)
{
    append_key_fields(out, key);
    out += ' ';
    const std::size_t text_start = out.size();
    out.append(text);
    if (text.find_first_of("\r\n") != std::string_view::npos)
        for (std::size_t i = text_start; i < out.size(); ++i)
            if (out[i] == '\r' || out[i] == '\n')
                out[i] = ' ';
    out += "\r\n";
}

bool parse_mess_line(std::string_view line, t_mess_key& key, std::string_view& rest)
{
    std::int32_t* const fields[] = {&key.yr, &key.mth, &key.day, &key.hr, &key.qtr_hr};
    std::size_t pos = 0;
    for (std::int32_t* field : fields)
    {
        while (pos < line.size() && is_gap(line[pos]))
            ++pos;
        if (!parse_int(line, pos, *field))
            return false;
        if (pos < line.size() && !is_gap(line[pos]))
            return false;
    }
    rest = line.substr(pos);
    return true;
}

bool is_blank_line(std::string_view line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f')
            return false;
    return true;
}

bool next_line(std::string_view data, std::size_t& pos, std::string_view& line)
{
    if (pos >= data.size())
        return false;
    const char* const start = data.data() + pos;
    const std::size_t left = data.size() - pos;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', left));
    std::size_t length = lf ? std::size_t(lf - start) : left;
    std::size_t skip = lf ? 1 : 0;
    if (length > 0 && start[length - 1] == '\r')
    {
        --length;
        ++skip;
    }
    // A CR alone ends a line as well.
    if (const auto* cr = static_cast<const char*>(std::memchr(start, '\r', length)))
    {
        length = std::size_t(cr - start);
        skip = start[length + 1] == '\n' ? 2 : 1;
    }
    line = std::string_view(start, length);
    pos += length + skip;
    return true;
}
