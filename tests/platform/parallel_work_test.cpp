#include "platform/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Under taskset (or any affinity mask) the bulk steps use the processors the process may run
// on, not all the machine has.
TEST(parallel_work, worker_count_follows_the_affinity_mask)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(worker_count(), std::min<std::size_t>(cpus.size(), 8));

    // On a thread of its own, so that the test's own mask stays as it is.
    std::thread pinned(
        [&]
        {
            for (const std::size_t allow : {std::size_t(1), std::size_t(2)})
            {
                if (cpus.size() < allow)
                    continue;
                cpu_set_t some;
                CPU_ZERO(&some);
                for (std::size_t c = 0; c < allow; ++c)
                    CPU_SET(cpus[c], &some);
                ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
                EXPECT_EQ(worker_count(), allow);
            }
        });
    pinned.join();
}

TEST(parallel_work, every_task_runs_once_and_the_first_failure_comes_back)
{
    std::vector<std::atomic<int>> runs(7);
    run_in_parallel(runs.size(), [&](std::size_t task) { ++runs[task]; });
    for (const auto& count : runs)
        EXPECT_EQ(count, 1);
    EXPECT_THROW(run_in_parallel(4,
                                 [](std::size_t task)
                                 {
                                     if (task == 2)
                                         throw std::runtime_error("task 2");
                                 }),
                 std::runtime_error);
}

// Background work takes the least share on its own thread only: the thread that started it
// keeps its priority.
TEST(parallel_work, background_work_yields_on_its_own_thread_only)
{
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, id_t(gettid()));
    ASSERT_EQ(errno, 0);
    int in_background = before;
    std::thread background(
        [&]
        {
            yield_to_foreground_work();
            in_background = getpriority(PRIO_PROCESS, id_t(gettid()));
        });
    background.join();
    EXPECT_EQ(in_background, 19);
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(gettid())), before);
}
