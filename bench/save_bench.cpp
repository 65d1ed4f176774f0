// Saving as messages are entered: the time an entry takes on the window's thread (the store's
// add and the change handed to the saving thread), and the time from an entry until it is in
// the data file on disk, with 0, 100 000 and 1 000 000 messages in the store.
#include "messages/mess_entry.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_saver.h"
#include "support/t_temp_folder.h"
#include "t_random_blocks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace
{
t_mess_list store_of(std::int64_t messages)
{
    t_random_blocks blocks(7, 2030, 4);
    t_mess_list list;
    list.reserve(std::size_t(messages));
    for (std::int64_t i = 0; i < messages; ++i)
    {
        const t_random_block b = blocks.next();
        list.add(t_list_itm("Message " + std::to_string(i) + " about the plans of the day", b.yr,
                            b.mth, b.day, b.hr, b.qtr_hr));
    }
    return list;
}

// A store of the given size, its data file, and a saver writing it as the program does.
struct t_diary
{
    t_temp_folder folder;
    t_mess_file file{(folder.path() / "horavex.dat").string(),
                     (folder.path() / "horavex.bak").string()};
    t_mess_list store;
    std::mutex mutex;
    std::condition_variable saved;
    std::uint64_t saves = 0;
    t_mess_saver saver;

    explicit t_diary(std::int64_t messages)
        : store(store_of(messages)),
          saver(
              store, t_mess_saver::program_delay,
              [this](t_mess_list& copy, std::uint64_t) { file.save(copy); },
              [this](const std::string&)
              {
                  std::lock_guard lock(mutex);
                  ++saves;
                  saved.notify_all();
              })
    {
    }

    void enter(int n)
    {
        const t_mess_key key{2031, 3, 1 + n % 28, n % 24, -1};
        enter_mess_text(store, key, "Entered " + std::to_string(n));
        saver.added(store[store.count() - 1]);
    }
};

void entry_on_the_window_thread(benchmark::State& state)
{
    t_diary diary(state.range(0));
    int n = 0;
    for (auto _ : state)
        diary.enter(n++);
    state.SetItemsProcessed(state.iterations());
}

void entry_until_on_disk(benchmark::State& state)
{
    t_diary diary(state.range(0));
    int n = 0;
    for (auto _ : state)
    {
        std::unique_lock lock(diary.mutex);
        const std::uint64_t before = diary.saves;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        diary.enter(n++);
        lock.lock();
        diary.saved.wait(lock, [&] { return diary.saves > before; });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
} // namespace

BENCHMARK(entry_on_the_window_thread)
    ->Arg(0)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(entry_until_on_disk)
    ->Arg(0)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
