// The start-up load and the close save of a data file of a million lines, against a plain
// std::getline read of the same file as the yardstick for the load.
#include "messages/t_mess_file.h"
#include "t_random_blocks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
constexpr std::int64_t line_count = 1'000'000;

// 1 January 2025: every generated message lies in the future and is kept.
const t_date_time now = encode_date(2025, 1, 1);

// A data file of messages at every level over ten years, texts of 12 to 60 characters, in a
// folder of this process that goes at exit.
struct t_bench_files
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("horavex-data-file-bench-" + std::to_string(getpid()));
    std::string data = (folder / "horavex.dat").string();
    std::string backup = (folder / "horavex.bak").string();
    std::string saved = (folder / "saved.dat").string();

    t_bench_files()
    {
        std::filesystem::create_directories(folder);
        t_random_blocks blocks(12345, 2030, 10);
        t_mess_list list;
        for (std::int64_t i = 0; i < line_count; ++i)
        {
            const t_random_block b = blocks.next();
            list.add(t_list_itm(blocks.next_text(12, 60), b.yr, b.mth, b.day, b.hr, b.qtr_hr));
        }
        t_mess_file(data, backup).save(list);
    }
    t_bench_files(const t_bench_files&) = delete;
    t_bench_files& operator=(const t_bench_files&) = delete;
    ~t_bench_files()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const t_bench_files& bench_files()
{
    static const t_bench_files files;
    return files;
}

void load(benchmark::State& state)
{
    const auto& files = bench_files();
    for (auto _ : state)
    {
        t_mess_file file(files.data, files.backup);
        auto result = file.load(7, now);
        benchmark::DoNotOptimize(result.list.count());
        // Releasing the store belongs to the close, not to the load; and the next load should
        // find the heap as a fresh start-up does, not full of the freed records to sort out.
        state.PauseTiming();
        {
            [[maybe_unused]] auto released = std::move(result);
        }
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void save(benchmark::State& state)
{
    const auto& files = bench_files();
    t_mess_file source(files.data, files.backup);
    const auto loaded = source.load(7, now);
    t_mess_file target(files.saved, files.backup);
    for (auto _ : state)
        target.save(loaded.list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void plain_read(benchmark::State& state)
{
    const auto& files = bench_files();
    for (auto _ : state)
    {
        std::ifstream in(files.data);
        std::string line;
        std::size_t bytes = 0;
        while (std::getline(in, line))
            bytes += line.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(load)->ArgName("lines")->Arg(line_count)->Unit(benchmark::kMillisecond);
BENCHMARK(save)->ArgName("lines")->Arg(line_count)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_read)->ArgName("lines")->Arg(line_count)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
