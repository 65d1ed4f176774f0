#include "messages/mess_line.h"

#include <gtest/gtest.h>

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
