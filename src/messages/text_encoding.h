// The two encodings a data file line may come in: UTF-8, which the program writes, and the
// Windows-1252 code page of files written on older systems, or a mixture of the two in one
// line (a UTF-8 file edited with a Windows-1252 editor).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool is_valid_utf8(std::string_view text);

// Reads every byte as a Windows-1252 character and returns the text in UTF-8. The five bytes
// the code page leaves undefined become the C1 control characters of the same value.
std::string cp1252_to_utf8(std::string_view text);

// The text as UTF-8: unchanged when it already is; otherwise every well-formed UTF-8 sequence
// stays as it is and each byte that begins none is read as a Windows-1252 character. A text
// without any multi-byte sequence (an old Windows-1252 line) is thus read wholly as
// Windows-1252.
std::string to_utf8(std::string_view text);

// to_utf8(text) appended to out.
void append_utf8(std::string& out, std::string_view text);

// How many bytes at the start of text are well-formed UTF-8 (as is_valid_utf8 reads it).
std::size_t well_formed_length(std::string_view text);

// to_utf8(text) appended to a vector of chars.
template <typename t_chars> void append_utf8_to(t_chars& out, std::string_view text)
{
    if (well_formed_length(text) == text.size())
    {
        const std::size_t at = out.size();
        out.resize(at + text.size());
        std::copy(text.begin(), text.end(), out.begin() + std::ptrdiff_t(at));
    }
    else
    {
        const std::string converted = to_utf8(text);
        out.insert(out.end(), converted.begin(), converted.end());
    }
}
