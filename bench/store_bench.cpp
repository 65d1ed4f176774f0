// The store and its data file against their floors, at 10 000 to 10 000 000 messages in both
// shapes (see t_bench_data_files.h), every floor measured by this program in the same run:
//   load       the start-up read (backup, expiry, store)  floor: a plain std::getline loop
//   save       the close's write of the whole store        floor: write + fsync + rename of the
//                                                                 same bytes
//   entry      an entry until it is on the disk (after     floor: one line appended and fsynced
//              the saving delay)
//   resident   bytes a message the program keeps: the      floor: the data file's bytes a
//              store, what the saving side keeps, the            message
//              find index (resident_store: without the
//              find index)
// scripts/bench runs this and prints the table with the ratios.
#include "app/find/fold_for_search.h"
#include "messages/data_file_rewrite.h"
#include "messages/mess_entry.h"
#include "messages/t_find_index.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "messages/t_mess_saver.h"
#include "t_bench_data_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
t_bench_data_files files;

void trim_heap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string backup_of(const std::string&)
{
    return (files.folder() / "horavex.bak").string();
}

void load(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    t_mess_file(data, backup_of(data)).load(7, bench_now()); // warm-up: the backup made once
    trim_heap();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        t_mess_file file(data, backup_of(data));
        // As the window's start-up read does it: the backup is finished after the load.
        auto result = file.load(7, bench_now(), {}, t_backup_timing::in_background);
        state.SetIterationTime(seconds_since(start));
        if (result.list.count() != std::size_t(state.range(0)))
            state.SkipWithError("the data file did not load whole");
        {
            [[maybe_unused]] auto released = std::move(result); // not part of the load
        }
        trim_heap();
    }
}

void load_floor(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(data);
        std::string line;
        std::size_t bytes = 0;
        while (std::getline(in, line))
            bytes += line.size();
        benchmark::DoNotOptimize(bytes);
        state.SetIterationTime(seconds_since(start));
    }
}

void save(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    t_mess_file source(data, backup_of(data));
    const auto loaded = source.load(7, bench_now());
    t_mess_file target((files.folder() / "saved.dat").string(), backup_of(data));
    target.save(loaded.list); // warm-up: the file made once
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        target.save(loaded.list);
        state.SetIterationTime(seconds_since(start));
    }
}

// The same bytes written to a new file, flushed, renamed over the old one, the folder flushed.
// As in save, the old one is a file of the same bytes (made once before the measure): the
// rename that replaces it lets the file system free the old file's blocks and cached pages.
void save_floor(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    const std::string bytes = read_all(data);
    const std::string target = (files.folder() / "floor.dat").string();
    const std::string temporary = (files.folder() / "floor.dat.tmp").string();
    const auto replace = [&]
    {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (std::size_t at = 0; at < bytes.size();)
        {
            const ssize_t n =
                ::write(fd, bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 1 << 20));
            if (n <= 0)
                break;
            at += std::size_t(n);
        }
        ::fsync(fd);
        ::close(fd);
        std::rename(temporary.c_str(), target.c_str());
        const int dir = ::open(files.folder().c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    };
    replace(); // warm-up: the file made once
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        replace();
        state.SetIterationTime(seconds_since(start));
    }
}

// The store of the data file with the program's saving threads, as the window keeps them.
struct t_saved_store
{
    std::string data;
    t_mess_file file;
    t_mess_journal journal;
    t_mess_list store;
    std::unique_ptr<t_mess_saver> saver;

    explicit t_saved_store(std::string data_file)
        : data(std::move(data_file)), file(data, backup_of(data)), journal(data)
    {
        auto loaded = file.load(7, bench_now());
        store = std::move(loaded.list);
        journal.replay(store, bench_now() - std::chrono::hours(24 * 7));
        saver = std::make_unique<t_mess_saver>(
            t_mess_saver::program_delay, journal,
            [this](std::uint64_t covered, std::uint64_t,
                   const t_atomic_file_writer::t_commit_hooks& hooks)
            {
                t_mess_list written;
                rewrite_data_file(file, journal, covered, hooks, written);
            },
            [](const std::string&) {});
    }
    // The close: the store written whole, and the journal gone.
    ~t_saved_store()
    {
        saver.reset();
        journal.remove();
    }
};

// From the entry until its change is on the disk; the saving delay is not waited out (the
// wait asks for the write at once).
void entry(benchmark::State& state, t_store_shape shape)
{
    t_saved_store saved(files.data_file(state.range(0), shape));
    int n = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const t_mess_key key{2030, 3, 1 + n % 28, n % 24, -1};
        enter_mess_text(saved.store, key, "Entered " + std::to_string(n++));
        saved.saver->added(saved.store[saved.store.count() - 1]);
        const std::string error = saved.saver->wait_until_written();
        state.SetIterationTime(seconds_since(start));
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
}

// The same without the store's own add: from handing the change to the saving side until it is
// on the disk.
void entry_disk(benchmark::State& state, t_store_shape shape)
{
    t_saved_store saved(files.data_file(state.range(0), shape));
    int n = 0;
    for (auto _ : state)
    {
        const t_mess_key key{2030, 3, 1 + n % 28, n % 24, -1};
        enter_mess_text(saved.store, key, "Entered " + std::to_string(n++));
        const auto start = std::chrono::steady_clock::now();
        saved.saver->added(saved.store[saved.store.count() - 1]);
        const std::string error = saved.saver->wait_until_written();
        state.SetIterationTime(seconds_since(start));
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
}

// One line appended to a file beside the data file and flushed to the disk.
void entry_floor(benchmark::State& state, t_store_shape shape)
{
    files.data_file(state.range(0), shape);
    const std::string path = (files.folder() / "appended.dat").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0600);
    const std::string line = "  2030   3  12   9  -1 Entered a message\r\n";
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (::write(fd, line.data(), line.size()) != ssize_t(line.size()))
            state.SkipWithError("cannot append");
        ::fdatasync(fd);
        state.SetIterationTime(seconds_since(start));
    }
    ::close(fd);
}

std::int64_t resident_bytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:")
        {
            std::int64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    return 0;
}

// What the program holds for the messages once the start-up is over: the store, the saving
// side's own state and the find index, in bytes. Run in a process of its own (see main), so
// that nothing of earlier benchmarks counts.
std::int64_t measure_resident(const std::string& data, bool with_find_index)
{
    trim_heap();
    const std::int64_t before = resident_bytes();
    t_saved_store saved(data);
    t_find_index index(search_fold()); // the find rows as the window keeps them
    if (with_find_index)
        index.rebuild(saved.store);
    trim_heap();
    return resident_bytes() - before;
}

constexpr const char* resident_option = "--resident-of=";
constexpr const char* store_resident_option = "--store-resident-of=";

// bytes_per_message is the counter that matters.
void measure_in_child(benchmark::State& state, t_store_shape shape, const char* option)
{
    const std::string data = files.data_file(state.range(0), shape);
    for (auto _ : state)
    {
        const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                    "' '" + option + data + "'";
        FILE* child = ::popen(command.c_str(), "r");
        long long grown = 0;
        if (!child || std::fscanf(child, "%lld", &grown) != 1)
            state.SkipWithError("the measuring process failed");
        if (child)
            ::pclose(child);
        state.SetIterationTime(1e-9);
        state.counters["bytes_per_message"] = double(grown) / double(state.range(0));
    }
}

void resident(benchmark::State& state, t_store_shape shape)
{
    measure_in_child(state, shape, resident_option);
}

// The same without the find index: the store, its index and what the saving side keeps.
void resident_store(benchmark::State& state, t_store_shape shape)
{
    measure_in_child(state, shape, store_resident_option);
}

void resident_floor(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    for (auto _ : state)
        state.SetIterationTime(1e-9);
    state.counters["bytes_per_message"] =
        double(std::filesystem::file_size(data)) / double(state.range(0));
}

using t_case = void (*)(benchmark::State&, t_store_shape);
struct t_named_case
{
    const char* name;
    t_case run;
    bool fixed_iterations;
};
constexpr t_named_case cases[] = {
    {"load", load, true},
    {"load_floor", load_floor, true},
    {"save", save, true},
    {"save_floor", save_floor, true},
    {"entry", entry, false},
    {"entry_disk", entry_disk, false},
    {"entry_floor", entry_floor, false},
    {"resident", resident, true},
    {"resident_store", resident_store, true},
    {"resident_floor", resident_floor, true},
};
} // namespace

int main(int argc, char** argv)
{
    for (const char* option : {resident_option, store_resident_option})
        if (argc == 2 && std::string_view(argv[1]).starts_with(option))
        {
            std::printf("%lld\n", static_cast<long long>(
                                      measure_resident(std::string(argv[1] + std::strlen(option)),
                                                       option == resident_option)));
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const std::int64_t n : bench_sizes)
        for (const t_store_shape shape : {t_store_shape::repeated, t_store_shape::distinct})
            for (const auto& c : cases)
            {
                auto* b = benchmark::RegisterBenchmark(
                    (std::string(c.name) + "/" + shape_name(shape)).c_str(),
                    [run = c.run, shape](benchmark::State& state) { run(state, shape); });
                b->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
                if (std::string_view(c.name).starts_with("resident"))
                    b->Iterations(1);
                else if (c.fixed_iterations)
                    b->Iterations(bench_iterations(n));
                else
                    b->Iterations(n <= 1'000'000 ? 20 : 5);
            }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
