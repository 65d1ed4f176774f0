// Running a few independent pieces of work at once on threads of their own, for the bulk
// steps of a start-up load (reading the lines of the data file, filling the store's index).
#pragma once

#include <cstddef>
#include <functional>

// How many threads a bulk step uses: the processors this process may run on (its affinity
// mask, as taskset sets it), at most 8 and at least 1.
std::size_t worker_count();

// Calls task(0) .. task(tasks - 1), each on a thread of its own (task 0 on the calling one),
// and returns once all have finished. When no thread can be started the remaining tasks run
// on the calling thread. The first exception a task raises is raised again here, after the
// others have finished.
void run_in_parallel(std::size_t tasks, const std::function<void(std::size_t task)>& task);

// Gives the calling thread the least share of the processors, for work beside the steps a
// user waits for (the start-up's backup, written while the store fills): where processors are
// idle it runs as fast as before, where they are not it waits for the others. For the whole
// life of the thread (its priority cannot be raised again), so only on a thread of its own.
void yield_to_foreground_work();
