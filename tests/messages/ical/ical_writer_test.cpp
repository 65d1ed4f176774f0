// The export: every block once, with its span, its zone and the text the calendar shows.
#include "messages/ical/ical_test_support.h"

TEST(ical_export, every_block_once_with_its_span_and_the_text_the_calendar_shows)
{
    std::string zone;
    const auto events = events_of(export_icalendar(sample_store(), {"Europe/Berlin", now}), &zone);
    EXPECT_EQ(zone, "Europe/Berlin"); // the system's name, no library prefix
    const std::map<std::string, t_event> expected{
        {"2032@horavex", {"Sabbatical year", "20320101", "20330101", ""}},
        {"2031-04@horavex", {"Spring cleaning", "20310401", "20310501", ""}},
        {"2031-03-21@horavex", {"Car service", "20310321", "20310322", ""}},
        {"2031-03-21T09@horavex",
         {"Team meeting", "20310321T090000", "20310321T100000", "Europe/Berlin"}},
        {"2031-03-21T12:30@horavex",
         {"Lunch; with Sam, at \"Café\"", "20310321T123000", "20310321T124500", "Europe/Berlin"}},
        {"2031-12-31T23:45@horavex",
         {"New Year's Eve, last quarter", "20311231T234500", "20320101T000000", "Europe/Berlin"}},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (const auto& [uid, want] : expected)
    {
        ASSERT_TRUE(events.count(uid)) << uid;
        const t_event& got = events.at(uid);
        EXPECT_EQ(got.summary, want.summary) << uid;
        EXPECT_EQ(got.start, want.start) << uid;
        EXPECT_EQ(got.end, want.end) << uid;
        EXPECT_EQ(got.start_zone, want.start_zone) << uid;
    }
}

TEST(ical_export, a_zone_without_a_name_writes_timed_events_in_utc)
{
    // The tests run with TZ=UTC, so the local hour is the UTC hour.
    const std::string text = export_icalendar(sample_store(), {"", now});
    const auto events = events_of(text, nullptr);
    EXPECT_EQ(events.at("2031-03-21T09@horavex").start, "20310321T090000Z");
    EXPECT_EQ(events.at("2031-03-21T09@horavex").start_zone, "");
    EXPECT_EQ(text.find("BEGIN:VTIMEZONE"), std::string::npos);
    EXPECT_EQ(events.at("2031-03-21@horavex").start, "20310321"); // dates stay dates
}

TEST(ical_export, an_empty_store_is_a_valid_empty_calendar)
{
    const std::string text = export_icalendar(t_mess_list{}, {"Europe/Berlin", now});
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(events_of(text, nullptr).empty());
}

// ---- the streamed export against the one libical builds whole

#include "ical_reference_writer.h"
#include "messages/ical/content_line_writing.h"
#include "support/t_process_zone.h"

#include <cstdlib>
#include <random>
#include <thread>

namespace
{
t_mess_list store_of(const std::vector<t_list_itm>& items)
{
    t_mess_list list;
    for (const t_list_itm& item : items)
        list.add(item);
    return list;
}

// libical cuts a line whose last part is 73 octets without a space, ';' or ':' between its CR
// and LF ("...\r" CR LF " " LF), and writes the start of the year 1 as a date without its
// VALUE=DATE; the export writes that part whole and every date with VALUE=DATE. Everything
// else is the same.
std::string mended(std::string text)
{
    for (std::size_t at = text.find("DTSTART:00010101\r\n"); at != std::string::npos;
         at = text.find("DTSTART:00010101\r\n", at))
        text.replace(at, 8, "DTSTART;VALUE=DATE:");
    for (std::size_t at = text.find("\r\r\n \n"); at != std::string::npos;
         at = text.find("\r\r\n \n", at))
        text.replace(at, 5, "\r\n");
    return text;
}

// Every quarter hour and hour of a day.
void add_day_of_blocks(std::vector<t_list_itm>& items, int yr, int mth, int day)
{
    for (int hr = 0; hr < 24; ++hr)
    {
        items.emplace_back("Hour " + std::to_string(hr), yr, mth, day, hr, -1);
        for (int q = 0; q < 60; q += 15)
            items.emplace_back("Quarter", yr, mth, day, hr, q);
    }
}

std::vector<t_list_itm> levels_and_texts()
{
    return {
        {"Sabbatical year", 2032, -1, -1, -1, -1},
        {"Spring cleaning", 2031, 4, -1, -1, -1},
        {"December", 2031, 12, -1, -1, -1},
        {"Car service", 2031, 3, 21, -1, -1},
        {"Leap day", 2032, 2, 29, -1, -1},
        {"New Year's Eve", 2031, 12, 31, -1, -1},
        {"Team meeting", 2031, 3, 21, 9, -1},
        {"Lunch; with Sam, at \"Café\" \\o/", 2031, 3, 21, 12, 30},
        {"Old text", 2031, 12, 31, 23, 45},
        {"New Year's Eve, last quarter", 2031, 12, 31, 23, 45},
        {"Zoë, Ærøskøbing, Łódź, 東京, 𝄞 and €", 2031, 5, 1, 8, 15},
        {"tab\there, bell\x07, delete\x7f, CR\r, LF\n, BS\b, FF\f, backslash\\ end\\", 2031, 5, 2,
         -1, -1},
        {std::string("before NUL\0after", 16), 2031, 5, 3, -1, -1},
        {"", 2031, 5, 4, -1, -1},
        {" \t ", 2031, 5, 5, -1, -1},
        {"shown before", 2031, 5, 6, -1, -1},
        {"  ", 2031, 5, 6, -1, -1}, // the newest text is blank: no event
        {"  leading and trailing spaces  ", 2031, 5, 7, -1, -1},
        {"The first year", 1, -1, -1, -1, -1},
        {"In the year 2200", 2200, 12, 31, 23, 45},
        {"The first hour", 1, 1, 1, 0, -1},
        // Keys of an odd shape and keys of no moment.
        {"odd year with a day", 2033, -1, 1, -1, -1},
        {"year", 2033, -1, -1, -1, -1},
        {"odd month with an hour", 2033, 3, -1, 9, -1},
        {"odd year with a day again", 2033, -1, 1, -1, -1},
        {"odd minute", 2033, 3, 1, 9, 7},
        {"30 February", 2031, 2, 30, -1, -1},
        {"hour 24", 2031, 2, 3, 24, -1},
        {"year 0", 0, -1, -1, -1, -1},
        {"minute 60", 2031, 2, 3, 4, 60},
    };
}

std::vector<t_list_itm> long_lines()
{
    std::vector<t_list_itm> items;
    const std::string pieces[] = {"x", "é", "€", "𝄞", " ", ";", ":", ",", "\\", "ab"};
    std::mt19937 random(20310321);
    int day = 1;
    for (std::size_t length = 55; length <= 240; ++length)
        for (const std::string& filler : {std::string("x"), std::string("é"), std::string("€"),
                                          std::string("𝄞"), std::string("mixed")})
        {
            std::string text = "x"; // nor at the start
            while (text.size() < length)
                text += filler == "mixed" ? pieces[random() % std::size(pieces)] : filler;
            text += "x"; // libical's reader drops spaces at the end
            items.emplace_back(text, 2034 + day / 300, 1 + day / 28 % 12, 1 + day % 28, -1, -1);
            ++day;
        }
    return items;
}

std::vector<t_list_itm> around_the_changes()
{
    std::vector<t_list_itm> items;
    // Berlin and London: the last Sundays of March and October; New York: the second Sunday
    // of March and the first of November; Adelaide and Lord Howe (half an hour): the first
    // Sundays of April and October; Kolkata and Kathmandu have no changes, on odd offsets.
    for (const auto& [mth, day] : {std::pair{3, 30}, {10, 26}, {3, 9}, {11, 2}, {4, 6}, {10, 5}})
        add_day_of_blocks(items, 2031, mth, day);
    add_day_of_blocks(items, 2040, 3, 25); // past the years libical writes rules for one by one
    add_day_of_blocks(items, 1990, 10, 28);
    items.emplace_back("A summer quarter", 2031, 7, 1, 12, 15);
    return items;
}

std::vector<t_list_itm> random_store(std::uint32_t seed, int n)
{
    std::mt19937 random(seed);
    const std::string words[] = {"Zoë",  "car", "wash", ";",    ",",  "\\", ":",  " ",
                                 "日本", "€",   "\t",   "\x01", "\r", "\n", "ßü", "long"};
    std::vector<t_list_itm> items;
    for (int i = 0; i < n; ++i)
    {
        std::string text;
        const int count = int(random() % 40);
        for (int w = 0; w < count; ++w)
            text += words[random() % std::size(words)];
        const int yr = 2029 + int(random() % 4);
        const int level = int(random() % 5);
        const int mth = level >= 1 ? 1 + int(random() % 12) : -1;
        const int day = level >= 2 ? 1 + int(random() % 28) : -1;
        const int hr = level >= 3 ? int(random() % 24) : -1;
        const int qtr = level >= 4 ? int(random() % 4) * 15 : -1;
        items.emplace_back(text, yr, mth, day, hr, qtr);
    }
    return items;
}
} // namespace

TEST(ical_export, the_streamed_text_is_the_text_libical_writes_for_each_store_and_zone)
{
    const struct
    {
        const char* name;
        std::vector<t_list_itm> items;
    } stores[] = {
        {"levels and texts", levels_and_texts()},
        {"long lines", long_lines()},
        {"around the changes", around_the_changes()},
        {"random", random_store(7, 3000)},
        {"empty", {}},
    };
    const struct
    {
        const char* zone_name; // the export's zone
        const char* process;   // TZ, the zone a zone without a name is read in
    } zones[] = {
        {"Europe/Berlin", "Europe/Berlin"},
        {"America/New_York", "UTC"},
        {"Asia/Kolkata", "UTC"},
        {"Asia/Kathmandu", "UTC"},
        {"Australia/Lord_Howe", "UTC"},
        {"Australia/Adelaide", "UTC"},
        {"Europe/London", "UTC"},
        {"", "Europe/Berlin"},
        {"", "America/New_York"},
        {"", "Australia/Lord_Howe"},
        {"UTC", "UTC"},
        {"Not/A_Zone", "Asia/Kolkata"},
    };
    for (const auto& store : stores)
        for (const auto& zone : zones)
        {
            const t_process_zone process(zone.process);
            const t_mess_list list = store_of(store.items);
            const t_ical_export_options options{zone.zone_name, now};
            const std::string expected = mended(reference::export_icalendar(list, options));
            const std::string streamed = export_icalendar(list, options);
            if (streamed != expected)
            {
                std::size_t at = 0;
                while (at < streamed.size() && at < expected.size() && streamed[at] == expected[at])
                    ++at;
                const std::size_t from = at > 200 ? at - 200 : 0;
                FAIL() << store.name << " in " << zone.zone_name << " / " << zone.process
                       << " differs at " << at << ":\n"
                       << expected.substr(from, 400) << "\n---- streamed:\n"
                       << streamed.substr(from, 400);
            }
        }
}

TEST(ical_export, blocks_that_end_after_the_year_9999_are_left_out)
{
    // iCalendar writes four digits of a year: the year 9999, its December, its last day and,
    // in Berlin, its last hour end on 1 January 10000 (libical wrote every date of the year
    // 9999 as 00000000T000000).
    const t_mess_list list = store_of({{"The last year", 9999, -1, -1, -1, -1},
                                       {"December", 9999, 12, -1, -1, -1},
                                       {"The last day", 9999, 12, 31, -1, -1},
                                       {"The last hour", 9999, 12, 31, 23, -1},
                                       {"An hour before", 9999, 12, 31, 22, -1},
                                       {"November", 9999, 11, -1, -1, -1}});
    const std::string berlin = export_icalendar(list, {"Europe/Berlin", now});
    EXPECT_EQ(berlin.find("10000"), std::string::npos);
    EXPECT_NE(berlin.find("DTEND;TZID=Europe/Berlin:99991231T230000\r\n"), std::string::npos);
    const std::string text = export_icalendar(list, {"", now}); // in UTC, as TZ is
    const auto events = events_of(text, nullptr);
    ASSERT_EQ(events.size(), 2u) << text;
    EXPECT_EQ(events.at("9999-11@horavex").end, "99991201");
    EXPECT_EQ(events.at("9999-12-31T22@horavex").end, "99991231T230000Z");
}

TEST(ical_export, a_last_part_of_73_octets_is_not_cut_between_its_cr_and_lf)
{
    // SUMMARY: and 73 octets with no place to cut: libical's last part ends in a lone CR.
    const std::string text(73, 'x');
    const t_mess_list list = store_of({{text, 2031, 3, 21, -1, -1}});
    const std::string libical = reference::export_icalendar(list, {"UTC", now});
    ASSERT_NE(libical.find("\r\r\n \n"), std::string::npos); // the fault, as libical has it
    const std::string streamed = export_icalendar(list, {"UTC", now});
    EXPECT_NE(streamed.find("SUMMARY:\r\n " + text + "\r\nTRANSP"), std::string::npos);
    for (std::size_t at = streamed.find('\r'); at != std::string::npos;
         at = streamed.find('\r', at + 1))
        ASSERT_EQ(streamed[at + 1], '\n') << at; // every line ends in CR LF
    EXPECT_EQ(events_of(streamed, nullptr).at("2031-03-21@horavex").summary, text);
}

TEST(ical_export, the_text_goes_to_the_sink_in_bounded_pieces_and_stops_when_the_sink_does)
{
    const t_mess_list list = store_of(random_store(11, 40000));
    std::vector<std::size_t> sizes;
    std::string whole;
    EXPECT_TRUE(write_icalendar(list, {"Europe/Berlin", now},
                                [&](std::string_view piece)
                                {
                                    sizes.push_back(piece.size());
                                    whole += piece;
                                    return true;
                                }));
    EXPECT_GT(sizes.size(), 3u);
    for (const std::size_t size : sizes)
        EXPECT_LT(size, 320u * 1024);
    EXPECT_EQ(whole, mended(reference::export_icalendar(list, {"Europe/Berlin", now})));

    int calls = 0;
    EXPECT_FALSE(write_icalendar(list, {"Europe/Berlin", now},
                                 [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2); // nothing more after the sink said no
}

TEST(ical_export, the_lines_read_back_by_libical_give_every_text_whole)
{
    // Every text of the long lines, folded at 75 octets, read back as it was.
    const std::vector<t_list_itm> items = long_lines();
    const std::string text = export_icalendar(store_of(items), {"Europe/Berlin", now});
    std::size_t line_start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         line_start = end + 2, end = text.find("\r\n", line_start))
        ASSERT_LE(end - line_start, 75u) << text.substr(line_start, end - line_start);
    const auto events = events_of(text, nullptr);
    ASSERT_EQ(events.size(), items.size());
    for (const t_list_itm& item : items)
    {
        const std::string uid = uid_of(t_mess_key::of(item));
        std::string want = item.mess;
        EXPECT_EQ(events.at(uid).summary, want) << uid;
    }
}

// ---- the events in slices on several threads against the events in one go

namespace
{
// A large store out of the order of time, so that its order is made on several threads too:
// the random store, a day of every block in order, and the odd keys and keys of no moment.
std::vector<t_list_itm> large_store()
{
    std::vector<t_list_itm> items = random_store(29, 70000);
    add_day_of_blocks(items, 2031, 3, 30);
    for (const t_list_itm& item : levels_and_texts())
        items.push_back(item);
    return items;
}

// The texts equal, or where they part (a diff of texts this large takes too long).
::testing::AssertionResult same_text(const std::string& text, const std::string& expected)
{
    if (text == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < text.size() && at < expected.size() && text[at] == expected[at])
        ++at;
    const std::size_t from = at > 200 ? at - 200 : 0;
    return ::testing::AssertionFailure()
           << "differs at " << at << " of " << expected.size() << ":\n"
           << expected.substr(from, 400) << "\n---- written:\n"
           << text.substr(from, 400);
}

std::string in_slices(const t_mess_list& list, const t_ical_export_options& options,
                      const t_ical_threads& threads)
{
    std::string text;
    EXPECT_TRUE(write_icalendar(
        list, options,
        [&](std::string_view piece)
        {
            EXPECT_LE(piece.size(), 256u * 1024);
            text += piece;
            return true;
        },
        threads));
    return text;
}
} // namespace

TEST(ical_export, the_events_written_in_slices_on_threads_are_those_written_in_one_go)
{
    const struct
    {
        const char* name;
        std::vector<t_list_itm> items;
    } stores[] = {
        {"levels and texts", levels_and_texts()}, // odd keys that share an order, too
        {"around the changes", around_the_changes()},
        {"long lines", long_lines()},
        {"large", large_store()},
        {"one block", {{"first", 2031, 3, 21, -1, -1}, {"second", 2031, 3, 21, -1, -1}}},
        {"empty", {}},
    };
    // One record a slice puts a slice boundary between every two blocks; 7 and 64 cut blocks
    // of several records (the slice then ends where the block does).
    const t_ical_threads choices[] = {{1, 1}, {2, 1}, {3, 7}, {8, 64}, {4, 4096}, {2, 100000}};
    for (const auto& store : stores)
        for (const char* zone : {"Europe/Berlin", ""})
        {
            const t_process_zone process("America/New_York");
            const t_mess_list list = store_of(store.items);
            const t_ical_export_options options{zone, now};
            const std::string whole = in_slices(list, options, {1, 0});
            for (const t_ical_threads& threads : choices)
                EXPECT_TRUE(same_text(in_slices(list, options, threads), whole))
                    << store.name << " in '" << zone << "' on " << threads.threads
                    << " threads, slices of " << threads.slice_records;
        }
}

TEST(ical_export, the_sink_of_the_slices_is_called_on_the_calling_thread_until_it_stops)
{
    const t_mess_list list = store_of(large_store());
    const std::thread::id caller = std::this_thread::get_id();
    for (const int taken : {1, 2, 5, 40})
    {
        int calls = 0;
        EXPECT_FALSE(write_icalendar(list, {"Europe/Berlin", now},
                                     [&](std::string_view)
                                     {
                                         EXPECT_EQ(std::this_thread::get_id(), caller);
                                         return ++calls < taken;
                                     },
                                     {4, 16}));
        EXPECT_EQ(calls, taken); // nothing more after the sink said no
    }
}

TEST(ical_export, a_large_store_out_of_order_is_the_text_libical_writes)
{
    // Enough records for the order to be made and sorted on several threads, and for the
    // slices.
    const t_process_zone process("Europe/Berlin");
    std::vector<t_list_itm> items = random_store(31, 300000);
    for (const t_list_itm& item : large_store())
        items.push_back(item);
    const t_mess_list list = store_of(items);
    for (const char* zone : {"Europe/Berlin"})
        EXPECT_TRUE(same_text(export_icalendar(list, {zone, now}),
                              mended(reference::export_icalendar(list, {zone, now}))))
            << zone;
}

TEST(ical_export, the_sink_gets_pieces_up_to_the_largest_it_takes_and_the_same_text)
{
    const t_mess_list list = store_of(random_store(13, 40000));
    const std::string expected = mended(reference::export_icalendar(list, {"Europe/Berlin", now}));
    std::size_t default_calls = 0;
    write_icalendar(list, {"Europe/Berlin", now},
                    [&](std::string_view)
                    {
                        ++default_calls;
                        return true;
                    });
    // Smaller than an event, a slice's size, and more than the whole text.
    for (const std::size_t largest :
         {std::size_t(1000), std::size_t(300000), std::size_t(64) << 20})
        for (const t_ical_threads& threads : {t_ical_threads{1, 0}, t_ical_threads{4, 4096}})
        {
            std::string whole;
            std::size_t calls = 0, most = 0;
            EXPECT_TRUE(write_icalendar(
                list, {"Europe/Berlin", now, largest},
                [&](std::string_view piece)
                {
                    ++calls;
                    most = std::max(most, piece.size());
                    whole += piece;
                    return true;
                },
                threads));
            EXPECT_LE(most, largest) << largest;
            EXPECT_TRUE(whole == expected) << largest << " on " << threads.threads;
            if (largest > 1000000 && threads.threads > 1)
            {
                // Whole slices, not pieces of them.
                EXPECT_GT(most, std::size_t(256 * 1024));
                EXPECT_LT(calls, default_calls);
            }
        }
}
