#include "messages/t_mess_saver.h"

#include "messages/data_file_rewrite.h"
#include "messages/t_mess_file.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const t_date_time now = encode_date(2030, 1, 1);
const t_date_time cutoff = now - std::chrono::hours(24 * 7);

t_list_itm day_item(const std::string& text, std::int32_t day)
{
    return t_list_itm(text, 2031, 3, day, -1, -1);
}

std::vector<std::string> texts_of(const t_mess_list& list)
{
    std::vector<std::string> texts;
    for (const t_list_itm& item : list.items())
        texts.push_back(item.mess);
    return texts;
}

constexpr auto never = 1h; // a delay no test waits out
constexpr t_rewrite_limits no_rewrite{std::uint64_t(1) << 40, 24h};

// A folder with a data file and its journal, and a saver that rewrites the data file as the
// program does; records the texts of each rewrite's copy and every report.
struct t_diary
{
    t_temp_folder folder;
    std::string data = folder.file("horavex.dat");
    t_mess_file file{data, folder.file("horavex.bak")};
    t_mess_journal journal{data};
    std::mutex mutex;
    int rewrites = 0;
    std::vector<std::uint64_t> throughs; // how many changes each rewrite was told it holds
    std::vector<std::string> reports;
    std::vector<std::string> failures; // the next rewrites raise these, first to last
    std::function<void()> before_rewrite = [] {};

    t_mess_saver::t_rewrite rewrite()
    {
        return [this](std::uint64_t covered, std::uint64_t through,
                      const t_atomic_file_writer::t_commit_hooks& hooks)
        {
            before_rewrite();
            {
                std::lock_guard lock(mutex);
                ++rewrites;
                throughs.push_back(through);
                if (!failures.empty())
                {
                    const std::string failure = failures.front();
                    failures.erase(failures.begin());
                    throw std::runtime_error(failure);
                }
            }
            t_mess_list written;
            rewrite_data_file(file, journal, covered, hooks, written);
        };
    }
    t_mess_saver::t_report report()
    {
        return [this](const std::string& error)
        {
            std::lock_guard lock(mutex);
            reports.push_back(error);
        };
    }
    // The data file as the start-up read it.
    void start_with(const std::string& text)
    {
        write_bytes(data, text);
        t_mess_list read = file.load(7, now).list;
        journal.replay(read, cutoff);
    }
    // What a start-up after a kill would find: the data file with the journal replayed.
    std::vector<std::string> read_back()
    {
        t_mess_file again(data, folder.file("horavex.bak"));
        auto loaded = again.load(7, now);
        t_mess_journal replayed(data);
        replayed.replay(loaded.list, cutoff);
        return texts_of(loaded.list);
    }
};
} // namespace

TEST(mess_saver, one_journal_write_takes_every_change_in_order_and_the_data_file_waits)
{
    t_diary d;
    d.start_with("  2031   3  20  -1  -1 loaded\r\n");
    {
        t_mess_saver saver(never, d.journal, d.rewrite(), d.report(), no_rewrite);
        saver.added(day_item("first", 21));
        saver.added(day_item("second", 21));
        saver.removed(t_mess_key{2031, 3, 21, -1, -1});
        saver.added(day_item("third", 21));
        saver.removed(t_mess_key{2031, 3, 22, -1, -1}); // nothing there
        saver.added(day_item("fourth", 23));
        EXPECT_EQ(saver.wait_until_written(), "");
        const std::string journal = read_bytes(d.journal.path());
        const std::string changes = "  2031   3  21  -1  -1 first\r\n"
                                    "  2031   3  21  -1  -1 second\r\n"
                                    "  2031   3  21  -1  -1\r\n"
                                    "  2031   3  21  -1  -1 third\r\n"
                                    "  2031   3  22  -1  -1\r\n"
                                    "  2031   3  23  -1  -1 fourth\r\n";
        ASSERT_TRUE(journal.ends_with(changes)) << journal;
        EXPECT_TRUE(journal.starts_with("#horavex journal ")) << journal;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 7);
    }
    EXPECT_EQ(d.rewrites, 0);
    EXPECT_EQ(read_bytes(d.data), "  2031   3  20  -1  -1 loaded\r\n"); // not rewritten
    EXPECT_EQ(d.reports, std::vector<std::string>{""});
    EXPECT_EQ(d.read_back(), (std::vector<std::string>{"loaded", "third", "fourth"}));
}

TEST(mess_saver, writes_by_itself_after_the_delay)
{
    t_diary d;
    std::promise<void> reported;
    t_mess_saver saver(
        20ms, d.journal, d.rewrite(), [&](const std::string&) { reported.set_value(); },
        no_rewrite);
    saver.added(day_item("entered", 21));
    ASSERT_EQ(reported.get_future().wait_for(30s), std::future_status::ready);
    EXPECT_EQ(d.read_back(), std::vector<std::string>{"entered"});
}

// The journal's limits, one at a time: each brings a rewrite of the whole store by itself, and
// the journal starts again from there, so a start-up reads every message once.
TEST(mess_saver, a_journal_past_its_size_or_age_brings_a_rewrite_and_starts_again)
{
    for (const t_rewrite_limits limits :
         {t_rewrite_limits{60, 24h}, t_rewrite_limits{1 << 20, 30ms}})
    {
        t_diary d;
        d.start_with("  2031   3  20  -1  -1 loaded\r\n");
        t_mess_saver saver(0ms, d.journal, d.rewrite(), d.report(), limits);
        saver.added(day_item("a first message long enough to pass sixty bytes", 21));
        EXPECT_EQ(saver.wait_until_written(), "");
        for (int waited = 0;
             waited < 3000 && read_bytes(d.data) == "  2031   3  20  -1  -1 loaded\r\n"; ++waited)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(read_bytes(d.data), "  2031   3  20  -1  -1 loaded\r\n  2031   3  21  -1  -1 a "
                                      "first message long enough to pass sixty bytes\r\n");
        for (int waited = 0; waited < 3000 && d.journal.changes_size() > 0; ++waited)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(d.journal.changes_size(), 0u);
        saver.added(day_item("second", 22));
        EXPECT_EQ(saver.wait_until_written(), "");
        EXPECT_EQ(d.read_back(),
                  (std::vector<std::string>{
                      "loaded", "a first message long enough to pass sixty bytes", "second"}));
    }
}

// A rewrite of a large store takes long; entries made meanwhile are in the journal at once, and
// stay there after the rewrite, which does not hold them.
TEST(mess_saver, changes_made_during_a_slow_rewrite_are_journaled_at_once_and_kept_after_it)
{
    t_diary d;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    bool first = true;
    d.before_rewrite = [&]
    {
        if (!std::exchange(first, false))
            return;
        started.set_value();
        released.wait(); // a disk that does not answer
    };
    t_mess_saver saver(0ms, d.journal, d.rewrite(), d.report(), no_rewrite);
    saver.added(day_item("one", 21));
    auto rewritten = std::async(std::launch::async, [&] { return saver.rewrite_now(); });
    ASSERT_EQ(started.get_future().wait_for(30s), std::future_status::ready);
    saver.added(day_item("two", 21));
    saver.removed(t_mess_key{2031, 3, 21, -1, -1});
    saver.added(day_item("three", 22));
    EXPECT_EQ(saver.wait_until_written(), ""); // while the rewrite still waits
    EXPECT_EQ(d.read_back(), std::vector<std::string>{"three"});
    release.set_value();
    EXPECT_EQ(rewritten.get(), "");
    EXPECT_EQ(read_bytes(d.data), "  2031   3  21  -1  -1 one\r\n");
    EXPECT_EQ(d.read_back(), std::vector<std::string>{"three"});
    EXPECT_EQ(saver.rewrite_now(), "");
    EXPECT_EQ(read_bytes(d.data), "  2031   3  22  -1  -1 three\r\n");
    EXPECT_EQ(d.journal.changes_size(), 0u);
}

TEST(mess_saver, a_failed_rewrite_is_reported_and_the_journal_keeps_the_changes)
{
    t_diary d;
    d.failures = {"Unable to write to /full/horavex.dat"};
    t_mess_saver saver(never, d.journal, d.rewrite(), d.report(), no_rewrite);
    saver.added(day_item("kept", 21));
    EXPECT_EQ(saver.rewrite_now(), "Unable to write to /full/horavex.dat");
    EXPECT_EQ(d.read_back(), std::vector<std::string>{"kept"});
    saver.added(day_item("later", 22));
    EXPECT_EQ(saver.rewrite_now(), "");
    EXPECT_EQ(d.rewrites, 2);
    EXPECT_EQ(read_bytes(d.data),
              "  2031   3  21  -1  -1 kept\r\n  2031   3  22  -1  -1 later\r\n");
    EXPECT_EQ(d.read_back(), (std::vector<std::string>{"kept", "later"}));
    EXPECT_EQ(d.reports,
              (std::vector<std::string>{"", "Unable to write to /full/horavex.dat", "", ""}));
}

// A journal that cannot be written (a folder took its place here): the failure is told, and the
// change goes with the next one once the journal can be written again.
TEST(mess_saver, a_journal_that_cannot_be_written_is_reported_and_written_with_the_next_change)
{
    t_diary d;
    std::filesystem::create_directory(d.journal.path());
    t_mess_saver saver(never, d.journal, d.rewrite(), d.report(), no_rewrite);
    saver.added(day_item("kept in memory", 21));
    const std::string error = saver.wait_until_written();
    EXPECT_NE(error.find("horavex.dat.journal"), std::string::npos) << error;
    std::filesystem::remove(d.journal.path());
    saver.added(day_item("later", 22));
    EXPECT_EQ(saver.wait_until_written(), "");
    EXPECT_EQ(d.read_back(), (std::vector<std::string>{"kept in memory", "later"}));
    EXPECT_EQ(d.reports, (std::vector<std::string>{error, ""}));
    EXPECT_EQ(d.rewrites, 0);
}

TEST(mess_saver, ending_drops_what_is_not_written_yet_and_does_not_wait_for_the_delay)
{
    t_diary d;
    const auto start = std::chrono::steady_clock::now();
    {
        t_mess_saver saver(never, d.journal, d.rewrite(), d.report());
        saver.added(day_item("the close writes this", 21));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(d.rewrites, 0);
    EXPECT_FALSE(std::filesystem::exists(d.journal.path()));
    t_mess_saver idle(never, d.journal, d.rewrite(), d.report());
    EXPECT_EQ(idle.wait_until_written(), ""); // nothing to write: no wait
}

// Another program rewrote the data file between two rewrites (an editor's save): the next
// rewrite takes its contents as the base and makes the changes since the last one on them; each
// rewrite is told how many of the changes passed in it holds.
TEST(mess_saver, a_rewrite_after_another_program_changed_the_data_file_builds_on_its_contents)
{
    t_diary d;
    d.start_with("  2031   3  20  -1  -1 loaded\r\n");
    t_mess_saver saver(never, d.journal, d.rewrite(), d.report(), no_rewrite);
    saver.added(day_item("first", 21));
    saver.removed(t_mess_key{2031, 3, 20, -1, -1});
    EXPECT_EQ(saver.rewrite_now(), "");
    EXPECT_EQ(read_bytes(d.data), "  2031   3  21  -1  -1 first\r\n");
    std::filesystem::remove(d.data);
    write_bytes(d.data, "  2031   3  19  -1  -1 from outside\r\n  2031   3  21  -1  -1 first\r\n");
    saver.added(day_item("second", 22));
    EXPECT_EQ(saver.rewrite_now(), "");
    EXPECT_EQ(read_bytes(d.data), "  2031   3  19  -1  -1 from outside\r\n"
                                  "  2031   3  21  -1  -1 first\r\n"
                                  "  2031   3  22  -1  -1 second\r\n");
    EXPECT_EQ(d.throughs, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(d.read_back(), (std::vector<std::string>{"from outside", "first", "second"}));
}
