// The data file: its line format byte for byte, the backup, expiry, lines that hold no
// message, encodings, and what happens when the file cannot be read or written.
#include "messages/t_mess_file.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "platform/t_recording_file_system.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{
// Adds a time of day to a date, so an omitted hour and minute mean midnight: at(1997, 3, 30) is
// the first instant of 30 March. The expiry cases need that exact edge.
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

// The clock handed to most loads, so results do not depend on the day the tests run. With an
// expiry of 7 days the limit is noon on 13 March 1997: lines dated 1996 expire, and lines dated
// 2030 stay.
const t_date_time march_1997 = at(1997, 3, 20, 12);

// Each record as "yr mth day hr qtr_hr|text".
std::vector<std::string> records_of(const t_mess_list& list)
{
    // The records come out in the store's own order, so comparing this vector checks the order of
    // the messages as well as their contents. An unset field shows up as -1.
    std::vector<std::string> out;
    for (const auto& i : list.items())
        out.push_back(std::to_string(i.yr) + " " + std::to_string(i.mth) + " " +
                      std::to_string(i.day) + " " + std::to_string(i.hr) + " " +
                      std::to_string(i.qtr_hr) + "|" + std::string(i.mess));
    return out;
}

// Adds the items in the order given, which is the order the expected file contents in these tests
// rely on.
t_mess_list store_of(const std::vector<t_list_itm>& items)
{
    t_mess_list list;
    for (const auto& i : items)
        list.add(i);
    return list;
}

class mess_file : public testing::Test
{
protected:
    // Members are built in the order they are declared: the folder must exist before the two paths
    // are made from it, and both paths before the file object below uses them. Destruction runs
    // the other way, so the folder goes last.
    t_temp_folder folder;
    std::string data = folder.file("horavex.dat");
    std::string backup = folder.file("horavex.bak");
    // Built without a file system argument. Tests that need a refused operation build their own
    // object with a recording file system as third argument.
    t_mess_file file{data, backup};
};

TEST_F(mess_file, writes_each_record_in_fixed_widths_with_crlf)
{
    // The year takes six columns and the other four numbers four each, right-aligned, then one
    // space and the text. An empty text still leaves that space before the line end. In the last
    // row 1234567, -1000 and 12345 fill or overrun their columns and so run together without a
    // gap.
    const struct
    {
        t_list_itm item;
        std::string line;
    } cases[] = {
        {{"Dentist", 1997, 3, 23, -1, -1}, "  1997   3  23  -1  -1 Dentist\r\n"},
        {{"New year", 1998, -1, -1, -1, -1}, "  1998  -1  -1  -1  -1 New year\r\n"},
        {{"Call", 1997, 12, 5, 9, 45}, "  1997  12   5   9  45 Call\r\n"},
        {{"", 1997, 3, 23, 0, 0}, "  1997   3  23   0   0 \r\n"},
        // Numbers too long for their fields widen the line.
        {{"wide", 1234567, -1000, 12345, -1, 7}, "1234567-100012345  -1   7 wide\r\n"},
    };
    t_mess_list list;
    std::string expected;
    // Grows the store and the expected bytes side by side, so a single save checks each line and
    // also that the lines follow the order of adding.
    for (const auto& c : cases)
    {
        list.add(c.item);
        expected += c.line;
    }
    file.save(list);
    EXPECT_EQ(read_bytes(data), expected);
}

TEST_F(mess_file, texts_keep_their_leading_spaces_and_lose_line_breaks)
{
    // CR and LF each become one space, so "a\r\nb\nc" is written with two spaces after a and one
    // after b. The text's own leading spaces follow the separator space, which makes three in the
    // file. Loading takes off one of them and gives back the original two.
    file.save(
        store_of({{"  two spaces", 1997, 3, 23, -1, -1}, {"a\r\nb\nc", 1997, 3, 24, -1, -1}}));
    EXPECT_EQ(read_bytes(data), "  1997   3  23  -1  -1   two spaces\r\n"
                                "  1997   3  24  -1  -1 a  b c\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list),
              (std::vector<std::string>{"1997 3 23 -1 -1|  two spaces", "1997 3 24 -1 -1|a  b c"}));
}

TEST_F(mess_file, empty_store_gives_empty_files)
{
    file.save(t_mess_list{});
    ASSERT_TRUE(std::filesystem::exists(data));
    EXPECT_EQ(read_bytes(data), "");
    // The data file exists but has no bytes, which counts as a successful read: the backup is
    // replaced by an empty one. A missing data file is treated differently and leaves the backup
    // as it was.
    write_bytes(backup, "old backup\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(loaded.list.count(), 0u);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(read_bytes(backup), "");
}

// A missing data file is a normal first start and not an error. The backup may then be the last
// copy of the messages, so the load must not overwrite it with nothing, and it must not create the
// data file either.
TEST_F(mess_file, missing_data_file_leaves_the_backup_alone)
{
    write_bytes(backup, "old backup\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(loaded.list.count(), 0u);
    EXPECT_EQ(loaded.bad_line_count, 0u);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(read_bytes(backup), "old backup\r\n");
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(mess_file, keeps_a_message_while_its_block_began_less_than_expiry_days_ago)
{
    // A block begins at the earliest moment its set fields allow: a year on 1 January, a month on
    // its first day, a day at midnight. It is kept while that beginning is later than now minus
    // the expiry days. For 23 March and 7 days, 29 March 23:59 still keeps it and 30 March 00:00
    // is exactly 7 days on, so it goes. With -2 days on 23 March the limit is 25 March: a block
    // beginning that day goes, and one on the 26th stays.
    const struct
    {
        const char* line;
        t_date_time now;
        std::int32_t expiry_days;
        bool kept;
    } cases[] = {
        {"  1997   3  23  -1  -1 day", at(1997, 3, 29, 23, 59), 7, true},
        {"  1997   3  23  -1  -1 day", at(1997, 3, 30), 7, false},
        {"  1997  -1  -1  -1  -1 year", at(1997, 1, 7, 23, 59), 7, true},
        {"  1997  -1  -1  -1  -1 year", at(1997, 1, 8), 7, false},
        {"  1997   3  -1  -1  -1 month", at(1997, 3, 8) - std::chrono::milliseconds(1), 7, true},
        {"  1997   3  23   9  45 quarter", at(1997, 3, 30, 9, 44), 7, true},
        {"  1997   3  23   9  45 quarter", at(1997, 3, 30, 9, 45), 7, false},
        // Expiry 0: today's day block has begun, a later hour of today has not.
        {"  1997   3  23  -1  -1 today", at(1997, 3, 23, 10), 0, false},
        {"  1997   3  23  11  -1 later hour", at(1997, 3, 23, 10), 0, true},
        {"  1997   3  23  10  -1 this hour", at(1997, 3, 23, 10), 0, false},
        // Blocks in the future stay whatever the setting.
        {"  1997   3  24  -1  -1 tomorrow", at(1997, 3, 23, 10), 0, true},
        {"  2030   6  -1  -1  -1 future", at(1997, 3, 23, 10), 60, true},
        // A negative setting also drops blocks beginning no more than that many days ahead.
        {"  1997   3  25  -1  -1 soon", at(1997, 3, 23), -2, false},
        {"  1997   3  26  -1  -1 later", at(1997, 3, 23), -2, true},
    };
    for (const auto& c : cases)
    {
        write_bytes(data, std::string(c.line) + "\r\n");
        // No question function is passed, so the expiry goes ahead even though the file's one line
        // is what expires.
        const auto loaded = file.load(c.expiry_days, c.now);
        EXPECT_EQ(loaded.list.count(), c.kept ? 1u : 0u) << c.line << ", expiry " << c.expiry_days;
        // The backup is a copy of what was read, before expiry is applied, so it holds the line
        // whether or not the store keeps it.
        EXPECT_EQ(read_bytes(backup), std::string(c.line) + "\r\n") << "backup always holds it";
        EXPECT_EQ(loaded.bad_line_count, 0u);
    }
}

TEST_F(mess_file, three_lines_with_the_middle_one_expired)
{
    const std::string first = "  2030   1   1  -1  -1 first\r\n";
    const std::string middle = "  1996  -1  -1  -1  -1 old\r\n";
    const std::string third = "  2031   2  -1  -1  -1 third\r\n";
    write_bytes(data, first + middle + third);
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list),
              (std::vector<std::string>{"2030 1 1 -1 -1|first", "2031 2 -1 -1 -1|third"}));
    EXPECT_EQ(read_bytes(backup), first + middle + third);
    // The store no longer has the middle line, so this save is what takes it out of the data file.
    // The backup made by the load still has all three.
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data), first + third);
}

TEST_F(mess_file, backup_rewrites_the_numbers_in_their_widths)
{
    // Three loose forms that still parse: single spaces, tabs with a plus sign and a leading zero,
    // and a line that ends right after its last number.
    write_bytes(data, "1997 3 23 -1 -1 loose\n+2030\t01\t2  -1 -1\ttabbed\n2030 1 1 -1 -1\n");
    const auto loaded = file.load(7, march_1997);
    // The numbers are written afresh from their values, so the plus sign and the zero of 01
    // disappear, and LF becomes CRLF. What follows the last number is copied as it stands: the tab
    // stays a tab, and the line without text gets no trailing space, unlike a saved message with
    // an empty text.
    EXPECT_EQ(read_bytes(backup), "  1997   3  23  -1  -1 loose\r\n"
                                  "  2030   1   2  -1  -1\ttabbed\r\n"
                                  "  2030   1   1  -1  -1\r\n");
    EXPECT_EQ(records_of(loaded.list),
              (std::vector<std::string>{"1997 3 23 -1 -1|loose", "2030 1 2 -1 -1|tabbed",
                                        "2030 1 1 -1 -1|"}));
}

TEST_F(mess_file, keeps_lines_without_a_message_and_writes_them_back_after_the_messages)
{
    const std::string good = "  2030   3  23  -1  -1 good";
    // Each line breaks one rule: a month above 12, no numbers at all, a day its month does not
    // have, an hour above 23, year 0, too few numbers, a character glued to the last number, and a
    // year of eleven digits, which must be refused and not cut down to some other number.
    const std::vector<std::string> bad = {
        "  2030  13   1  -1  -1 month thirteen",
        "just some text",
        "  2030   2  30  -1  -1 thirtieth of February",
        "  2030   3  23  24  -1 hour 24",
        "     0  -1  -1  -1  -1 year 0",
        "  2030   3  23 text too soon",
        "  2030   3  23  -1  -1x glued",
        "99999999999 1 1 -1 -1 too big",
    };
    std::string bytes = good + "\r\n";
    for (const auto& line : bad)
        bytes += line + "\r\n";
    // Lines that are empty or hold just spaces or tabs are a third kind, neither messages nor kept
    // lines. They are not counted as bad, the backup still copies them, and the later save leaves
    // them out.
    bytes += "\r\n   \r\n\t\r\n";
    write_bytes(data, bytes);

    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list), (std::vector<std::string>{"2030 3 23 -1 -1|good"}));
    EXPECT_EQ(loaded.bad_lines, bad);
    EXPECT_EQ(loaded.bad_line_count, bad.size());
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(read_bytes(backup), bytes);

    // The save below is given a store that holds messages alone, yet the eight odd lines come
    // back. The file object remembers them from its load, so a load and the saves after it must go
    // through the same object.
    t_mess_list list = loaded.list;
    list.add(t_list_itm("entered", 2030, 4, -1, -1, -1));
    file.save(list);
    std::string expected = good + "\r\n  2030   4  -1  -1  -1 entered\r\n";
    for (const auto& line : bad)
        expected += line + "\r\n";
    EXPECT_EQ(read_bytes(data), expected);

    // A second load of the written file finds the same odd lines in the same order, so they
    // survive repeated runs without being lost or doubled.
    const auto again = file.load(7, march_1997);
    EXPECT_EQ(again.bad_lines, bad);
    EXPECT_EQ(again.list.count(), 2u);
}

TEST_F(mess_file, reads_windows_1252_lines_lf_and_cr_line_ends)
{
    // The encoding is judged line by line. In the first line the bytes E9 and 80 are not valid
    // UTF-8 and are read as Windows-1252, giving C3 A9 and E2 82 AC. The second line is valid
    // UTF-8 and stays. The three lines also end in LF, in a lone CR and in nothing at all.
    write_bytes(data, "  2030   3  23  -1  -1 Caf\xE9 \x80 5\n"
                      "  2030   3  24  -1  -1 d\xC3\xA9j\xC3\xA0 UTF-8\r"
                      "  2030   3  25  -1  -1 last");
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list),
              (std::vector<std::string>{"2030 3 23 -1 -1|Caf\xC3\xA9 \xE2\x82\xAC 5",
                                        "2030 3 24 -1 -1|d\xC3\xA9j\xC3\xA0 UTF-8",
                                        "2030 3 25 -1 -1|last"}));
    // The backup changes line ends but not the encoding of the text. The save further down writes
    // the converted UTF-8.
    EXPECT_EQ(read_bytes(backup), "  2030   3  23  -1  -1 Caf\xE9 \x80 5\r\n"
                                  "  2030   3  24  -1  -1 d\xC3\xA9j\xC3\xA0 UTF-8\r\n"
                                  "  2030   3  25  -1  -1 last\r\n");
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data), "  2030   3  23  -1  -1 Caf\xC3\xA9 \xE2\x82\xAC 5\r\n"
                                "  2030   3  24  -1  -1 d\xC3\xA9j\xC3\xA0 UTF-8\r\n"
                                "  2030   3  25  -1  -1 last\r\n");
}

// A UTF-8 file edited with a Windows-1252 editor: the line's UTF-8 stays, only the other
// bytes are read as Windows-1252; the backup keeps the bytes as they were.
TEST_F(mess_file, a_line_mixing_utf8_and_windows_1252_keeps_its_utf8)
{
    // Three characters of three UTF-8 bytes each, then a lone E9. In UTF-8 that byte would begin a
    // three-byte sequence, but the line ends there, so it alone is converted, to C3 A9.
    const std::string line = "  2030   3  23  -1  -1 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xE9";
    write_bytes(data, line + "\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list),
              (std::vector<std::string>{
                  "2030 3 23 -1 -1|\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xC3\xA9"}));
    EXPECT_EQ(read_bytes(backup), line + "\r\n");
}

TEST_F(mess_file, byte_order_mark_at_the_start_is_not_part_of_the_first_line)
{
    write_bytes(data, "\xEF\xBB\xBF  2030   3  23  -1  -1 first\r\n");
    auto loaded = file.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list), (std::vector<std::string>{"2030 3 23 -1 -1|first"}));
    // The mark is dropped from the first record and from the next save, but the backup keeps it,
    // because the backup holds the bytes as they were found.
    EXPECT_EQ(read_bytes(backup), "\xEF\xBB\xBF  2030   3  23  -1  -1 first\r\n");
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data), "  2030   3  23  -1  -1 first\r\n");

    // A kept line of its own beginning with the mark stays a kept line after a save.
    write_bytes(data, "  1990   1   1  -1  -1 expired\r\n\xEF\xBB\xBFodd\r\n");
    loaded = file.load(7, march_1997);
    EXPECT_EQ(loaded.bad_lines, (std::vector<std::string>{"\xEF\xBB\xBFodd"}));
    file.save(loaded.list);
    EXPECT_EQ(file.load(7, march_1997).bad_lines, loaded.bad_lines);
}

// Files larger than the read buffer, and a line longer than it, read across the buffer's ends;
// large enough to be read, and their store indexed, on parallel threads.
TEST_F(mess_file, reads_large_files_and_long_lines_whole)
{
    constexpr int lines = 100000;
    t_mess_list expected;
    std::string bytes;
    for (int i = 0; i < lines; ++i)
    {
        // Every seventh message is for a whole day, and the others have an hour and a quarter of
        // 0, 15, 30 or 45. For i = 7 the key is day 8 with no hour; for i = 9 it is day 10, hour
        // 9, quarter 15. The quarter is set only along with an hour. There are at most 28 * (1 +
        // 24 * 4) = 2716 different keys, so many messages share one.
        const int day = 1 + i % 28, hr = i % 7 == 0 ? -1 : i % 24,
                  qtr_hr = hr == -1 ? -1 : i % 4 * 15;
        const std::string text = "message number " + std::to_string(i) + " of a big file";
        expected.add(t_list_itm(text, 2030, 3, day, hr, qtr_hr));
        // Writes the same message in the program's own line format, so the backup and the final
        // save can be compared with these bytes unchanged.
        append_mess_line(bytes, t_mess_key{2030, 3, day, hr, qtr_hr}, text);
    }
    const std::string long_text(1'500'000, 'x');
    bytes += "  2030   3  24  -1  -1 " + long_text + "\r\n";
    write_bytes(data, bytes);
    const auto loaded = file.load(7, march_1997);
    ASSERT_EQ(loaded.list.count(), lines + 1u);
    EXPECT_EQ(loaded.list[lines - 1].mess, "message number 99999 of a big file");
    EXPECT_EQ(loaded.list[lines].mess, long_text);
    EXPECT_EQ(loaded.bad_line_count, 0u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(read_bytes(backup) == bytes);
    expected.add(t_list_itm(long_text, 2030, 3, 24, -1, -1));
    // Asks both stores about 29 * 25 * 5 = 3625 blocks. One store was filled by the load and the
    // other by single calls to add, and they must answer alike. Day 29 has no messages and checks
    // the empty answers.
    for (int day = 1; day <= 29; ++day)
        for (int hr = -1; hr < 24; ++hr)
            for (const int qtr_hr : {-1, 0, 15, 30, 45})
            {
                // Fresh results for each block, so an answer left from the block before cannot
                // hide a difference.
                bool below = false, expected_below = false;
                std::string mess, expected_mess;
                loaded.list.find_mess(2030, 3, day, hr, qtr_hr, below, mess);
                expected.find_mess(2030, 3, day, hr, qtr_hr, expected_below, expected_mess);
                ASSERT_EQ(below, expected_below) << day << " " << hr << " " << qtr_hr;
                ASSERT_TRUE(mess == expected_mess) << day << " " << hr << " " << qtr_hr;
            }
    file.save(loaded.list);
    EXPECT_TRUE(read_bytes(data) == bytes);
}

// A large file's backup is begun from its bytes while its lines are read; it is put in place
// only when every line is as the program writes it, and otherwise made from the lines, where
// the line may sit near the start, the middle or the end of the file.
TEST_F(mess_file, large_file_backup_is_the_file_or_its_lines_rewritten)
{
    std::string written;
    for (int i = 0; i < 60000; ++i)
        append_mess_line(written, t_mess_key{2030, 3, 1 + i % 28, i % 24, -1},
                         "line " + std::to_string(i));
    // A valid message in loose form. It is enough to make the backup differ from the file's bytes,
    // since its numbers need padding and its LF must become CRLF.
    const std::string loose = "2030 3 5 -1 -1 loose\n",
                      loose_rewritten = "  2030   3   5  -1  -1 loose\r\n";
    for (const std::size_t at : {std::size_t(0), written.size() / 2, written.size()})
    {
        // Moves the position back to the start of a line, so that the loose line does not split
        // another. Position 0 is handled apart because at - 1 would wrap round to the largest
        // size. At the end of the text, at - 1 is the last LF, and the result is the end itself.
        const std::size_t line_start = at == 0 ? 0 : written.rfind('\n', at - 1) + 1;
        const std::string bytes =
            written.substr(0, line_start) + loose + written.substr(line_start);
        write_bytes(backup, "old backup\r\n");
        write_bytes(data, bytes);
        const auto loaded = file.load(7, march_1997);
        EXPECT_EQ(loaded.error, "");
        ASSERT_EQ(loaded.list.count(), 60001u);
        EXPECT_TRUE(read_bytes(backup) ==
                    written.substr(0, line_start) + loose_rewritten + written.substr(line_start))
            << at;
        // Making the backup must not disturb what the load noted about the data file, or the next
        // save would take it for changed by another program.
        EXPECT_TRUE(file.unchanged_since_known());
        // The same object now loads a file that needs no rewriting. The backup must be exactly
        // that file, with nothing left of the loose line from the load before.
        write_bytes(data, written);
        EXPECT_EQ(file.load(7, march_1997).error, "");
        EXPECT_TRUE(read_bytes(backup) == written) << at;
    }
}

TEST_F(mess_file, fixture_file_loads_as_expected)
{
    // The macro must expand to a string literal, because it is joined to the file name by literal
    // concatenation. The backup goes to the test's temporary folder, not beside the fixture.
    t_mess_file fixture(HORAVEX_FIXTURES_DIR "/mixed.dat", backup);
    const auto loaded = fixture.load(7, march_1997);
    EXPECT_EQ(
        records_of(loaded.list),
        (std::vector<std::string>{"2030 12 24 -1 -1|Christmas Eve", "2030 12 24 18 -1|Dinner",
                                  "2030 12 24 18 30|  Carols", "2031 -1 -1 -1 -1|A year on"}));
    EXPECT_EQ(loaded.bad_lines,
              (std::vector<std::string>{"  2030  12  32  -1  -1 No such day", "Shopping list"}));
}

// A save that fails leaves the old file as it was and says which file it is about.
TEST_F(mess_file, failed_save_keeps_the_old_file_and_names_the_path)
{
    write_bytes(data, "  2030   1   1  -1  -1 old\r\n");
    const t_mess_list list = store_of({{"new", 2030, 2, -1, -1, -1}});

    // Refusing the open stops the save before any new bytes exist, so the old contents must still
    // be there afterwards.
    t_recording_file_system refusing;
    refusing.fail(t_file_op::open, EACCES); // the new file cannot be made
    t_mess_file guarded(data, backup, refusing);
    try
    {
        guarded.save(list);
        FAIL() << "save should fail";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(data), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_bytes(data), "  2030   1   1  -1  -1 old\r\n");

    // A regular file stands where a folder is needed, so the path can be neither opened nor
    // created.
    write_bytes(folder.file("plain"), "a file, not a folder");
    t_mess_file below_a_file(folder.file("plain") + "/horavex.dat", backup);
    EXPECT_THROW(below_a_file.save(list), std::runtime_error);

    // The device exists but is not a regular file. The save has to refuse it, and must leave no
    // new file beside it in the system's device folder.
    t_mess_file device("/dev/full", backup);
    EXPECT_THROW(device.save(list), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists("/dev/full.new"));
}

// The disk filling up halfway through the write, made to happen with a file size limit.
TEST_F(mess_file, save_on_a_full_disk_keeps_the_old_file)
{
    const std::string old = "  2030   1   1  -1  -1 old\r\n";
    write_bytes(data, old);
    t_mess_list list;
    // Each line takes 23 bytes for the numbers and separator, 39 for the text and 2 for the line
    // end. That makes 64 * 200 = 12800 bytes, well over the limit of 1000 set below.
    for (int i = 0; i < 200; ++i)
        list.add(t_list_itm("a message long enough to pass the limit", 2030, 2, -1, -1, -1));

    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, and the save can report it.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try
    {
        file.save(list);
    }
    catch (const std::runtime_error&)
    {
        failed = true;
    }
    // The limit and the signal handler belong to the whole process, so both are put back before
    // any check runs. Otherwise later tests and file output would fail as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(read_bytes(data), old);
    // One entry means just the data file. No load ran in this test, so there is no backup to
    // count, and a leftover from the failed save would make two.
    EXPECT_EQ(std::distance(
                  std::filesystem::directory_iterator(std::filesystem::path(data).parent_path()),
                  std::filesystem::directory_iterator()),
              1)
        << "no half-written file is left";
}

TEST_F(mess_file, unreadable_data_file_is_never_replaced)
{
    // A folder under the data file's name exists but cannot be read as a file, and this holds even
    // for root, whom permission bits would not stop.
    std::filesystem::create_directory(data);
    write_bytes(backup, "old backup\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_NE(loaded.error.find(data), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.list.count(), 0u);
    EXPECT_EQ(read_bytes(backup), "old backup\r\n");

    const t_mess_list list = store_of({{"entered", 2030, 2, -1, -1, -1}});
    // The failed load is remembered: the store does not contain what stands at that path, so the
    // save must refuse rather than replace it.
    EXPECT_THROW(file.save(list), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(data));

    // Mended: the user put a readable file there. Its lines come first, the store's after.
    std::filesystem::remove(data);
    write_bytes(data, "  2030   1   1  -1  -1 restored\r\nnot a message\r\n");
    // The load did not see these lines, so the save reads them now and puts the store after them.
    // The odd line keeps its place before the entered message, whereas an ordinary save would move
    // it behind the messages.
    file.save(list);
    const std::string merged =
        "  2030   1   1  -1  -1 restored\r\nnot a message\r\n  2030   2  -1  -1  -1 entered\r\n";
    EXPECT_EQ(read_bytes(data), merged);
    // After the merge the object knows the file's contents, so the remembered failure must be
    // cleared. Otherwise the restored lines would be added again here.
    file.save(list);
    EXPECT_EQ(read_bytes(data), merged) << "a second save does not merge again";
}

TEST_F(mess_file, unreadable_data_file_removed_by_the_user_is_saved_afresh)
{
    std::filesystem::create_directory(data);
    ASSERT_NE(file.load(7, march_1997).error, "");
    // With nothing at the path any more there is nothing to protect or merge, so the same object
    // that failed to load may write a new file.
    std::filesystem::remove(data);
    file.save(store_of({{"entered", 2030, 2, -1, -1, -1}}));
    EXPECT_EQ(read_bytes(data), "  2030   2  -1  -1  -1 entered\r\n");
}

TEST_F(mess_file, without_a_backup_expired_lines_stay_in_the_data_file)
{
    // A folder in the backup's place makes writing the backup fail while the data file itself
    // stays readable.
    std::filesystem::create_directory(backup);
    write_bytes(data, "  1996   1   1  -1  -1 expired\r\n  2030   1   1  -1  -1 kept\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_NE(loaded.error.find(backup), std::string::npos) << loaded.error;
    // The expired line is still left out of the store, but the file object holds on to it because
    // no copy of it exists elsewhere. It is not counted as a bad line, and the save writes it
    // after the messages.
    EXPECT_EQ(records_of(loaded.list), (std::vector<std::string>{"2030 1 1 -1 -1|kept"}));
    EXPECT_EQ(loaded.bad_line_count, 0u);
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data),
              "  2030   1   1  -1  -1 kept\r\n  1996   1   1  -1  -1 expired\r\n");
}
// The read for the command line's export: what a load gives, with nothing written anywhere.
TEST_F(mess_file, read_gives_what_load_gives_and_writes_nothing)
{
    const std::string bytes = "\xEF\xBB\xBF  2030   1   1  -1  -1 first\r\n"
                              "  1996  -1  -1  -1  -1 expired\r\n"
                              "not a message\r\n"
                              "2031 2 -1 -1 -1 loose\n";
    write_bytes(data, bytes);
    const auto read = file.read(7, march_1997);
    EXPECT_EQ(records_of(read.list),
              (std::vector<std::string>{"2030 1 1 -1 -1|first", "2031 2 -1 -1 -1|loose"}));
    EXPECT_EQ(read.bad_lines, std::vector<std::string>{"not a message"});
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(folder.entries(), std::set<std::string>{"horavex.dat"}); // no backup made
    EXPECT_EQ(read_bytes(data), bytes);

    // A separate object does the load, so that the state of the first one, checked at the end,
    // comes from reads alone.
    t_mess_file loading{data, backup};
    const auto loaded = loading.load(7, march_1997);
    EXPECT_EQ(records_of(loaded.list), records_of(read.list));
    EXPECT_EQ(loaded.bad_lines, read.bad_lines);

    // An old backup stays as it is, and a later save of this file is not changed by the read.
    write_bytes(backup, "old backup\r\n");
    EXPECT_EQ(file.read(0, march_1997).list.count(), 2u);
    EXPECT_EQ(read_bytes(backup), "old backup\r\n");
    // The file has a line that is not a message. Had the read noted it, a later save through this
    // object would write it out, although no load had taken place.
    EXPECT_TRUE(file.kept_lines().empty());
}

TEST_F(mess_file, read_of_a_missing_or_unreadable_file)
{
    EXPECT_EQ(file.read(7, march_1997).list.count(), 0u);
    EXPECT_EQ(file.read(7, march_1997).error, "");
    EXPECT_TRUE(folder.entries().empty());
    std::filesystem::create_directory(data);
    const auto read = file.read(7, march_1997);
    EXPECT_NE(read.error.find(data), std::string::npos) << read.error;
    // A load's error may speak of what happens to the file at a save. A read leads to no save, so
    // its message must not mention replacing.
    EXPECT_EQ(read.error.find("replaced"), std::string::npos) << read.error;
    EXPECT_FALSE(file.data_file_unread()); // nothing noted for a save
}
} // namespace

// ---- another program's changes between two saves of a run

namespace
{
// Whole lines with their ends, so an expected file is simply these joined in order. All lie in
// 2030 and stay clear of expiry under the 1997 clock.
const std::string line_a = "  2030   1   1  -1  -1 from the start\r\n";
const std::string line_b = "  2030   1   2  -1  -1 entered here first\r\n";
const std::string line_x = "  2030   5   5  -1  -1 typed in an editor\r\n";
const std::string line_c = "  2030   1   3  -1  -1 entered here next\r\n";
const std::string line_y = "  2030   6   6  -1  -1 appended by a script\r\n";

// As an editor saves: a new file renamed over the old one (a new inode).
void replace_like_an_editor(const std::string& path, const std::string& bytes)
{
    // The new file is made in the same folder, so the rename stays on one file system and replaces
    // the target in one step.
    write_bytes(path + ".edit", bytes);
    std::filesystem::rename(path + ".edit", path);
}

// As `echo >>` does: the same file, longer.
void append_in_place(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the next save looks at it.
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}
} // namespace

TEST_F(mess_file, outside_changes_between_saves_are_kept_with_this_runs_changes)
{
    write_bytes(data, line_a);
    t_mess_list list = file.load(7, march_1997).list;
    const t_list_itm b("entered here first", 2030, 1, 2, -1, -1);
    list.add(b);
    // The file is still as the load found it, so this is a plain save. What it writes becomes the
    // state that later outside changes are measured against.
    EXPECT_FALSE(file.save_keeping_outside_changes(list, {b}).found);
    EXPECT_EQ(read_bytes(data), line_a + line_b);

    // The steps build on each other and must run in this order: each starts from the file and
    // store the one before left. The changes of this run are an item to add or a key whose
    // messages are removed. In the first step the file has a, b, x and the store a, b, c, which
    // gives a, b, x, c: the outside version first, then this run's changes on top.
    struct
    {
        const char* name;
        std::function<void()> outside;
        std::vector<t_mess_change> unsaved;
        std::string expected;
        // Counts only what the other program did. In the second step the first message disappears
        // because of this run, so went stays 0.
        std::size_t came_in;
        std::size_t went;
    } steps[] = {
        {"an editor adds a line and saves",
         [&] { replace_like_an_editor(data, line_a + line_b + line_x); },
         {t_list_itm("entered here next", 2030, 1, 3, -1, -1)},
         line_a + line_b + line_x + line_c,
         1,
         0},
        {"a script appends a line; here the first message is emptied",
         [&] { append_in_place(data, line_y); },
         {t_mess_key{2030, 1, 1, -1, -1}},
         line_b + line_x + line_c + line_y,
         1,
         0},
        {"an editor removes a line; here nothing changed",
         [&] { replace_like_an_editor(data, line_b + line_c + line_y); },
         {},
         line_b + line_c + line_y,
         0,
         1},
    };
    for (const auto& step : steps)
    {
        step.outside();
        // The store must already contain the changes when it is saved. The same changes are passed
        // along separately so that they can be applied again to a file altered from outside.
        for (const auto& change : step.unsaved)
            apply_change(list, change);
        const t_outside_change found = file.save_keeping_outside_changes(list, step.unsaved);
        EXPECT_TRUE(found.found) << step.name;
        EXPECT_EQ(found.came_in, step.came_in) << step.name;
        EXPECT_EQ(found.went, step.went) << step.name;
        EXPECT_EQ(read_bytes(data), step.expected) << step.name;
        // The store is what was written, so the next save of it changes nothing.
        std::string written;
        for (const auto& item : list.items())
            append_mess_line(written, t_mess_key::of(item), item.mess);
        EXPECT_EQ(written, step.expected) << step.name;
    }
}

TEST_F(mess_file, a_file_touched_or_copied_back_unchanged_is_not_an_outside_change)
{
    write_bytes(data, line_a + "not a message\r\n");
    t_mess_list list = file.load(7, march_1997).list;
    // The replaced file has a new inode and new times but the same bytes, so contents have to
    // decide. The odd line is there to show that it is neither lost nor doubled on the way.
    replace_like_an_editor(data, line_a + "not a message\r\n"); // same bytes, a new file
    EXPECT_FALSE(file.save_keeping_outside_changes(list, {}).found);
    EXPECT_EQ(read_bytes(data), line_a + "not a message\r\n");
}

// A data folder removed while the program runs: the next save makes it again, private to its
// owner, and writes the whole store, which is no outside change.
TEST_F(mess_file, a_removed_folder_is_made_again_at_the_next_save)
{
    const std::string sub = folder.file("data");
    std::filesystem::create_directory(sub);
    t_mess_file in_sub(sub + "/horavex.dat", sub + "/horavex.bak");
    write_bytes(sub + "/horavex.dat", line_a);
    t_mess_list list = in_sub.load(7, march_1997).list;
    std::filesystem::remove_all(sub);
    const t_list_itm b("entered here first", 2030, 1, 2, -1, -1);
    list.add(b);
    // The store still has the line from the load, so the missing file must not be read as another
    // program having removed that message.
    EXPECT_FALSE(in_sub.save_keeping_outside_changes(list, {b}).found);
    EXPECT_EQ(read_bytes(sub + "/horavex.dat"), line_a + line_b);
    EXPECT_EQ(mode_of(sub), 0700u);
}

// Each failure says what is true of the file: kept as it was, or never written.
TEST_F(mess_file, a_failed_save_says_whether_there_is_a_file)
{
    write_bytes(folder.file("plain"), "a file where the folder should be");
    // Each row names a phrase the error must contain and one that would be untrue there: with no
    // file there are no previous contents, and the device is a file that does exist.
    const struct
    {
        const char* name;
        std::string data_file;
        const char* says;
        const char* never_says;
    } cases[] = {
        {"no folder and none can be made", folder.file("plain") + "/sub/horavex.dat",
         "No message file was written", "keeps its previous contents"},
        {"a file that cannot be replaced", "/dev/full", "not a regular file", "No message file"},
    };
    for (const auto& c : cases)
    {
        t_mess_file failing(c.data_file, backup);
        try
        {
            failing.save(store_of({{"entered", 2030, 2, -1, -1, -1}}));
            ADD_FAILURE() << c.name << ": the save should fail";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
            EXPECT_EQ(text.find(c.never_says), std::string::npos) << c.name << ": " << text;
        }
    }
    t_recording_file_system refusing;
    refusing.fail(t_file_op::open, EACCES);
    t_mess_file in_place(data, backup, refusing);
    // The first pass has no data file, and its failed save leaves none. The second pass creates
    // one first. Exactly one of the two sentences must appear each time, depending on whether a
    // file is there.
    for (const bool file_there : {false, true})
    {
        if (file_there)
            write_bytes(data, line_a);
        refusing.fail(t_file_op::open, EACCES);
        try
        {
            in_place.save(store_of({{"entered", 2030, 2, -1, -1, -1}}));
            ADD_FAILURE() << "the save should fail";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_EQ(text.find("keeps its previous contents") != std::string::npos, file_there)
                << text;
            EXPECT_EQ(text.find("No message file was written") != std::string::npos, !file_there)
                << text;
        }
    }
}

// Root may write anything, so the permission bits decide.
TEST_F(mess_file, a_read_only_data_file_is_left_as_it_is)
{
    write_bytes(data, line_a);
    // Renaming a new file over an old one needs write permission on the folder, not on the old
    // file, so the system would not stop the save. The file's own mode has to be looked at.
    ASSERT_EQ(::chmod(data.c_str(), 0444), 0);
    t_mess_list list = file.load(7, march_1997).list;
    list.add(t_list_itm("entered", 2030, 2, -1, -1, -1));
    try
    {
        file.save(list);
        FAIL() << "save should refuse";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_bytes(data), line_a);
    EXPECT_EQ(mode_of(data), 0444u);
    ASSERT_EQ(::chmod(data.c_str(), 0644), 0); // made writable: saved
    // The same object and store are used again, which shows that the refused save lost nothing and
    // left nothing behind that blocks a later one.
    file.save(list);
    EXPECT_EQ(read_bytes(data), line_a + "  2030   2  -1  -1  -1 entered\r\n");
}

// ---- expiry into the archive

TEST_F(mess_file, expired_lines_go_to_the_archive_before_they_leave_the_data_file)
{
    const std::string old_day = "  1997   3   1  -1  -1 old day\r\n";
    const std::string loose = "1996 -1 -1 -1 -1 old year, written by hand\r\n";
    const std::string future = "  2030   1   1  -1  -1 future\r\n";
    const std::string archive = folder.file("horavex.expired");
    // The expired lines stand between three identical future ones. All three of those must stay as
    // separate messages, and the archive must receive the expired ones in file order.
    write_bytes(data, future + old_day + future + loose + future);
    const auto loaded = file.load(7, march_1997);
    EXPECT_EQ(loaded.expired_count, 2u);
    EXPECT_EQ(loaded.archive_file_name, archive);
    EXPECT_EQ(loaded.list.count(), 3u);
    // The archive takes the lines as they were found: the hand-written one keeps its single
    // spaces, where the backup would pad its numbers.
    EXPECT_EQ(read_bytes(archive), old_day + loose);
    EXPECT_EQ(mode_of(archive), 0600u);

    // The next start adds to it; the lines there stay. A line it holds already (the data file
    // was not written since that start) is not added twice.
    const std::string other_day = "  1997   3   2  -1  -1 another old day\r\n";
    write_bytes(data, future + old_day + other_day);
    // Both lines count as expired, though one of them is already in the archive and just the other
    // is appended.
    EXPECT_EQ(file.load(7, march_1997).expired_count, 2u);
    EXPECT_EQ(read_bytes(archive), old_day + loose + other_day);
}

TEST_F(mess_file, without_an_archive_expired_lines_stay_in_the_data_file)
{
    const std::string archive = folder.file("horavex.expired");
    // A folder under the archive's name makes archiving fail. The expired line then has no other
    // home, so it is not counted as expired and the next save writes it after the messages.
    std::filesystem::create_directory(archive);
    write_bytes(data, "  1996   1   1  -1  -1 expired\r\n  2030   1   1  -1  -1 kept\r\n");
    const auto loaded = file.load(7, march_1997);
    EXPECT_NE(loaded.error.find(archive), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.expired_count, 0u);
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data),
              "  2030   1   1  -1  -1 kept\r\n  1996   1   1  -1  -1 expired\r\n");
}

// A clock far ahead, or one set back after a run with a clock far ahead, must not empty the
// diary without a word: the question comes before anything is written.
TEST_F(mess_file, an_expiry_that_looks_like_a_mistake_is_asked_about_first)
{
    const std::string kept = "  1997   4   1  -1  -1 future\r\n";
    const std::string expired = "  1997   3   1  -1  -1 old\r\n";
    const std::string archive = folder.file("horavex.expired");
    // Sets the data file's modification time, by which the load judges when the last save was. The
    // date is turned into seconds since 1 January 1970, and both the access and the modification
    // time receive it.
    const auto set_saved = [&](int year)
    {
        const std::time_t when =
            std::time_t(std::chrono::duration_cast<std::chrono::seconds>(
                            (encode_date(year, 3, 20) - encode_date(1970, 1, 1)))
                            .count());
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, data.c_str(), times, 0), 0);
    };
    // The clock stands at 20 March 1997, so the line of 1 March has expired and the one of 1 April
    // has not. One in three expiring passes without a question, while two in three brings one. A
    // last save in 2040 brings one however few expire, even none, since the clock then seems to
    // have gone back.
    const struct
    {
        const char* name;
        std::string bytes;
        int saved_year;
        bool asked;
        bool clock_behind;
    } cases[] = {
        {"one of three expires", expired + kept + kept, 1997, false, false},
        {"two of three expire", expired + expired + kept, 1997, true, false},
        {"the last save was in 2040", expired + kept + kept + kept, 2040, true, true},
        {"nothing expires by a clock that is right", kept, 1997, false, false},
        {"nothing expires, but the last save was in 2040", kept, 2040, true, true},
    };
    for (const auto& c : cases)
        for (const bool answer : {false, true})
        {
            // Files left by the pass before would spoil the checks on whether an archive exists
            // and whether the question came before the backup.
            std::filesystem::remove(archive);
            std::filesystem::remove(backup);
            write_bytes(data, c.bytes);
            // Must follow the write, which sets the modification time to the real present.
            set_saved(c.saved_year);
            std::vector<t_expiry_check> asked;
            const auto loaded = file.load(7, march_1997,
                                          [&](const t_expiry_check& check)
                                          {
                                              asked.push_back(check);
                                              EXPECT_FALSE(std::filesystem::exists(backup))
                                                  << "asked before anything is written";
                                              // True lets the expiry go ahead. False keeps the
                                              // expired messages in the store and nothing is
                                              // archived.
                                              return answer;
                                          });
            ASSERT_EQ(asked.size(), c.asked ? 1u : 0u) << c.name;
            if (!c.asked)
                continue;
            EXPECT_EQ(asked[0].clock_behind, c.clock_behind) << c.name;
            EXPECT_EQ(asked[0].archive_file_name, archive);
            // Each line in these files is a message, so the number of LF bytes is the number of
            // messages.
            EXPECT_EQ(asked[0].messages, std::count(c.bytes.begin(), c.bytes.end(), '\n'));
            const std::size_t expiring = asked[0].expiring;
            // With two of three expiring, a yes leaves 3 - 2 = 1 message and a no leaves all 3. In
            // the last case nothing expires, so both answers leave the one message and no archive
            // is made.
            EXPECT_EQ(loaded.list.count(), asked[0].messages - (answer ? expiring : 0)) << c.name;
            EXPECT_EQ(loaded.expired_count, answer ? expiring : 0u) << c.name;
            EXPECT_EQ(std::filesystem::exists(archive), answer && expiring > 0) << c.name;
            // The backup is written after the question whichever way it is answered, and holds the
            // whole file.
            EXPECT_EQ(read_bytes(backup), c.bytes) << c.name;
        }
}
