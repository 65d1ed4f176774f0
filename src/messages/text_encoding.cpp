// UTF-8 checking and the conversion of Windows-1252 bytes to UTF-8.
#include "messages/text_encoding.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Code points of the bytes 0x80..0x9F in Windows-1252; the rest of the page equals Latin-1.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Skips the leading run of plain ASCII eight bytes at a time.
std::size_t ascii_prefix(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (const std::uint64_t high = word & 0x8080808080808080U; high != 0)
        {
            if constexpr (std::endian::native == std::endian::little)
                return i + std::size_t(std::countr_zero(high)) / 8; // the first byte above 0x7F
            break;
        }
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0 when none does.
std::size_t sequence_length(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        length = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    }
    else
        return 0;
    if (text.size() - i < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!is_continuation(static_cast<unsigned char>(text[i + k])))
            return 0;
    return length;
}

void append_cp1252(std::string& out, unsigned char c)
{
    const char32_t code = c >= 0x80 && c <= 0x9F ? cp1252_high[c - 0x80] : c;
    if (code < 0x80)
        out += char(code);
    else if (code < 0x800)
    {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
    else
    {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}
} // namespace

bool is_valid_utf8(std::string_view text)
{
    std::size_t i = ascii_prefix(text);
    while (i < text.size())
    {
        const std::size_t length = sequence_length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string cp1252_to_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char byte : text)
        append_cp1252(out, static_cast<unsigned char>(byte));
    return out;
}

std::string to_utf8(std::string_view text)
{
    std::string out;
    append_utf8(out, text);
    return out;
}

#if defined(__SSE2__)
namespace
{
// From i, sixteen bytes at a time, while they hold ASCII and sequences of two bytes only (the
// letters of most European languages); returns where that stops, always at the start of a
// sequence, for the byte-wise check to go on from.
std::size_t skip_two_byte_text(const unsigned char* bytes, std::size_t size, std::size_t i)
{
    const __m128i below_lead = _mm_set1_epi8(char(0xC1)), after_lead = _mm_set1_epi8(char(0xE0));
    const __m128i after_continuation = _mm_set1_epi8(char(0xC0));
    unsigned carried = 0; // the last block ended with a lead byte
    for (; i + 16 <= size; i += 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // As signed bytes: 0xC2..0xDF lie between 0xC1 and 0xE0, 0x80..0xBF below 0xC0.
        const auto leads = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(block, below_lead), _mm_cmplt_epi8(block, after_lead))));
        const auto continuations =
            unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(block, after_continuation)));
        const auto high = unsigned(_mm_movemask_epi8(block));
        if ((leads | continuations) != high || continuations != ((leads << 1 | carried) & 0xFFFFU))
            break;
        carried = leads >> 15;
    }
    return i - carried; // back to the lead byte of a sequence the blocks cut
}
} // namespace
#endif

std::size_t well_formed_length(std::string_view text)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    i = skip_two_byte_text(bytes, size, i);
#endif
    while (i < size)
    {
        i += ascii_prefix(text.substr(i));
        if (i == size)
            break;
        // The sequences of two bytes (Latin letters with marks) are the most common by far.
        if (bytes[i] >= 0xC2 && bytes[i] <= 0xDF && i + 1 < size && is_continuation(bytes[i + 1]))
        {
            i += 2;
            continue;
        }
        const std::size_t length = sequence_length(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return i;
}

void append_utf8(std::string& out, std::string_view text)
{
    std::size_t i = well_formed_length(text);
    out.append(text.substr(0, i));
    // Valid sequences stay as they are; each byte that begins none is a Windows-1252 one.
    while (i < text.size())
    {
        const std::size_t length = sequence_length(text, i);
        if (length == 0)
        {
            append_cp1252(out, static_cast<unsigned char>(text[i]));
            ++i;
        }
        else
        {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}
