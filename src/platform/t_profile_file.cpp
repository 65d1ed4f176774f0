// Profile file: see the header. The file is held as its lines; entries are found by scanning
// them, so every line the program does not write stays exactly as it was read.
#include "platform/t_profile_file.h"

#include "platform/file_access.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/translatable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace
{
// Loads a file into lines_ once, in the constructor, answers reads and edits from those lines, and
// puts them back on disk only in update_file. A lookup goes from find_section to find_key, and
// entry_of parses the line afresh each time, so no index has to follow an edit. Reads then
// unquote, cut and convert the raw value, while the typed writers all end in write_string. The
// views handed out by the helpers point into the line they were given and must not outlive a
// change to it.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c)
{
    // Only ASCII letters are folded, whatever the locale; the bytes of other UTF-8 characters must
    // match exactly.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[name]" header line; text after the closing bracket is ignored.
std::optional<std::string_view> section_name(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // "[ Main ] x" gives "Main"; "[]" gives an empty name but still counts as a header and so ends
    // the section before it.
    return trim(t.substr(1, close - 1));
}

struct t_entry
{
    std::string_view key;
    std::string_view value;
    std::size_t equals; // position of the '=' in the line
};

// A "key=value" line; comments (";" first) and headers are not entries.
std::optional<t_entry> entry_of(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || section_name(line))
        return std::nullopt;
    // Searched in the untrimmed line, because write_string cuts that line at this position. The
    // first '=' divides, so "a=b=c" has the key "a" and the value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return t_entry{trim(line.substr(0, equals)), trim(line.substr(equals + 1)), equals};
}

bool is_quote(char c)
{
    return c == '"' || c == '\'';
}

std::string_view unquote(std::string_view v)
{
    // Without the size check a lone quote would match itself as both ends and the length would
    // wrap below zero.
    if (v.size() >= 2 && v.front() == v.back() && is_quote(v.front()))
        return v.substr(1, v.size() - 2);
    return v;
}

// Cut to at most max bytes without splitting a UTF-8 sequence.
std::string_view cut(std::string_view v, std::size_t max)
{
    if (v.size() <= max)
        return v;
    std::size_t n = max;
    // v[n] is the first byte left out. While it is a continuation byte the cut would fall inside a
    // character, so n steps back to the lead byte: with max 1023 and a three-byte character at
    // 1022 to 1024, n becomes 1022.
    while (n > 0 && (static_cast<unsigned char>(v[n]) & 0xC0) == 0x80)
        --n;
    return v.substr(0, n);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parse_integer(std::string_view s)
{
    // A bare "0x" is too short for this branch and fails below at the 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        std::uint64_t v = 0;
        for (char c : s.substr(2))
        {
            const int d = hex_digit(c);
            if (d < 0)
                return std::nullopt;
            v = v * 16 + unsigned(d);
            // Checked after every digit, so v cannot overflow 64 bits however long the text is,
            // and leading zeros do no harm.
            if (v > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32 bits are taken as a signed number: 0xFFFFFFFF reads as -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
    {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        // Lets 2147483648 through because it is valid after a minus sign; the check after negation
        // rejects it as a positive number.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::string value_text(std::string_view value)
{
    std::string v(value);
    std::replace_if(
        v.begin(), v.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Tested after line breaks have become spaces, so a break at either end also leads to quoting.
    // Quotes inside are not escaped: reading strips just the outer pair, and "x" with its own
    // quotes comes back whole.
    if (!v.empty() &&
        (is_blank(v.front()) || is_blank(v.back()) || is_quote(v.front()) || is_quote(v.back())))
        v = '"' + v + '"';
    return v;
}

[[noreturn]] void unable_to_write(const std::string& path)
{
    throw std::runtime_error(
        with_arguments(translated("t_profile_file", "Unable to write to %1"), {path}));
}

} // namespace

t_profile_file::t_profile_file(std::string path) : path_(std::move(path))
{
    std::string text;
    read_regular_file(path_, text); // a file that cannot be read reads as an empty one
    std::string_view rest = text;
    // Left in place, the mark would stand before a '[' on the first line and hide that header; the
    // flag lets update_file put it back.
    if (rest.starts_with(byte_order_mark))
    {
        byte_order_mark_ = true;
        rest.remove_prefix(byte_order_mark.size());
    }
    while (!rest.empty())
    {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Text after the last line feed still becomes a line, while a file ending in a line feed
        // gets no extra empty one.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines_.emplace_back(line);
    }
}

std::optional<std::size_t> t_profile_file::find_section(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (const auto name = section_name(lines_[i]); name && same_name(*name, section))
            return i;
    return std::nullopt;
}

std::size_t t_profile_file::section_end(std::size_t header) const
{
    std::size_t i = header + 1;
    // A header of any name ends the section; the last section runs to lines_.size().
    while (i < lines_.size() && !section_name(lines_[i]))
        ++i;
    return i;
}

std::optional<std::size_t> t_profile_file::find_key(std::size_t header, std::string_view key) const
{
    const std::size_t end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (const auto e = entry_of(lines_[i]); e && same_name(e->key, key))
            return i;
    return std::nullopt;
}

// Keeps a missing entry apart from an empty one: "key=" gives an empty string, so read_string
// returns that and not the default.
std::optional<std::string> t_profile_file::raw_value(std::string_view section,
                                                     std::string_view key) const
{
    const auto header = find_section(section);
    if (!header)
        return std::nullopt;
    const auto line = find_key(*header, key);
    if (!line)
        return std::nullopt;
    // Safe to dereference, since find_key returns only lines that entry_of accepts.
    return std::string(entry_of(lines_[*line])->value);
}

std::string t_profile_file::read_string(std::string_view section, std::string_view key,
                                        const std::string& default_value) const
{
    const auto value = raw_value(section, key);
    if (!value)
        return default_value;
    // Unquoted first, so the enclosing quotes do not count towards the limit.
    return std::string(cut(unquote(*value), max_value_length));
}

std::int32_t t_profile_file::read_integer(std::string_view section, std::string_view key,
                                          std::int32_t default_value) const
{
    const auto value = raw_value(section, key);
    if (!value)
        return default_value;
    return parse_integer(cut(unquote(*value), max_value_length)).value_or(default_value);
}

bool t_profile_file::read_bool(std::string_view section, std::string_view key,
                               bool default_value) const
{
    // Words such as "true" are not integers and therefore give default_value.
    return read_integer(section, key, default_value ? 1 : 0) != 0;
}

std::vector<std::pair<std::string, std::string>>
t_profile_file::entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> found;
    const auto header = find_section(section);
    if (!header)
        return found;
    const std::size_t end = section_end(*header);
    // A repeated key is listed each time it occurs, whereas raw_value finds only its first line.
    for (std::size_t i = *header + 1; i < end; ++i)
        if (const auto e = entry_of(lines_[i]))
            found.emplace_back(std::string(e->key), std::string(unquote(e->value)));
    return found;
}

void t_profile_file::remove_section(std::string_view section)
{
    // Searched again after each erase because the indices shift; every pass removes at least the
    // header, so the loop ends.
    while (const auto header = find_section(section))
        lines_.erase(lines_.begin() + std::ptrdiff_t(*header),
                     lines_.begin() + std::ptrdiff_t(section_end(*header)));
}

void t_profile_file::write_string(std::string_view section, std::string_view key,
                                  std::string_view value)
{
    const std::string text = value_text(value);
    const auto header = find_section(section);
    if (!header)
    {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + text);
        return;
    }
    if (const auto line = find_key(*header, key))
    {
        std::string& l = lines_[*line];
        // Text before the '=' stays, blanks included, and everything after it is replaced: "Name =
        // old" becomes "Name =new".
        l = l.substr(0, entry_of(l)->equals) + "=" + text; // keeps the key as the file spells it
        return;
    }
    // Starts at the header so that a section without entries gets its first one directly below.
    // Otherwise the new line follows the last entry, ahead of trailing blank lines or comments:
    // with entries at 5 and 6 and a blank at 7, it is inserted at 7.
    std::size_t after = *header;
    const std::size_t end = section_end(*header);
    for (std::size_t i = *header + 1; i < end; ++i)
        if (entry_of(lines_[i]))
            after = i;
    lines_.insert(lines_.begin() + std::ptrdiff_t(after + 1), std::string(key) + "=" + text);
}

void t_profile_file::write_integer(std::string_view section, std::string_view key,
                                   std::int32_t value)
{
    write_string(section, key, std::to_string(value));
}

void t_profile_file::write_bool(std::string_view section, std::string_view key, bool value)
{
    write_string(section, key, value ? "1" : "0");
}

void t_profile_file::update_file() const
{
    std::string content;
    if (byte_order_mark_)
        content += byte_order_mark;
    // Every line gets CR LF, including a last line that had no line end and lines read with a
    // plain line feed.
    for (const auto& line : lines_)
    {
        content += line;
        content += "\r\n";
    }

    // An empty result means success. lines_ is not touched, so the edits are still held after a
    // failure and the call can be repeated.
    if (!replace_file(path_, content).empty())
        unable_to_write(path_);
}
