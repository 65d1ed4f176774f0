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
