/*
 * Checks a saver that takes changes to a message store, applies them in order to a copy and passes
 * that copy to a save function supplied by the test. A save that returns is reported as an empty
 * string; one that throws has its exception text reported, and wait_until_written returns the same
 * text. The save runs while the test thread goes on adding, so what it records is read after a
 * wait, after the saver has ended, or under a mutex. Long delays leave the wait as the only
 * trigger, short ones let the timer start the write.
 */
#include "messages/t_mess_saver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Records what each write was given and what was reported after it.
struct t_recorder
{
    std::mutex mutex;
    std::vector<std::vector<std::string>> writes; // the texts of the copy, in store order
    std::vector<std::string> reports;
    std::vector<std::string> failures; // the next writes raise these, first to last

    // The returned function holds a pointer to this recorder, so the recorder must outlive the
    // saver. The tests declare it first, which makes it the last to be destroyed.
    t_mess_saver::t_save save()
    {
        return [this](t_mess_list& copy, std::uint64_t)
        {
            std::vector<std::string> texts;
            for (const t_list_itm& item : copy.items())
                texts.push_back(item.mess);
            std::lock_guard lock(mutex);
            writes.push_back(texts);
            // The copy is recorded before the failure is raised, so a failed attempt counts in
            // writes too.
            if (!failures.empty())
            {
                const std::string failure = failures.front();
                // Taken off before the throw, so that each failure is raised once and the
                // following write succeeds.
                failures.erase(failures.begin());
                throw std::runtime_error(failure);
            }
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
};

t_list_itm day_item(const std::string& text, std::int32_t day)
{
    // Hour and quarter of -1 make this an item of the whole day, so all items given the same day
    // share one key.
    return t_list_itm(text, 2031, 3, day, -1, -1);
}

t_mess_list store_of(std::initializer_list<t_list_itm> items)
{
    t_mess_list list;
    for (const t_list_itm& item : items)
        list.add(item);
    return list;
}

constexpr auto never = 1h; // a delay no test waits out
} // namespace

TEST(mess_saver, one_write_takes_every_change_in_order_on_the_copy_of_the_store)
{
    t_recorder rec;
    {
        t_mess_saver saver(store_of({day_item("loaded", 20)}), never, rec.save(), rec.report());
        saver.added(day_item("first", 21));
        saver.added(day_item("second", 21));
        // Takes away both "first" and "second", which share this key. "third" has the same key but
        // comes later, so it survives only if the order of the changes is kept.
        saver.removed(t_mess_key{2031, 3, 21, -1, -1});
        saver.added(day_item("third", 21));
        saver.removed(t_mess_key{2031, 3, 22, -1, -1}); // nothing there
        saver.added(day_item("fourth", 23));
        // The delay is an hour, so the wait itself has to bring the write forward.
        EXPECT_EQ(saver.wait_until_written(), "");
    }
    ASSERT_EQ(rec.writes.size(), 1u);
    EXPECT_EQ(rec.writes[0], (std::vector<std::string>{"loaded", "third", "fourth"}));
    EXPECT_EQ(rec.reports, std::vector<std::string>{""});
}

TEST(mess_saver, writes_by_itself_after_the_delay)
{
    std::promise<void> reported;
    std::vector<std::vector<std::string>> writes;
    t_mess_saver saver(
        t_mess_list{}, 20ms,
        [&](t_mess_list& copy, std::uint64_t) { writes.push_back({copy.items().back().mess}); },
        [&](const std::string&) { reported.set_value(); });
    saver.added(day_item("entered", 21));
    // The report follows the write, so once the future is ready the vector can be read without a
    // mutex.
    ASSERT_EQ(reported.get_future().wait_for(30s), std::future_status::ready);
    EXPECT_EQ(writes, std::vector<std::vector<std::string>>{{"entered"}});
}

TEST(mess_saver, changes_made_during_a_slow_write_return_at_once_and_go_into_the_next)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    std::mutex mutex;
    std::vector<std::size_t> sizes;
    t_mess_saver saver(
        t_mess_list{}, 0ms,
        [&](t_mess_list& copy, std::uint64_t)
        {
            {
                std::lock_guard lock(mutex);
                sizes.push_back(copy.count());
                // Only the first write signals: setting the promise a second time would throw.
                if (sizes.size() == 1)
                    started.set_value();
            }
            // Waits outside the lock. The shared future stays ready once released, so the second
            // write passes straight through.
            released.wait(); // a disk that does not answer
        },
        [](const std::string&) {});
    saver.added(day_item("one", 21));
    ASSERT_EQ(started.get_future().wait_for(30s), std::future_status::ready);
    saver.added(day_item("two", 21)); // must not wait for the write in progress
    saver.added(day_item("three", 21));
    // Reached only if the two additions above returned while the first write was still held;
    // otherwise the test would hang here.
    release.set_value();
    EXPECT_EQ(saver.wait_until_written(), "");
    std::lock_guard lock(mutex);
    // The first copy held "one". The two changes made meanwhile went together into a single second
    // write, which therefore saw three items.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 3}));
}

TEST(mess_saver, a_failed_write_is_reported_and_the_next_change_writes_again)
{
    t_recorder rec;
    rec.failures = {"Unable to write to /full/horavex.dat"};
    t_mess_saver saver(t_mess_list{}, never, rec.save(), rec.report());
    saver.added(day_item("kept in memory", 21));
    EXPECT_EQ(saver.wait_until_written(), "Unable to write to /full/horavex.dat");
    saver.added(day_item("later", 22));
    EXPECT_EQ(saver.wait_until_written(), "");
    ASSERT_EQ(rec.writes.size(), 2u);
    // The failed write did not lose its change: the copy still holds it when the next change
    // arrives.
    EXPECT_EQ(rec.writes[1], (std::vector<std::string>{"kept in memory", "later"}));
    EXPECT_EQ(rec.reports, (std::vector<std::string>{"Unable to write to /full/horavex.dat", ""}));
}

TEST(mess_saver, ending_drops_what_is_not_written_yet_and_does_not_wait_for_the_delay)
{
    t_recorder rec;
    const auto start = std::chrono::steady_clock::now();
    {
        t_mess_saver saver(t_mess_list{}, never, rec.save(), rec.report());
        saver.added(day_item("the close writes this", 21));
    }
    // Covers the saver's destructor. The limit is generous for a slow machine yet far below the
    // one-hour delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_TRUE(rec.writes.empty());
    t_mess_saver idle(t_mess_list{}, never, rec.save(), rec.report());
    EXPECT_EQ(idle.wait_until_written(), ""); // nothing to write: no wait
}

// A write that found the data file changed by another program gives back what it wrote in
// place of the copy; the next write starts from that, and each write is told how many of the
// changes passed in it holds.
TEST(mess_saver, a_copy_replaced_by_a_write_is_the_base_of_the_next_one)
{
    std::vector<std::uint64_t> throughs;
    std::vector<std::vector<std::string>> writes;
    t_mess_saver saver(
        store_of({day_item("loaded", 20)}), never,
        [&](t_mess_list& copy, std::uint64_t through)
        {
            throughs.push_back(through);
            std::vector<std::string> texts;
            for (const t_list_itm& item : copy.items())
                texts.push_back(item.mess);
            writes.push_back(texts);
            // Only the first write replaces the copy. By then the removal has left "first" as its
            // last item, so the new base is "from outside", "first".
            if (throughs.size() == 1)
                copy = store_of({day_item("from outside", 19), copy.items().back()});
        },
        [](const std::string&) {});
    saver.added(day_item("first", 21));
    saver.removed(t_mess_key{2031, 3, 20, -1, -1});
    EXPECT_EQ(saver.wait_until_written(), "");
    saver.added(day_item("second", 22));
    EXPECT_EQ(saver.wait_until_written(), "");
    // The number counts changes since the saver began, not since the last write: an addition and a
    // removal give 2, and one more addition gives 3.
    EXPECT_EQ(throughs, (std::vector<std::uint64_t>{2, 3}));
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], (std::vector<std::string>{"first"}));
    EXPECT_EQ(writes[1], (std::vector<std::string>{"from outside", "first", "second"}));
}
