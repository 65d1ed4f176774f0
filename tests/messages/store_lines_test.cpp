#include "messages/store_lines.h"

#include "messages/mess_line.h"
#include "messages/t_mess_file.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
// The lines as the plain writer makes them, record after record.
std::string plain_lines(const t_mess_list& list)
{
    std::string out;
    for (const t_stored_mess item : list.items())
        append_mess_line(out, t_mess_key::of(item), item.mess);
    return out;
}

t_mess_list one_message()
{
    t_mess_list list;
    list.add({2031, 3, 23, 9, 45}, "Dentist");
    return list;
}

// Every byte the format allows in a text, alone and mixed, and texts with line ends that an
// add was given (written as spaces).
t_mess_list every_character()
{
    t_mess_list list;
    std::string printable;
    for (int c = 0x20; c < 0x7F; ++c)
        printable += char(c);
    std::string all_bytes;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n')
            all_bytes += char(c);
    const std::string texts[] = {
        printable,
        all_bytes,
        "",
        " leading and trailing  ",
        "\ttabs\tinside\t",
        "äöü ß € 😀 中文",
        "\v\f\x01\x7f",
        std::string(5000, 'x'),
        "a\r\nb",
        "\n",
        "x\r",
        "12345678\r9abcdefg\nhij\n",
    };
    int n = 0;
    for (const std::string& text : texts)
    {
        list.add({2030, 1 + n % 12, 1 + n % 28, n % 24, 15 * (n % 4)}, text);
        ++n;
    }
    return list;
}

// Records of many keys, those that no data file line of this program's writing holds among
// them: numbers wider than their fields, below -1, at the ends of 32 bits.
t_mess_list many_keys()
{
    t_mess_list list;
    for (int i = 0; i < 3000; ++i)
        list.add({2026 + i % 9, i % 13 == 0 ? -1 : 1 + i % 12, i % 7 == 0 ? -1 : 1 + i % 28,
                  i % 5 == 0 ? -1 : i % 24, i % 3 == 0 ? -1 : 15 * (i % 4)},
                 "message " + std::to_string(i));
    const t_mess_key odd[] = {
        {10000, 1, 1, 0, 0},
        {123456, 12, 31, 23, 45},
        {-7, -2, -999, -1000, 10000},
        {INT_MIN, 0, 0, 0, 0},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {0, 9999, 99, 100, 1000},
    };
    for (const t_mess_key& key : odd)
        list.add(key, "odd key");
    return list;
}

// Removed records at the start, among the others, in runs and at the end.
t_mess_list with_removed_records()
{
    t_mess_list list;
    for (int i = 0; i < 200; ++i)
        list.add({2030, 1 + i % 10, 1, -1, -1}, "text " + std::to_string(i));
    list.add({2031, 1, 1, -1, -1}, "the last");
    for (const int mth : {1, 4, 5, 10})
        delete_mess(list, 2030, mth, 1, -1, -1);
    delete_mess(list, 2031, 1, 1, -1, -1);
    return list;
}

t_mess_list all_removed()
{
    t_mess_list list;
    for (int i = 0; i < 50; ++i)
        list.add({2030, 5, 1, -1, -1}, "gone " + std::to_string(i));
    delete_mess(list, 2030, 5, 1, -1, -1);
    return list;
}

// A store read from a data file: line ends of every kind, a byte order mark, Windows-1252.
t_mess_list loaded()
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    write_bytes(data, "\xEF\xBB\xBF  2030   1   2  -1  -1 first\r\n"
                      "  2030   1   3   4  -1 lf only\n"
                      "  2030   1   4   5  15 cr only\r"
                      "2030 1 5 -1 -1   loosely written\r\n"
                      "  2030   1   6  -1  -1 caf\xE9 in Windows-1252\r\n"
                      "  2030   1   7  -1  -1 \tafter a tab\r\n"
                      "  2030   1   8  -1  -1");
    return t_mess_file(data, folder.file("horavex.bak")).read(7, encode_date(2029, 1, 1)).list;
}

struct t_store_case
{
    const char* name;
    std::function<t_mess_list()> make;
};

const t_store_case stores[] = {
    {"empty", [] { return t_mess_list(); }},
    {"one message", one_message},
    {"every character", every_character},
    {"many keys", many_keys},
    {"removed records", with_removed_records},
    {"all removed", all_removed},
    {"loaded", loaded},
};

std::string written_lines(const t_mess_list& list, const t_store_lines_plan& plan)
{
    std::string out;
    write_store_lines(
        list, [&](std::string_view bytes) { out += bytes; }, plan);
    return out;
}

// What a write with a follower handed over: the written bytes, the followed ones, and whether
// every part was followed only after its write and with the bytes written there (a slot taken
// by the next part too early gives other bytes).
struct t_followed_write
{
    std::string written;
    std::string followed;
    bool in_order = true;
};

// follow_pause: how long each follow takes, so that the writes run ahead of it.
t_followed_write write_with_follower(const t_mess_list& list, const t_store_lines_plan& plan,
                                     std::chrono::microseconds follow_pause = {})
{
    t_followed_write result;
    std::mutex mutex; // only the follow reads what the write writes; the pause is outside it
    write_store_lines(
        list,
        [&](std::string_view bytes)
        {
            const std::lock_guard lock(mutex);
            result.written += bytes;
        },
        [&](std::string_view bytes)
        {
            std::this_thread::sleep_for(follow_pause);
            const std::lock_guard lock(mutex);
            const std::size_t at = result.followed.size();
            if (result.written.size() < at + bytes.size() ||
                result.written.compare(at, bytes.size(), bytes) != 0)
                result.in_order = false;
            result.followed += bytes;
        },
        plan);
    return result;
}

void set_changed_time(const std::string& path, std::int64_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
} // namespace

// Made in parts of any size, on any number of threads, the lines are those of the plain
// writer, byte for byte.
TEST(store_lines, parts_on_parallel_threads_give_the_plain_writers_bytes)
{
    const t_store_lines_plan plans[] = {
        {1, 0}, {3, 0}, {1, 1}, {2, 3}, {7, 2}, {64, 8}, {16384, 0}, {16384, 4},
    };
    for (const t_store_case& store : stores)
    {
        const t_mess_list list = store.make();
        const std::string expected = plain_lines(list);
        EXPECT_EQ(expected,
                  [&]
                  {
                      std::string out;
                      append_store_lines(out, list);
                      return out;
                  }())
            << store.name;
        for (const t_store_lines_plan& plan : plans)
            EXPECT_EQ(written_lines(list, plan), expected)
                << store.name << ", " << plan.records_per_part << " a part, " << plan.makers
                << " makers";
        EXPECT_EQ(written_lines(list, t_store_lines_plan::for_store(list.places())), expected)
            << store.name;
    }
}

// Texts from a data file hold no line end, so the store does not ask for their search; an add
// of one with a line end does.
TEST(store_lines, only_a_store_given_a_line_end_is_searched_for_them)
{
    t_mess_list list = loaded();
    ASSERT_EQ(list.count(), 7U);
    EXPECT_FALSE(list.may_hold_line_ends());
    list.add({2030, 2, 1, -1, -1}, "no line end");
    EXPECT_FALSE(list.may_hold_line_ends());
    list.add({2030, 2, 2, -1, -1}, "one\rline");
    EXPECT_TRUE(list.may_hold_line_ends());
    EXPECT_EQ(written_lines(list, {2, 2}), plain_lines(list));
    EXPECT_NE(written_lines(list, {2, 2}).find("one line\r\n"), std::string::npos);
}

// A follower gets every part once written, in order, with the bytes written, on a thread of its
// own or the calling thread's, also when it is slower than the writes.
TEST(store_lines, a_follower_gets_each_part_after_its_write_with_its_bytes)
{
    const t_store_lines_plan plans[] = {
        {1, 0},  {3, 0},     {1, 1},        {2, 3},        {7, 2},
        {64, 8}, {16384, 4}, {1, 1, false}, {2, 3, false}, {7, 2, false},
    };
    for (const t_store_case& store : stores)
    {
        const t_mess_list list = store.make();
        const std::string expected = plain_lines(list);
        for (const t_store_lines_plan& plan : plans)
        {
            const t_followed_write result = write_with_follower(list, plan);
            EXPECT_EQ(result.written, expected) << store.name << ", " << plan.records_per_part
                                                << " a part, " << plan.makers << " makers";
            EXPECT_EQ(result.followed, expected) << store.name << ", " << plan.records_per_part
                                                 << " a part, " << plan.makers << " makers";
            EXPECT_TRUE(result.in_order) << store.name;
        }
    }
    const t_mess_list list = many_keys();
    for (const bool follower_thread : {true, false})
    {
        const t_followed_write slow =
            write_with_follower(list, {20, 4, follower_thread}, std::chrono::microseconds(300));
        EXPECT_EQ(slow.written, plain_lines(list));
        EXPECT_EQ(slow.followed, plain_lines(list));
        EXPECT_TRUE(slow.in_order) << follower_thread;
    }
}

// A follow that fails stops the writes and the making as well: what it raises comes back, no
// thread is left waiting, and only written parts were followed.
TEST(store_lines, a_failing_follow_stops_every_thread_and_its_exception_comes_back)
{
    const t_mess_list list = many_keys();
    const std::string expected = plain_lines(list);
    for (const t_store_lines_plan plan :
         {t_store_lines_plan{10, 0}, t_store_lines_plan{10, 1}, t_store_lines_plan{10, 4},
          t_store_lines_plan{10, 4, false}})
        for (int failing = 0; failing < 5; ++failing)
        {
            std::mutex mutex;
            std::string written, followed;
            int follows = 0;
            const auto write = [&](std::string_view bytes)
            {
                const std::lock_guard lock(mutex);
                written += bytes;
            };
            const auto follow = [&](std::string_view bytes)
            {
                const std::lock_guard lock(mutex);
                if (follows++ == failing)
                    throw std::runtime_error("cannot hash");
                followed += bytes;
            };
            EXPECT_THROW(write_store_lines(list, write, follow, plan), std::runtime_error)
                << plan.makers << " makers";
            EXPECT_EQ(follows, failing + 1) << plan.makers << " makers";
            EXPECT_TRUE(written.starts_with(followed));
            EXPECT_TRUE(expected.starts_with(written));
            EXPECT_LT(written.size(), expected.size()) << plan.makers << " makers";
        }
}

// A write that fails stops the making: what it raises comes back, no later part is handed
// over, and no thread is left waiting.
TEST(store_lines, a_failing_write_stops_every_thread_and_its_exception_comes_back)
{
    const t_mess_list list = many_keys();
    for (const std::size_t makers : {0U, 1U, 4U})
        for (int failing = 0; failing < 5; ++failing)
        {
            std::vector<std::string> pieces;
            const auto write = [&](std::string_view bytes)
            {
                pieces.emplace_back(bytes);
                if (pieces.size() == std::size_t(failing) + 1)
                    throw std::runtime_error("disk full");
            };
            EXPECT_THROW(write_store_lines(list, write, {10, makers}), std::runtime_error);
            EXPECT_EQ(pieces.size(), std::size_t(failing) + 1) << makers << " makers";
            std::string expected_start;
            for (const std::string& piece : pieces)
                expected_start += piece;
            EXPECT_TRUE(plain_lines(list).starts_with(expected_start));
        }
}

// The close's write of a store larger than one part goes through the parallel parts and puts
// the plain writer's bytes in the file.
TEST(store_lines, the_data_file_of_a_large_store_holds_the_plain_writers_bytes)
{
    t_temp_folder folder;
    t_mess_list list;
    for (int i = 0; i < 50000; ++i)
        list.add({2030 + i % 4, 1 + i % 12, 1 + i % 28, i % 24, 15 * (i % 4)},
                 "entry " + std::to_string(i) + (i % 9999 == 0 ? "\r\nwith a break" : ""));
    delete_mess(list, 2031, 2, 2, 1, 15);
    ASSERT_GT(list.places(), t_store_lines_plan{}.records_per_part * 2);
    t_mess_file file(folder.file("horavex.dat"), folder.file("horavex.bak"));
    file.save(list);
    EXPECT_EQ(read_bytes(folder.file("horavex.dat")), plain_lines(list));
}

// The hash a large save keeps of what it wrote is that of the file's bytes: the file touched, or
// copied back unchanged, is still the one written, while one byte changed in its middle is an
// outside change that the next save takes in.
TEST(store_lines, a_large_save_tells_a_touched_file_from_one_changed_in_one_byte)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    t_mess_list list;
    for (int i = 0; i < 100000; ++i)
        list.add({2030 + i % 4, 1 + i % 12, 1 + i % 28, i % 24, 15 * (i % 4)},
                 "entry " + std::to_string(i));
    t_mess_file file(data, folder.file("horavex.bak"));
    file.save(list);
    const std::string saved = read_bytes(data);
    ASSERT_GT(saved.size(), std::size_t(2) << 20);

    set_changed_time(data, 1'000'000'000);
    EXPECT_FALSE(file.save_keeping_outside_changes(list, {}).found) << "touched";
    write_bytes(data + ".copy", saved);
    std::filesystem::rename(data + ".copy", data);
    EXPECT_FALSE(file.save_keeping_outside_changes(list, {}).found) << "copied back";
    EXPECT_EQ(read_bytes(data), saved);

    // A digit of a text in the middle, so that the line stays a message of the same key.
    std::string changed = saved;
    const std::size_t middle = changed.find("entry 5", changed.size() / 2);
    ASSERT_NE(middle, std::string::npos);
    std::size_t digit = middle + 6;
    changed[digit] = changed[digit] == '9' ? '8' : char(changed[digit] + 1);
    ASSERT_EQ(changed.size(), saved.size());
    write_bytes(data, changed); // in place: the same file, the same size
    set_changed_time(data, 1'100'000'000);
    const t_outside_change change = file.save_keeping_outside_changes(list, {});
    EXPECT_TRUE(change.found) << "one byte changed";
    EXPECT_EQ(change.came_in, 1U); // the changed line in place of the one written
    EXPECT_EQ(change.went, 1U);
    EXPECT_EQ(read_bytes(data), changed);
}
