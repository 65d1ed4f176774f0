// The saving thread of the data file: coalesces the changes of about one delay into one write.
#include "messages/t_mess_saver.h"

#include <exception>
#include <utility>

t_mess_saver::t_mess_saver(t_mess_list copy, std::chrono::milliseconds delay, t_save save,
                           t_report report)
    : delay(delay), save(std::move(save)), report(std::move(report)), copy(std::move(copy)),
      worker([this] { run(); })
{
}

t_mess_saver::~t_mess_saver()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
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
        std::lock_guard lock(mutex);
        pending.push_back(std::move(change));
        ++changes_queued;
    }
    changed.notify_all();
}

std::string t_mess_saver::wait_until_written()
{
    std::unique_lock lock(mutex);
    const std::uint64_t target = changes_queued;
    flush_requested = true; // no need to wait out the delay
    changed.notify_all();
    written.wait(lock, [&] { return changes_written >= target || stopping; });
    return last_error;
}

void t_mess_saver::run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        changed.wait(lock, [&] { return stopping || !pending.empty(); });
        if (stopping)
            return;
        // Let the changes of the next moment join this write, unless someone waits for it.
        changed.wait_for(lock, delay, [&] { return stopping || flush_requested; });
        if (stopping)
            return;
        std::vector<t_change> batch;
        batch.swap(pending);
        flush_requested = false;
        const std::uint64_t batch_end = changes_queued;
        lock.unlock();

        for (t_change& change : batch)
        {
            if (auto* item = std::get_if<t_list_itm>(&change))
                copy.add(std::move(*item));
            else
            {
                const t_mess_key& key = std::get<t_mess_key>(change);
                delete_mess(copy, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
            }
        }
        std::string error;
        try
        {
            save(copy);
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        report(error);

        lock.lock();
        last_error = error;
        changes_written = batch_end;
        written.notify_all();
    }
}
