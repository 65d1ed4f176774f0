// The saving threads of the data file: the journal thread flushes the changes of about one
// delay in one append; the rewrite thread writes the whole store when the journal is due.
#include "messages/t_mess_saver.h"

#include <exception>
#include <utility>

namespace
{
// After a failed rewrite, the next one by the journal's limits waits this long.
constexpr std::chrono::seconds retry_delay{60};
} // namespace

t_mess_saver::t_mess_saver(std::chrono::milliseconds delay, t_mess_journal& journal,
                           t_rewrite rewrite, t_report report, t_rewrite_limits limits,
                           std::function<bool()> outside_changed)
    : delay_(delay), journal_(journal), rewrite_(std::move(rewrite)), report_(std::move(report)),
      limits_(limits), outside_changed_(std::move(outside_changed)),
      covered_(journal.appended_total()), rewritten_(covered_ - journal.changes_size())
{
    journal_thread_ = std::thread([this] { run_journal(); });
    rewrite_thread_ = std::thread([this] { run_rewrite(); });
}

t_mess_saver::~t_mess_saver()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    rewrite_wanted_.notify_all();
    journal_thread_.join();
    rewrite_thread_.join();
}

void t_mess_saver::added(const t_list_itm& item)
{
    queue(item);
}

void t_mess_saver::removed(const t_mess_key& key)
{
    queue(key);
}

void t_mess_saver::queue(t_change change)
{
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(change));
        ++changes_queued_;
    }
    changed_.notify_all();
}

std::string t_mess_saver::wait_until_written()
{
    std::unique_lock lock(mutex_);
    const std::uint64_t target = changes_queued_;
    flush_requested_ = true; // no need to wait out the delay
    changed_.notify_all();
    written_.wait(lock, [&] { return changes_written_ >= target || stopping_; });
    return last_error_;
}

std::string t_mess_saver::rewrite_now()
{
    wait_until_written();
    std::unique_lock lock(mutex_);
    const std::uint64_t target = ++rewrites_asked_;
    rewrite_wanted_.notify_all();
    written_.wait(lock, [&] { return rewrites_done_ >= target || stopping_; });
    return last_rewrite_error_;
}

bool t_mess_saver::rewrite_due() const
{
    // Only changes that the journal thread has seen through count.
    if (std::chrono::steady_clock::now() < retry_after_ || covered_ == rewritten_)
        return false;
    if (journal_.changes_size() >= limits_.journal_bytes)
        return true;
    const auto oldest = journal_.oldest_change();
    return oldest && std::chrono::steady_clock::now() - *oldest >= limits_.age;
}

void t_mess_saver::run_journal()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        changed_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (stopping_)
            return;
        // Let the changes of the next moment join this write, unless someone waits for it.
        changed_.wait_for(lock, delay_, [&] { return stopping_ || flush_requested_; });
        if (stopping_)
            return;
        std::vector<t_change> batch;
        batch.swap(pending_);
        flush_requested_ = false;
        const std::uint64_t batch_end = changes_queued_;
        lock.unlock();

        std::string lines = std::move(unwritten_);
        unwritten_.clear();
        for (const t_change& change : batch)
        {
            if (const auto* item = std::get_if<t_list_itm>(&change))
                t_mess_journal::append_added(lines, *item);
            else
                t_mess_journal::append_removed(lines, std::get<t_mess_key>(change));
        }
        const std::string error = journal_.append(lines);
        const std::uint64_t total = journal_.appended_total(); // only this thread appends
        report_(error);

        lock.lock();
        if (error.empty())
        {
            covered_ = total;
            covered_changes_ = batch_end;
        }
        else
            unwritten_ = std::move(lines);
        last_error_ = error;
        changes_written_ = batch_end;
        written_.notify_all();
        if (outside_changed_ || rewrite_due())
            rewrite_wanted_.notify_all();
    }
}

void t_mess_saver::run_rewrite()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        // Woken by the journal thread past a limit, by rewrite_now, or to look at the age.
        bool outside = false;
        const auto look_outside = [&]
        {
            // Once for each journal write, and only for changes the data file lacks.
            if (outside_changed_ && looked_outside_at_ != covered_ && covered_ != rewritten_)
            {
                looked_outside_at_ = covered_;
                outside = outside_changed_();
            }
            return outside;
        };
        rewrite_wanted_.wait_for(lock, limits_.age,
                                 [&] {
                                     return stopping_ || rewrites_asked_ > rewrites_done_ ||
                                            rewrite_due() || look_outside();
                                 });
        if (stopping_)
            return;
        const std::uint64_t asked = rewrites_asked_;
        if (asked == rewrites_done_ && !outside && !rewrite_due())
            continue;
        const std::uint64_t covered = covered_;
        const std::uint64_t covered_changes = covered_changes_;
        lock.unlock();

        std::string error;
        try
        {
            rewrite_(covered, covered_changes, journal_.rewrite_hooks(covered));
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        report_(error);

        lock.lock();
        if (error.empty())
            rewritten_ = covered;
        else
            retry_after_ = std::chrono::steady_clock::now() + retry_delay;
        rewrites_done_ = asked;
        last_rewrite_error_ = error;
        written_.notify_all();
    }
}
