// The export's own read (no store, no index) gives the export that a store read by the data
// file's load, with its journal replayed, gives: byte for byte, with the same lines left out,
// for data files of every kind of line and journals of every kind of change.
#include "messages/ical/export_read.h"

#include "messages/ical/ical_writer.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "support/t_process_zone.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
// Runs the same data file and journal through two routes to an iCalendar export and compares the
// resulting texts. The expected text is not written by hand: it comes from loading the file into a
// list, replaying the journal on it and exporting that list. The other route reads straight into
// records and writes them in pieces, with different thread settings. Both get this fixed moment,
// so expiry falls on the same lines in each.
const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);

// Pads the year to six characters and the other parts to four, then adds a space, as in "  2031
// 4   1  -1  -1 April fool". Five 32-bit numbers take at most 55 characters, so the buffer of 64
// holds them with the space and the final zero.
std::string line(int yr, int mth, int day, int hr, int qtr_hr, const std::string& text)
{
    char fields[64];
    std::snprintf(fields, sizeof fields, "%6d%4d%4d%4d%4d ", yr, mth, day, hr, qtr_hr);
    return fields + text + "\r\n";
}

std::string added(int yr, int mth, int day, int hr, int qtr_hr, const std::string& text)
{
    std::string out;
    t_mess_journal::append_added(out, t_list_itm(text, yr, mth, day, hr, qtr_hr));
    return out;
}

// A removal names a key and no text, so it cannot pick one record out of a block that has several.
std::string removed(int yr, int mth, int day, int hr, int qtr_hr)
{
    std::string out;
    t_mess_journal::append_removed(out, t_mess_key{yr, mth, day, hr, qtr_hr});
    return out;
}

struct t_case
{
    const char* name;
    std::string data; // the data file's bytes; none when empty and !with_data_file
    // Each string is one append and may hold several changes, whose order within it matters.
    std::vector<std::string> journal;
    std::int32_t expiry_days = 0;
    bool with_data_file = true;
    std::string torn = ""; // a last journal line cut off while it was written
};

// Puts the lines left out in front of the calendar, so one comparison covers their bytes and order
// too.
std::string bad_lines_of(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += "bad: " + l + "\n";
    return text;
}

// The export as it was made before the export had a read of its own: the load's store.
std::string through_the_store(const std::string& data, std::int32_t expiry_days,
                              const std::string& zone)
{
    t_mess_load_result read = t_mess_file(data, std::string()).read(expiry_days, now);
    if (!read.error.empty())
        return "error: " + read.error;
    // The replay comes after the file's lines are in the list, since removals have to find them
    // there. It takes the cutoff as a moment: 30 days before 20 March 10:40 is 18 February 10:40.
    t_mess_journal(data).read_into(read.list,
                                   now - std::chrono::hours(24) * std::int64_t(expiry_days));
    return bad_lines_of(read.bad_lines) + export_icalendar(read.list, {zone, now});
}

std::string through_the_own_read(const std::string& data, std::int32_t expiry_days,
                                 const std::string& zone, const t_ical_threads* threads)
{
    // Only the data file's path is passed, so this call has to find and apply the journal itself.
    const t_export_read read = read_for_export(data, expiry_days, now);
    if (!read.error.empty())
        return "error: " + read.error;
    std::string text = bad_lines_of(read.bad_lines);
    // Appends without a lock, so even with several threads the writer must hand over its pieces
    // one at a time and in order. Each piece is copied before the call returns.
    const auto sink = [&](std::string_view piece)
    {
        text += piece;
        return true;
    };
    if (threads)
        write_icalendar(read.records, {zone, now}, sink, *threads);
    else
        write_icalendar(read.records, {zone, now}, sink);
    return text;
}

std::string large_data_file(std::vector<std::string>& journal)
{
    // Enough lines for the parse's several chunks and the order's several threads, with many
    // records a block; the journal changes blocks read in every chunk.
    std::mt19937 random(20310320);
    std::string data;
    for (int i = 0; i < 300000; ++i)
    {
        // The level decides how many parts are set. About 60000 lines get level 0 and share three
        // years, so each year block holds some 20000 records. Days stop at 28 so that they exist
        // in every month.
        const int level = int(random() % 5);
        data += line(2031 + int(random() % 3), level >= 1 ? 1 + int(random() % 12) : -1,
                     level >= 2 ? 1 + int(random() % 28) : -1, level >= 3 ? int(random() % 24) : -1,
                     level >= 4 ? int(random() % 4) * 15 : -1, "Message " + std::to_string(i));
    }
    for (int i = 0; i < 400; ++i)
    {
        // Additions all go to 2032 and removals to 2032 or 2033. For example, 3 adds to 4 April
        // 2032 at 03:00, 4 removes the day 5 May 2032, and 5 removes 6 June 2033 at 05:00.
        const int mth = 1 + i % 12, day = 1 + i % 28, hr = i % 24;
        journal.push_back(i % 3 == 0 ? added(2032, mth, day, hr, -1, "added " + std::to_string(i))
                                     : removed(2031 + i % 3, mth, day, i % 2 ? hr : -1, -1));
    }
    // Both changes are in one append and name the same day; taken in order, they leave "again" as
    // its only record.
    journal.push_back(removed(2032, 5, 5, -1, -1) + added(2032, 5, 5, -1, -1, "again"));
    return data;
}

std::vector<t_case> cases()
{
    std::vector<t_case> all;
    // The key 2033, -1, 1 begins at the same moment as the year 2033, so the two blocks can be
    // told apart only by their keys, not by their begins.
    all.push_back(
        {"several records a block, every level, odd keys and keys of no moment",
         line(2031, 4, 1, -1, -1, "April fool") + line(2031, 4, 1, -1, -1, "April fool, newer") +
             line(2032, -1, -1, -1, -1, "Sabbatical year") +
             line(2031, 3, 21, 9, -1, "Team meeting") + line(2031, 3, 21, 12, 30, "Lunch") +
             line(2031, 3, 21, 12, 30, "Lunch; with Sam, at \"Café\"") +
             line(2031, 5, 6, -1, -1, "shown before") + line(2031, 5, 6, -1, -1, "  ") +
             line(2033, -1, 1, -1, -1, "odd year with a day") + line(2033, -1, -1, -1, -1, "year") +
             line(2033, 3, -1, 9, -1, "odd month, an hour") +
             line(2033, -1, 1, -1, -1, "odd year with a day again") +
             line(2031, 2, 30, -1, -1, "30 February") + line(2031, 2, 3, 24, -1, "hour 24"),
         {}});
    // The cutoff falls inside a quarter: the one at 10:30 begins before 10:40 and the one at 10:45
    // after it.
    all.push_back({"lines that have expired and lines on the cutoff",
                   line(2031, 2, 1, -1, -1, "gone") + line(2031, 2, 18, 10, 30, "gone too") +
                       line(2031, 2, 18, 10, 45, "kept") + line(2031, 3, -1, -1, -1, "kept") +
                       line(2030, -1, -1, -1, -1, "gone year"),
                   {},
                   30});
    // The line ended by CR is followed at once by CRLF, so the bytes run CR CR LF; both routes
    // must split them in the same places.
    all.push_back(
        {"lines of every form the load reads",
         "\xEF\xBB\xBF" + line(2031, 4, 2, -1, -1, "after the mark") +
             "  2031   4   3  -1  -1 ended by LF\n" + "  2031   4   4  -1  -1 ended by CR\r" +
             "\r\n   \t \r\n" + "2031 4 5 -1 -1 numbers out of their widths\r\n" +
             "not a message at all\r\n" + "  2031   4   6  -1  -1 caf\xE9 in Windows-1252\r\n" +
             "  2031   4   7  -1  -1 no line end at the end",
         {}});
    // One day of expiry puts the cutoff at 19 March 10:40, long after the record added for January
    // 2030. The fourth append removes a block that was never there and the odd key of 2033, but
    // not the year block that begins with it.
    all.push_back(
        {"every change a journal holds",
         line(2031, 4, 1, -1, -1, "kept") + line(2031, 4, 2, -1, -1, "removed") +
             line(2031, 4, 2, -1, -1, "removed too") + line(2031, 4, 3, -1, -1, "re-added") +
             line(2031, 4, 4, 9, 15, "replaced") + line(2033, -1, 1, -1, -1, "odd, removed") +
             line(2033, -1, -1, -1, -1, "year kept"),
         {added(2031, 4, 4, 9, 15, "newer than the file's") + removed(2031, 4, 2, -1, -1),
          removed(2031, 4, 3, -1, -1) + added(2031, 4, 3, -1, -1, "added after the removal"),
          added(2031, 4, 8, -1, -1, "added, then removed") + removed(2031, 4, 8, -1, -1),
          removed(2031, 9, 9, -1, -1) + removed(2033, -1, 1, -1, -1),
          added(2030, 1, 1, -1, -1, "expired when added") + added(2031, 4, 9, -1, -1, "")},
         1,
         true,
         "  2031   4  10  -1  -1 torn"});
    all.push_back({"a journal without a data file",
                   "",
                   {added(2031, 6, 1, -1, -1, "first") + added(2031, 6, 1, -1, -1, "second"),
                    removed(2031, 6, 1, -1, -1) + added(2031, 6, 2, 8, -1, "only")},
                   0,
                   false});
    all.push_back({"no data file and no journal", "", {}, 0, false});
    all.push_back({"an empty data file", "", {}});
    t_case large{"a large file", "", {}};
    large.data = large_data_file(large.journal);
    all.push_back(std::move(large));
    return all;
}
} // namespace

TEST(export_read, gives_the_export_the_store_of_the_load_gives)
{
    const t_process_zone process("Europe/Berlin");
    // One thread in one go, and slices on threads that cut blocks of several records.
    const t_ical_threads one_go{1, 0}, slices{3, 7};
    for (const t_case& c : cases())
    {
        t_temp_folder folder;
        const std::string data = folder.file("horavex.dat");
        if (c.with_data_file)
            write_bytes(data, c.data);
        {
            // Lives only in this inner block, so it is gone before the torn line is written to the
            // same file and before either route reads it.
            t_mess_journal journal(data);
            for (const std::string& lines : c.journal)
                ASSERT_EQ(journal.append(lines), "") << c.name;
        }
        if (!c.torn.empty())
        {
            std::ofstream(data + ".journal", std::ios::binary | std::ios::app) << c.torn;
        }
        for (const char* zone : {"Europe/Berlin", "UTC"})
        {
            const std::string expected = through_the_store(data, c.expiry_days, zone);
            // Without this, two routes that failed with the same error would count as equal.
            EXPECT_NE(expected.find("END:VCALENDAR"), std::string::npos) << c.name;
            // Null selects the writer's overload without a thread setting. The cast gives the
            // list's elements one type, which the loop needs to deduce it.
            for (const t_ical_threads* threads : {(const t_ical_threads*)nullptr, &one_go, &slices})
                EXPECT_EQ(through_the_own_read(data, c.expiry_days, zone, threads), expected)
                    << c.name << " in " << zone << " on "
                    << (threads ? threads->threads : std::size_t(0)) << " threads";
        }
    }
}

TEST(export_read, a_data_file_that_cannot_be_read_is_told_as_the_load_tells_it)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    // A directory of that name exists but cannot be read as a data file.
    std::filesystem::create_directory(data);
    const std::string expected = through_the_store(data, 0, "UTC");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the error mark.
    EXPECT_EQ(expected.rfind("error: ", 0), 0u);
    EXPECT_EQ(through_the_own_read(data, 0, "UTC", nullptr), expected);
}
