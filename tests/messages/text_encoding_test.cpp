// Reading a data file line as UTF-8: valid UTF-8 as it is, an old Windows-1252 line byte by
// byte as before, and a line that mixes the two with its UTF-8 kept and only the bytes that
// are not UTF-8 read as Windows-1252.
#include "messages/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct encoding_case
{
    const char* name;
    std::string bytes;
    std::string utf8;
};

class text_encoding : public testing::TestWithParam<encoding_case>
{
};

TEST_P(text_encoding, keeps_valid_utf8_and_reads_each_other_byte_as_windows_1252)
{
    EXPECT_EQ(to_utf8(GetParam().bytes), GetParam().utf8);
    EXPECT_TRUE(is_valid_utf8(to_utf8(GetParam().bytes)));
}

// 日本語 is E6 97 A5 E6 9C AC E8 AA 9E; é is E9 in Windows-1252 and C3 A9 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    lines, text_encoding,
    testing::Values(
        encoding_case{"ascii", "plain text", "plain text"},
        encoding_case{"utf8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xC3\xA9",
                      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xC3\xA9"},
        encoding_case{"windows_1252", "Caf\xE9 \x80 5 \x93quoted\x94",
                      "Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        encoding_case{"mixed", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xE9",
                      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xC3\xA9"},
        encoding_case{"mixed_invalid_first", "\xE9t\xE9 \xE2\x82\xAC",
                      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
        // A sequence cut short: each of its bytes is a character of its own.
        encoding_case{"cut_short", "\xE6\x97 \xC3\xA9", "\xC3\xA6\xE2\x80\x94 \xC3\xA9"},
        encoding_case{"cut_at_the_end", "\xC3\xA9\xE6\x97", "\xC3\xA9\xC3\xA6\xE2\x80\x94"},
        // Forms that look like UTF-8 but are not: overlong, surrogate, above U+10FFFF.
        encoding_case{"overlong", "\xC0\xAF \xC3\xA9", "\xC3\x80\xC2\xAF \xC3\xA9"},
        encoding_case{"surrogate", "\xED\xA0\x80\xC3\xA9", "\xC3\xAD\xC2\xA0\xE2\x82\xAC\xC3\xA9"},
        encoding_case{"above_the_last_code_point", "\xF4\x90\x80\x80\xC3\xA9",
                      "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC\xC3\xA9"},
        encoding_case{"undefined_bytes", "\x81\x8D\x8F\x90\x9D\xC3\xA9",
                      "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// The longest start of text that holds only whole, well-formed sequences.
std::size_t longest_valid_start(std::string_view text)
{
    std::size_t longest = 0;
    for (std::size_t k = 0; k <= text.size(); ++k)
        if (is_valid_utf8(text.substr(0, k)))
            longest = k;
    return longest;
}

// Each sequence, valid or not, at every place around the eight-byte steps of the ASCII runs.
TEST(text_encoding, well_formed_length_stops_at_the_first_sequence_that_is_not_utf8)
{
    const std::string sequences[] = {
        "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xC3", "\xE6\x97",
        "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE9", "\xC3\xA9\xE9",
        "\x80",     "\xDF\xBF"};
    for (const std::string& sequence : sequences)
        for (std::size_t before = 0; before <= 19; ++before)
            for (const std::size_t after : {std::size_t(0), std::size_t(1), std::size_t(9)})
            {
                const std::string text =
                    std::string(before, 'a') + sequence + std::string(after, 'b');
                EXPECT_EQ(well_formed_length(text), longest_valid_start(text))
                    << before << " bytes before, " << after << " after";
            }
    // Inside a text of two-byte sequences, which is checked sixteen bytes at a time: at every
    // place, between a sequence's bytes too.
    std::string latin;
    for (int i = 0; i < 14; ++i)
        latin += i % 3 == 0 ? "a\xC3\xA9" : "\xC3\xBC";
    for (const std::string& sequence : sequences)
        for (std::size_t at = 0; at <= latin.size(); ++at)
        {
            const std::string text = latin.substr(0, at) + sequence + latin.substr(at);
            EXPECT_EQ(well_formed_length(text), longest_valid_start(text)) << "at " << at;
        }
    EXPECT_EQ(well_formed_length(latin), latin.size());
}
} // namespace
