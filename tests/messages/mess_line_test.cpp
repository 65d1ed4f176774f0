#include "messages/mess_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

// A line end inside a text becomes a space wherever it stands, so that the line stays one line:
// at the start, on either side of an eight-byte step of the search, at the end, several in a row.
TEST(mess_line, line_ends_inside_a_text_are_written_as_spaces)
{
    const struct
    {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain text of more than eight bytes", "plain text of more than eight bytes"},
        {"\rstarts", " starts"},
        {"1234567\n89abcdef\r\nghi", "1234567 89abcdef  ghi"},
        {"12345678\r9abcdefg\nhij\n", "12345678 9abcdefg hij "},
        {"\n\n\n\n\n\n\n\n\n\n", "          "},
        {"ä\r\nß", "ä  ß"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        std::string out = "before";
        append_mess_line(out, t_mess_key{2031, 3, 23, 9, 45}, c.text);
        EXPECT_EQ(out, "before  2031   3  23   9  45 " + c.written + "\r\n");
    }
}

// The key fields are those of printf's "%6d%4d%4d%4d%4d" for every number, in each field: the
// ones written from a table of four-character fields (-1 to 9999) and those around its ends,
// which widen their field or take the general way.
TEST(mess_line, key_fields_are_right_aligned_in_their_widths_for_every_number)
{
    const std::int32_t values[] = {INT32_MIN, -1000000, -10000, -9999,   -1000,    -999, -100,
                                   -10,       -2,       -1,     0,       1,        9,    10,
                                   99,        100,      999,    1000,    2026,     9999, 10000,
                                   99999,     100000,   999999, 1000000, INT32_MAX};
    for (int field = 0; field < 5; ++field)
        for (const std::int32_t value : values)
        {
            t_mess_key key{2031, 3, 23, 9, 45};
            std::int32_t* const fields[] = {&key.yr, &key.mth, &key.day, &key.hr, &key.qtr_hr};
            *fields[field] = value;
            char expected[64];
            const int length = std::snprintf(expected, sizeof expected, "%6d%4d%4d%4d%4d", key.yr,
                                             key.mth, key.day, key.hr, key.qtr_hr);
            char written[max_key_fields_length];
            EXPECT_EQ(std::string(written, write_key_fields(written, key)),
                      std::string(expected, std::size_t(length)))
                << "field " << field << " = " << value;
            std::string line;
            append_mess_line(line, key, "text");
            char direct[max_mess_line_length(4)];
            EXPECT_EQ(std::string(direct, write_mess_line(direct, key, "text")), line);
        }
}

// A line as the program writes it is read exactly when the general rule reads it and writing
// its key back gives its first 22 characters unchanged. Each field in turn takes every
// four-character mix of spaces, signs, digits and other characters; the year also its two
// leading characters.
TEST(mess_line, written_lines_are_those_whose_key_writes_back_unchanged)
{
    const char alphabet[] = {' ', '-', '+', '0', '1', '7', '9', 'x', '\t'};
    const std::string usual = "  2031   3  23   9  45";
    const std::string leads[] = {"  ", " 1", "-1", "12", "\t "};
    std::size_t read = 0;
    const auto check = [&](const std::string& fields)
    {
        for (const std::string tail : {"", " text", "\ttext", "x"})
        {
            const std::string line = fields + tail;
            t_mess_key key{}, general_key{};
            std::string_view rest, general_rest;
            char written[max_key_fields_length];
            const bool expected =
                parse_mess_line(line, general_key, general_rest) &&
                (tail.empty() || tail[0] == ' ' || tail[0] == '\t') &&
                std::string_view(written, write_key_fields(written, general_key)) ==
                    std::string_view(line).substr(0, 22);
            ASSERT_EQ(parse_written_mess_line(line, key, rest), expected) << "\"" << line << "\"";
            if (!expected)
                continue;
            ++read;
            EXPECT_EQ(key, general_key) << line;
            EXPECT_EQ(rest, general_rest) << line;
        }
    };
    for (std::size_t field = 0; field < 5; ++field)
        for (const char a : alphabet)
            for (const char b : alphabet)
                for (const char c : alphabet)
                    for (const char d : alphabet)
                    {
                        std::string fields = usual;
                        const std::size_t at = 2 + 4 * field;
                        fields[at] = a, fields[at + 1] = b, fields[at + 2] = c, fields[at + 3] = d;
                        check(fields);
                        if (field == 0)
                            for (const std::string& lead : leads)
                                check(lead + fields.substr(2));
                    }
    EXPECT_GT(read, 1000u); // the table holds many written lines, not only odd ones
}

// The end of a line and whether its bytes are ASCII, against a byte-by-byte reading: the line
// end and a byte above 0x7F at every place, on either side of each sixteen-byte step.
TEST(mess_line, scan_line_finds_the_line_end_and_any_byte_beyond_ascii)
{
    for (std::size_t length = 0; length <= 40; ++length)
        for (const char stop : {'\n', '\r', '\0'})
            for (std::size_t stop_at = 0; stop_at <= length; ++stop_at)
                for (std::size_t high_at = 0; high_at <= length; ++high_at)
                {
                    std::string data(length, 'a');
                    if (high_at < length)
                        data[high_at] = '\xC3';
                    if (stop != '\0' && stop_at < length)
                        data[stop_at] = stop;
                    std::size_t expected_end = 0;
                    bool expected_ascii = true;
                    for (; expected_end < length && data[expected_end] != '\n' &&
                           data[expected_end] != '\r';
                         ++expected_end)
                        expected_ascii = expected_ascii && (data[expected_end] & 0x80) == 0;
                    bool ascii = false;
                    const char* end = scan_line(data.data(), data.data() + data.size(), ascii);
                    ASSERT_EQ(std::size_t(end - data.data()), expected_end) << data;
                    ASSERT_EQ(ascii, expected_ascii) << data;
                }
}
