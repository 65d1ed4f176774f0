// The saving thread of the data file: coalesces the changes of about one delay into one write.
#include "messages/t_mess_saver.h"

#include <exception>
#include <utility>

// The thread starts in the last initializer, and worker_ is also declared last, so run() finds
// every other member already constructed.
t_mess_saver::t_mess_saver(t_mess_list copy, std::chrono::milliseconds delay, t_save save,
                           t_report report)
    : delay_(delay), save_(std::move(save)), report_(std::move(report)), copy_(std::move(copy)),
      worker_([this] { run(); })
{
}

t_mess_saver::~t_mess_saver()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that run() cannot test its condition, miss the notify and then
        // sleep on.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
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
        // Counted under the same lock as the push, so the total is also the number of the last
        // change in pending_.
        ++changes_queued_;
    }
    changed_.notify_all();
}

std::string t_mess_saver::wait_until_written()
{
    std::unique_lock lock(mutex_);
    // Fixes the goal at the call: with 5 queued and 3 written it waits for 5, and a sixth change
    // queued meanwhile does not prolong it.
    const std::uint64_t target = changes_queued_;
    flush_requested_ = true; // no need to wait out the delay
    changed_.notify_all();
    written_.wait(lock, [&] { return changes_written_ >= target || stopping_; });
    return last_error_;
}

void t_mess_saver::run()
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
        // Read under the same lock as the swap, so the batch ends exactly at this number; later
        // changes fall to the next round.
        const std::uint64_t batch_end = changes_queued_;
        // From here only this thread's copy_ and batch are used, so queue() need not wait for the
        // disk.
        lock.unlock();

        for (t_change& change : batch)
        {
            if (auto* item = std::get_if<t_list_itm>(&change))
                copy_.add(std::move(*item));
            else
            {
                const t_mess_key& key = std::get<t_mess_key>(change);
                delete_mess(copy_, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
            }
        }
        std::string error;
        try
        {
            save_(copy_, batch_end);
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        report_(error);

        lock.lock();
        last_error_ = error;
        // Advances after a failed write too, or wait_until_written() would go on waiting; the
        // error is stored first under the same lock.
        changes_written_ = batch_end;
        written_.notify_all();
    }
}
