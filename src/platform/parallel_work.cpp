// Threads for the bulk steps of a load, with exceptions carried back to the caller.
#include "platform/parallel_work.h"

#include <algorithm>
#include <exception>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr std::size_t max_workers = 8;
} // namespace

// The processors this process may run on: fewer than the machine has under taskset or a
// container's limit, which hardware_concurrency does not see.
std::size_t usable_processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::size_t(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

std::size_t worker_count()
{
    return std::clamp<std::size_t>(usable_processors(), 1, max_workers);
}

void run_in_parallel(std::size_t tasks, const std::function<void(std::size_t task)>& task)
{
    std::vector<std::exception_ptr> failures(tasks);
    const auto guarded = [&](std::size_t t)
    {
        try
        {
            task(t);
        }
        catch (...)
        {
            failures[t] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(tasks);
    std::size_t started = 1;
    for (; started < tasks; ++started)
    {
        try
        {
            threads.emplace_back(guarded, started);
        }
        catch (const std::system_error&)
        {
            break; // no more threads to be had: the rest run here
        }
    }
    if (tasks > 0)
        guarded(0);
    for (std::size_t t = started; t < tasks; ++t)
        guarded(t);
    for (auto& thread : threads)
        thread.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

void yield_to_foreground_work()
{
    // On Linux a thread's nice value is its own: the other threads keep theirs. Failing to
    // lower it leaves the thread as it was, which is only slower for the others.
    constexpr int least_share = 19;
    (void)::setpriority(PRIO_PROCESS, id_t(::gettid()), least_share);
}
