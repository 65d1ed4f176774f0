// Writing and reading the key fields of a data file line, by hand for speed: a start-up reads
// and a close writes every line of the file.
#include "messages/mess_line.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
char* write_right_aligned(char* out, std::int32_t value, std::size_t width)
{
    char digits[11];
    char* first = digits + sizeof digits;
    std::uint32_t magnitude = value < 0 ? 0U - std::uint32_t(value) : std::uint32_t(value);
    do
    {
        *--first = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = '-';
    const auto length = std::size_t(digits + sizeof digits - first);
    for (std::size_t pad = length; pad < width; ++pad)
        *out++ = ' ';
    std::memcpy(out, first, length);
    return out + length;
}

// The numbers -1 to 9999 right-aligned in four characters: every component of a key that a data
// file holds, but for years of five digits or more.
constexpr std::int32_t least_in_table = -1, most_in_table = 9999;
using t_field_text = std::array<char, 4>;

constexpr std::array<t_field_text, most_in_table - least_in_table + 1> make_field_texts()
{
    std::array<t_field_text, most_in_table - least_in_table + 1> texts{};
    for (std::int32_t value = least_in_table; value <= most_in_table; ++value)
    {
        t_field_text& text = texts[std::size_t(value - least_in_table)];
        text.fill(' ');
        std::uint32_t magnitude = std::uint32_t(value < 0 ? -value : value);
        std::size_t at = text.size();
        do
        {
            text[--at] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            text[--at] = '-';
    }
    return texts;
}

constexpr auto field_texts = make_field_texts();

bool in_table(std::int32_t value)
{
    // In unsigned arithmetic, so that the extreme values wrap instead of overflowing.
    return std::uint32_t(value) - std::uint32_t(least_in_table) <=
           std::uint32_t(most_in_table - least_in_table);
}

const char* field_text(std::int32_t value)
{
    return field_texts[std::size_t(value - least_in_table)].data();
}

bool is_gap(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal integer with an optional sign that fits in 32 bits, starting at p.
bool parse_int(const char*& p, const char* end, std::int32_t& value)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    const char* const first_digit = p;
    std::int64_t magnitude = 0;
    while (p < end && unsigned(*p - '0') < 10)
    {
        magnitude = magnitude * 10 + (*p++ - '0');
        if (magnitude > std::int64_t(1) << 31)
            return false;
    }
    if (p == first_digit)
        return false;
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > INT32_MAX)
        return false;
    value = std::int32_t(signed_value);
    return true;
}

} // namespace

const char* scan_line(const char* p, const char* end, bool& ascii)
{
    unsigned high = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a mask of the line ends among them and one of their high bits.
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto stops = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        const auto highs = unsigned(_mm_movemask_epi8(bytes));
        if (stops != 0)
        {
            const int at = std::countr_zero(stops);
            ascii = (high | (highs & ((1U << at) - 1))) == 0;
            return p + at;
        }
        high |= highs;
    }
#endif
    for (; p < end && *p != '\n' && *p != '\r'; ++p)
        high |= static_cast<unsigned char>(*p) >> 7;
    ascii = high == 0;
    return p;
}

namespace
{
// The first CR or LF in [p, end), or end.
const char* find_line_end(const char* p, const char* end)
{
    bool ascii = false;
    return scan_line(p, end, ascii);
}
} // namespace

std::size_t write_key_fields(char* out, const t_mess_key& key)
{
    if (in_table(key.yr) && in_table(key.mth) && in_table(key.day) && in_table(key.hr) &&
        in_table(key.qtr_hr))
    {
        std::memcpy(out, "  ", 2);
        std::memcpy(out + 2, field_text(key.yr), 4);
        std::memcpy(out + 6, field_text(key.mth), 4);
        std::memcpy(out + 10, field_text(key.day), 4);
        std::memcpy(out + 14, field_text(key.hr), 4);
        std::memcpy(out + 18, field_text(key.qtr_hr), 4);
        return 22;
    }
    char* p = write_right_aligned(out, key.yr, 6);
    p = write_right_aligned(p, key.mth, 4);
    p = write_right_aligned(p, key.day, 4);
    p = write_right_aligned(p, key.hr, 4);
    p = write_right_aligned(p, key.qtr_hr, 4);
    return std::size_t(p - out);
}

void append_mess_line(std::string& out, const t_mess_key& key, std::string_view text)
{
    append_key_fields(out, key);
    out += ' ';
    const std::size_t text_start = out.size();
    out.append(text);
    // One pass over the text eight bytes at a time; a line end in a text is rare.
    const char* const end = text.data() + text.size();
    for (const char* p = find_line_end(text.data(), end); p != end; p = find_line_end(p + 1, end))
        out[text_start + std::size_t(p - text.data())] = ' ';
    out += "\r\n";
}

char* write_mess_line(char* out, const t_mess_key& key, std::string_view text,
                      bool may_hold_line_ends)
{
    char* p = out + write_key_fields(out, key);
    *p++ = ' ';
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    if (may_hold_line_ends)
    {
        // Searched where it came from, not in the bytes just written, whose reading back would
        // wait on the writes.
        const char* const end = text.data() + text.size();
        for (const char* at = find_line_end(text.data(), end); at != end;
             at = find_line_end(at + 1, end))
            p[at - text.data()] = ' ';
    }
    p += text.size();
    std::memcpy(p, "\r\n", 2);
    return p + 2;
}

bool parse_mess_line(std::string_view line, t_mess_key& key, std::string_view& rest)
{
    std::int32_t* const fields[] = {&key.yr, &key.mth, &key.day, &key.hr, &key.qtr_hr};
    const char* p = line.data();
    const char* const end = p + line.size();
    for (std::int32_t* field : fields)
    {
        while (p < end && is_gap(*p))
            ++p;
        if (!parse_int(p, end, *field))
            return false;
        if (p < end && !is_gap(*p))
            return false;
    }
    rest = std::string_view(p, std::size_t(end - p));
    return true;
}

namespace
{
// Byte masks of a four-character field, its first character in the lowest byte: the high bit of
// each byte that is zero in x, exactly (no borrow reaches the next byte).
std::uint32_t zero_bytes(std::uint32_t x)
{
    return ~(((x & 0x7F7F7F7FU) + 0x7F7F7F7FU) | x) & 0x80808080U;
}

// One field of four characters as this program writes it: spaces, maybe a minus, then digits to
// its end, without leading zeros and never "-0"; with leading_space, its first character must be
// a space. The same rule as the loop of parse_written_mess_line, four characters at once.
bool read_written_field(const char* at, bool leading_space, std::int32_t& value)
{
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    if constexpr (std::endian::native != std::endian::little)
        word = __builtin_bswap32(word);
    const std::uint32_t spaces = zero_bytes(word ^ 0x20202020U);
    const std::uint32_t not_spaces = ~spaces & 0x80808080U;
    if (not_spaces == 0 || (leading_space && (spaces & 0x80U) == 0))
        return false;
    auto first = unsigned(std::countr_zero(not_spaces)) / 8; // leading spaces
    const bool negative = (zero_bytes(word ^ 0x2D2D2D2DU) >> (8 * first + 7) & 1U) != 0;
    first += negative ? 1 : 0;
    if (first == 4)
        return false;
    const std::uint32_t offsets = word ^ 0x30303030U; // a digit's value in a digit's byte
    const std::uint32_t digits = ~(((offsets & 0x7F7F7F7FU) + 0x76767676U) | offsets) & 0x80808080U;
    const std::uint32_t wanted = 0x80808080U << (8 * first);
    if ((digits & wanted) != wanted)
        return false;
    if ((offsets >> (8 * first) & 0xFFU) == 0 && (negative || first < 3))
        return false;
    std::uint32_t v = offsets & (0xFFFFFFFFU << (8 * first));
    v = (v * 10 + (v >> 8)) & 0x00FF00FFU;
    v = (v * 100 + (v >> 16)) & 0xFFFFU;
    value = negative ? -std::int32_t(v) : std::int32_t(v);
    return true;
}

#if defined(__SSE2__)
// For a field of four characters that must start with a space, from the masks of its spaces,
// minus signs and digits (a bit a character, the first lowest): 0 when it is not a number as
// written, else 0x80 | negative << 2 | the place of its first digit.
constexpr std::array<std::uint8_t, 4096> make_field_shapes()
{
    std::array<std::uint8_t, 4096> shapes{};
    for (unsigned spaces = 0; spaces < 16; ++spaces)
        for (unsigned minuses = 0; minuses < 16; ++minuses)
            for (unsigned digits = 0; digits < 16; ++digits)
            {
                if ((spaces & 1U) == 0)
                    continue;
                unsigned leading = 0;
                while (leading < 4 && (spaces >> leading & 1U) != 0)
                    ++leading;
                if (leading == 4)
                    continue;
                const unsigned negative = minuses >> leading & 1U;
                const unsigned first = leading + negative;
                if (first == 4 || digits >> first != 15U >> first)
                    continue;
                shapes[spaces | minuses << 4 | digits << 8] =
                    std::uint8_t(0x80 | negative << 2 | first);
            }
    return shapes;
}

constexpr auto field_shapes = make_field_shapes();

// The four fields of four characters that follow the year (the month to the quarter hour), at
// once: as read_written_field reads each with leading_space.
bool read_four_written_fields(const char* at, t_mess_key& key)
{
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i offsets = _mm_sub_epi8(text, _mm_set1_epi8('0'));
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offsets, nine), offsets);
    const auto spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8(' '))));
    const auto minuses = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('-'))));
    const auto digits = unsigned(_mm_movemask_epi8(digit));
    // Each field's value from its digits, the characters before them counted as 0: pairs of
    // digits first, then the two pairs of each field.
    const __m128i values = _mm_and_si128(offsets, digit);
    const __m128i low = _mm_and_si128(values, _mm_set1_epi16(0xFF));
    const __m128i pairs =
        _mm_add_epi16(_mm_mullo_epi16(low, _mm_set1_epi16(10)), _mm_srli_epi16(values, 8));
    const __m128i numbers = _mm_madd_epi16(pairs, _mm_set1_epi32(100 | 1 << 16));
    alignas(16) std::int32_t number[4];
    alignas(16) std::uint8_t offset[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(number), numbers);
    _mm_store_si128(reinterpret_cast<__m128i*>(offset), offsets);
    std::int32_t* const fields[] = {&key.mth, &key.day, &key.hr, &key.qtr_hr};
    for (unsigned f = 0; f < 4; ++f)
    {
        const unsigned shape =
            field_shapes[(spaces >> 4 * f & 15U) | (minuses >> 4 * f & 15U) << 4 |
                         (digits >> 4 * f & 15U) << 8];
        if (shape == 0)
            return false;
        const unsigned first = shape & 3U;
        const bool negative = (shape & 4U) != 0;
        // No leading zeros and never "-0".
        if (offset[4 * f + first] == 0 && (negative || first < 3))
            return false;
        *fields[f] = negative ? -number[f] : number[f];
    }
    return true;
}
#endif
} // namespace

bool parse_written_mess_line(std::string_view line, t_mess_key& key, std::string_view& rest)
{
    static constexpr std::size_t field_ends[] = {6, 10, 14, 18, 22};
    constexpr std::size_t fields_length = 22;
    if (line.size() < fields_length || (line.size() > fields_length && !is_gap(line[22])))
        return false;
    // The usual line, a year of at most four characters: every field four characters wide.
    if (line[0] == ' ' && line[1] == ' ')
    {
        const char* const p = line.data();
#if defined(__SSE2__)
        if (!read_written_field(p + 2, false, key.yr) || !read_four_written_fields(p + 6, key))
            return false;
#else
        if (!read_written_field(p + 2, false, key.yr) ||
            !read_written_field(p + 6, true, key.mth) ||
            !read_written_field(p + 10, true, key.day) ||
            !read_written_field(p + 14, true, key.hr) ||
            !read_written_field(p + 18, true, key.qtr_hr))
            return false;
#endif
        rest = line.substr(fields_length);
        return true;
    }
    std::int32_t* const fields[] = {&key.yr, &key.mth, &key.day, &key.hr, &key.qtr_hr};
    std::size_t p = 0;
    for (std::size_t f = 0; f < 5; ++f)
    {
        const std::size_t end = field_ends[f];
        if (f > 0 && line[p] != ' ')
            return false; // the numbers must stand apart, as the general rule reads them
        while (p < end && line[p] == ' ')
            ++p;
        const bool negative = p < end && line[p] == '-';
        if (negative)
            ++p;
        // Digits up to the field's end, without leading zeros and never "-0". At most six
        // digits, so no overflow.
        if (p == end || (line[p] == '0' && (negative || p + 1 < end)))
            return false;
        std::int32_t value = 0;
        for (; p < end; ++p)
        {
            const unsigned digit = unsigned(line[p] - '0');
            if (digit > 9)
                return false;
            value = value * 10 + std::int32_t(digit);
        }
        *fields[f] = negative ? -value : value;
    }
    rest = line.substr(fields_length);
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
    const char* const end = data.data() + data.size();
    const char* const line_end = find_line_end(start, end);
    line = std::string_view(start, std::size_t(line_end - start));
    pos += line.size();
    if (line_end != end)
        pos += *line_end == '\r' && line_end + 1 != end && line_end[1] == '\n' ? 2 : 1;
    return true;
}
