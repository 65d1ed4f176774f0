// Entering and removing messages, the default date-time text and the log line.
#include "messages/mess_entry.h"

#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

namespace
{
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // Without an hour the moment is midnight exactly, which the text tests below use for a date
    // without a time.
    return encode_date(year, month, day) + encode_time(hour, minute, second);
}

t_mess_key centre_at(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                     std::int32_t qtr_hr)
{
    return t_mess_key{yr, mth, day, hr, qtr_hr};
}

TEST(message_entry, empty_text_removes_the_block_own_messages_only)
{
    t_mess_list list;
    const auto day = centre_at(2030, 3, 23, -1, -1);
    enter_mess_text(list, day, "first");
    enter_mess_text(list, centre_at(2030, 3, 23, 9, -1), "hour");
    enter_mess_text(list, day, "first"); // the same text twice gives two records
    ASSERT_EQ(list.count(), 3u);

    // Both records of the day go at once, while the hour's record, which has a key of its own,
    // stays.
    enter_mess_text(list, day, "");
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list[0].mess, "hour");
    bool below = false;
    // The text starts out filled to show that find_mess empties it when the block has no message
    // of its own.
    std::string mess = "stale";
    list.find_mess(2030, 3, 23, -1, -1, below, mess);
    EXPECT_EQ(mess, "");
    EXPECT_TRUE(below) << "the hour message still lies inside the day";

    enter_mess_text(list, centre_at(2030, 4, -1, -1, -1), ""); // nothing there: no change
    EXPECT_EQ(list.count(), 1u);
}

TEST(message_entry, line_breaks_in_an_entered_text_become_spaces)
{
    t_mess_list list;
    // Each character is replaced singly, so "\r\n" gives two spaces and the text keeps its length.
    enter_mess_text(list, centre_at(2030, 3, 23, 9, 45), "one\r\ntwo\nthree\rfour");
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list[0].mess, "one  two three four");
    EXPECT_EQ(list[0].qtr_hr, 45);
}

TEST(message_entry, default_date_time_text_follows_the_locale_formats)
{
    // At exactly midnight the time is left out, but one second later it is written. AP or ap
    // switches to the twelve-hour clock and sets the case of the mark, so 0:30 reads 12:30 AM.
    // Quoted letters are copied as they stand.
    const struct
    {
        const char* date_format;
        const char* time_format;
        t_date_time moment;
        const char* text;
    } cases[] = {
        {"dd/MM/yyyy", "HH:mm:ss", at(1997, 3, 5, 9, 5, 7), "05/03/1997 09:05:07"},
        {"dd/MM/yyyy", "HH:mm:ss", at(1997, 3, 5), "05/03/1997"},
        {"dd/MM/yyyy", "HH:mm:ss", at(1997, 3, 5, 0, 0, 1), "05/03/1997 00:00:01"},
        {"M/d/yy", "h:mm:ss AP", at(2005, 11, 23, 21, 5, 0), "11/23/05 9:05:00 PM"},
        {"M/d/yy", "h:mm:ss AP", at(2005, 11, 23, 0, 30, 0), "11/23/05 12:30:00 AM"},
        {"d.M.yyyy", "H:mm", at(2005, 1, 2, 7, 8, 0), "2.1.2005 7:08"},
        {"yyyy-MM-dd", "hh:mm ap", at(2005, 1, 2, 13, 8, 0), "2005-01-02 01:08 pm"},
        {"ddd d MMM yyyy", "hh 'h' mm", at(2005, 1, 2, 13, 8, 0), "Sun 2 Jan 2005 13 h 08"},
    };
    for (const auto& c : cases)
    {
        t_locale_info locale;
        locale.short_date_format = c.date_format;
        locale.long_time_format = c.time_format;
        EXPECT_EQ(default_date_time_text(c.moment, locale), c.text);
    }
}

TEST(message_entry, log_line_fields)
{
    const t_locale_info locale; // dd/MM/yyyy HH:mm:ss
    // After two spaces and the moment come the year, right-aligned in six characters, and the
    // other key fields in four each, then two spaces and the text.
    EXPECT_EQ(format_log_line(at(1997, 3, 20, 14, 30, 5), locale, centre_at(1997, 3, 23, -1, -1),
                              "Dentist"),
              "  20/03/1997 14:30:05  1997   3  23  -1  -1  Dentist");
    EXPECT_EQ(format_log_line(at(1997, 3, 20), locale, centre_at(1997, 3, 23, 9, 45), ""),
              "  20/03/1997  1997   3  23   9  45  ");
    // A year of eight digits outgrows its six characters and is written in full, right up against
    // the date. The line break in the text becomes a space, so the entry stays on one line.
    EXPECT_EQ(format_log_line(at(1997, 3, 20), locale, centre_at(12345678, 3, 23, 9, 45), "a\nb"),
              "  20/03/199712345678   3  23   9  45  a b");
}

TEST(message_entry, log_lines_are_appended_with_crlf)
{
    t_temp_folder folder;
    const std::string log = folder.file("horavex.log");
    append_log_line(log, "first");
    append_log_line(log, "second");
    EXPECT_EQ(read_bytes(log), "first\r\nsecond\r\n");
}

TEST(message_entry, log_write_failures_raise_with_the_file_name)
{
    t_temp_folder folder;
    write_bytes(folder.file("plain"), "x");
    // The first path cannot be opened, because a plain file stands where a folder is needed. On
    // Linux /dev/full does open but refuses the data as if the disk were full, so a check of the
    // opening alone would miss it.
    for (const std::string& path :
         {folder.file("plain") + "/horavex.log", std::string("/dev/full")})
    {
        try
        {
            append_log_line(path, "line");
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next path.
            ADD_FAILURE() << "no error for " << path;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}
} // namespace
