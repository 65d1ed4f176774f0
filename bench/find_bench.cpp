// The find panel's rows at 10 000 to 10 000 000 messages in both shapes of the store benchmarks
// (see t_bench_data_files.h): from a query to its first screen, every match found in the
// turns of the event loop, the longest of those turns (how long the window's thread is held
// at most), and every match found in one go.
//
// Then, over 1 000 000 messages: from a query to its first screen ready to show
// (the folded scan up to the first screen's matches and their texts in the locale's words),
// then every match found (the scan of all rows, shared among threads), the last screen's texts
// as Ctrl+End shows them, the agenda, a
// rebuild from the whole store (made on a thread of its own in the program) and what taking
// its rows costs the window's thread, and the cost of following one entry or removal. The messages
// are random, in the four years 2028 to 2031 at every level (most of them quarter hours and
// hours), with texts of 10 to 60 characters of which some carry accents.
#include "app/find/fold_for_search.h"
#include "app/find/t_find_model.h"
#include "messages/t_find_index.h"
#include "messages/t_mess_list.h"
#include "platform/t_clock.h"
#include "t_bench_data_files.h"
#include "t_random_blocks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{
const t_date_time find_now = encode_date(2029, 6, 15) + encode_time(12, 5);
constexpr std::size_t message_count = 1000000;

// The store of the rows below; an entry's benchmark adds to it and takes it back.
t_mess_list& messages()
{
    static t_mess_list list = []
    {
        // Most of them quarter hours and hours, as a diary fills up.
        t_random_blocks blocks(2028, 2028, 4, {1, 4, 15, 30, 50});
        t_mess_list l;
        l.reserve(message_count);
        for (std::size_t i = 0; i < message_count; ++i)
        {
            const t_random_block b = blocks.next();
            l.add(t_list_itm(blocks.next_text(10, 60), b.yr, b.mth, b.day, b.hr, b.qtr_hr));
        }
        return l;
    }();
    return list;
}

struct bench_rows
{
    t_fixed_clock clock{find_now};
    t_find_model model{clock, false, QLocale(QLocale::English, QLocale::UnitedKingdom)};
    bench_rows() { model.rebuild(messages()); }
    explicit bench_rows(const t_mess_list& list) { model.rebuild(list); }
};

bench_rows& rows()
{
    static bench_rows shared;
    return shared;
}

// A screen of the list: the texts of this many rows are made as it shows.
constexpr int screen_rows = 20;

// The store of n messages of shape and its find rows, made on first use; one at a time.
struct sized_rows
{
    std::int64_t n = -1;
    t_store_shape shape = t_store_shape::repeated;
    std::unique_ptr<t_mess_list> list;
    std::unique_ptr<bench_rows> rows;
};

t_find_model& sized_model(std::int64_t n, t_store_shape shape)
{
    static sized_rows made;
    if (made.n == n && made.shape == shape)
        return made.rows->model;
    made.rows.reset();
    made.list = std::make_unique<t_mess_list>();
    made.list->reserve(std::size_t(n), std::size_t(n) * 40);
    t_bench_lines lines(shape);
    const auto field = [](std::string_view line, std::size_t at, std::size_t width)
    {
        std::string_view f = line.substr(at, width);
        f.remove_prefix(std::min(f.find_first_not_of(' '), f.size()));
        int value = 0;
        std::from_chars(f.data(), f.data() + f.size(), value);
        return value;
    };
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::string line = lines.next(); // "%6d%4d%4d%4d%4d text\r\n"
        const std::string_view l(line);
        made.list->add(t_list_itm(std::string(l.substr(23, l.size() - 25)), field(l, 0, 6),
                                  field(l, 6, 4), field(l, 10, 4), field(l, 14, 4),
                                  field(l, 18, 4)));
    }
    made.rows = std::make_unique<bench_rows>(*made.list);
    made.n = n;
    made.shape = shape;
    return made.rows->model;
}

// The queries of the sized cases: a common word, a phrase few texts hold, a letter nearly every
// text holds.
enum class t_sized_query
{
    common,
    rare,
    nearly_every
};
const char* query_text(t_sized_query query)
{
    switch (query)
    {
    case t_sized_query::common:
        return "car";
    case t_sized_query::rare:
        return "anna naive";
    default:
        return "a";
    }
}

// From the query to its first screen's texts, as set_query leaves them.
void BM_sized_first_screen(benchmark::State& state, t_store_shape shape, t_sized_query query)
{
    t_find_model& model = sized_model(state.range(0), shape);
    const QString q = QString::fromUtf8(query_text(query));
    for (auto _ : state)
    {
        model.set_query(q);
        for (int row = 0; row < std::min(screen_rows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.index(row).data());
    }
    state.counters["rows"] = double(model.rowCount());
}

// From the query to every match, in the turns the event loop runs one after another; the
// counter longest_turn_ms is the longest time the thread was held at once (the query's own
// first screen included).
void BM_sized_every_match_in_turns(benchmark::State& state, t_store_shape shape,
                                   t_sized_query query)
{
    using t_clock = std::chrono::steady_clock;
    t_find_model& model = sized_model(state.range(0), shape);
    const QString q = QString::fromUtf8(query_text(query));
    double longest = 0;
    double turns = 0;
    for (auto _ : state)
    {
        t_clock::time_point began = t_clock::now();
        model.set_query(q);
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(t_clock::now() - began).count());
        while (!model.complete())
        {
            began = t_clock::now();
            model.find_more();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(t_clock::now() - began).count());
            ++turns;
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
    state.counters["longest_turn_ms"] = longest;
    state.counters["turns"] = turns / double(state.iterations());
}

// Every match found in one go (finish_finding): the whole scan's cost.
void BM_sized_every_match_at_once(benchmark::State& state, t_store_shape shape, t_sized_query query)
{
    t_find_model& model = sized_model(state.range(0), shape);
    const QString q = QString::fromUtf8(query_text(query));
    for (auto _ : state)
    {
        model.set_query(q);
        model.finish_finding();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}

void register_sized()
{
    for (const std::int64_t n : bench_sizes)
        for (const t_store_shape shape : {t_store_shape::repeated, t_store_shape::distinct})
        {
            const std::string suffix = std::string("/") + shape_name(shape);
            for (const t_sized_query query :
                 {t_sized_query::common, t_sized_query::rare, t_sized_query::nearly_every})
            {
                const std::string name =
                    std::string(query == t_sized_query::common ? "common"
                                : query == t_sized_query::rare ? "rare"
                                                               : "nearly_every") +
                    suffix;
                benchmark::RegisterBenchmark(("first_screen/" + name).c_str(),
                                             BM_sized_first_screen, shape, query)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
                if (query == t_sized_query::rare)
                    continue;
                benchmark::RegisterBenchmark(("every_match_in_turns/" + name).c_str(),
                                             BM_sized_every_match_in_turns, shape, query)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("every_match_at_once/" + name).c_str(),
                                             BM_sized_every_match_at_once, shape, query)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond);
            }
        }
}

// From a query to its first screen's texts made.
void BM_first_screen(benchmark::State& state, const char* query)
{
    t_find_model& model = rows().model;
    for (auto _ : state)
    {
        model.set_query(QString::fromUtf8(query));
        for (int row = 0; row < std::min(screen_rows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.index(row).data());
    }
    state.counters["rows"] = double(model.rowCount());
}

// From a query to every match found and counted, as the window has it a moment after the
// first screen.
void BM_every_match(benchmark::State& state, const char* query)
{
    t_find_model& model = rows().model;
    for (auto _ : state)
    {
        model.set_query(QString::fromUtf8(query));
        model.finish_finding();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK_CAPTURE(BM_every_match, common_word, "car")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_every_match, nearly_every_message, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_every_match, no_match, "xylophone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_every_match, agenda, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, common_word, "car")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, nearly_every_message, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, full_case_folding, "strasse")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, accented_query, "CRÈME BRU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, rare_phrase, "anna naive")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, no_match_scans_all, "xylophone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_first_screen, agenda, "")->Unit(benchmark::kMillisecond);

// Ctrl+End on the rows of a query found in nearly every message: the last screen's texts.
void BM_last_screen(benchmark::State& state)
{
    t_find_model& model = rows().model;
    model.set_query(QStringLiteral("a"));
    model.finish_finding();
    const int count = model.rowCount();
    for (auto _ : state)
        for (int row = std::max(0, count - screen_rows); row < count; ++row)
            benchmark::DoNotOptimize(model.index(row).data());
    state.counters["rows"] = double(count);
}
BENCHMARK(BM_last_screen)->Unit(benchmark::kMicrosecond);

// A million quarter hours from 2030 on, each with a walk: a query that matches every one.
bench_rows& million_matches()
{
    static bench_rows* shared = []
    {
        auto* r = new bench_rows; // kept to the end, as the other rows are, with their store
        static t_mess_list list;
        list.reserve(message_count);
        for (std::size_t i = 0; i < message_count; ++i)
        {
            const t_date_parts d =
                decode_date_time(encode_date(2030, 1, 1) + encode_time(0, 15) * std::int64_t(i));
            list.add(t_list_itm(i % 2 ? "Walk the dog" : "WALK in the park", d.year, d.month, d.day,
                                d.hour, d.minute));
        }
        r->model.rebuild(list);
        return r;
    }();
    return *shared;
}

// The million matches: the first screen, every one found and counted, then the last screen.
void BM_million_matches(benchmark::State& state, int part)
{
    t_find_model& model = million_matches().model;
    for (auto _ : state)
    {
        if (part < 2)
            model.set_query(QStringLiteral("walk"));
        if (part == 1)
            model.finish_finding();
        const int count = model.rowCount();
        const int from = part == 2 ? std::max(0, count - screen_rows) : 0;
        for (int row = from; row < std::min(count, from + screen_rows); ++row)
            benchmark::DoNotOptimize(model.index(row).data());
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK_CAPTURE(BM_million_matches, first_screen, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_million_matches, every_match, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_million_matches, last_screen, 2)->Unit(benchmark::kMillisecond);

// Taking every message of the store afresh, as after the start-up load.
void BM_rebuild(benchmark::State& state)
{
    t_find_index index(search_fold());
    for (auto _ : state)
    {
        index.rebuild(messages());
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["rows"] = double(index.size());
}
BENCHMARK(BM_rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the window's thread pays for a rebuild made on another thread: the ready rows taken
// into a new model and the shown query run again over them.
void BM_take_rows_made_aside(benchmark::State& state)
{
    const t_fixed_clock clock{find_now};
    for (auto _ : state)
    {
        state.PauseTiming();
        t_find_index index(search_fold());
        index.rebuild(messages());
        auto model = std::make_unique<t_find_model>(
            clock, false, QLocale(QLocale::English, QLocale::UnitedKingdom));
        model->set_query(QStringLiteral("car"));
        state.ResumeTiming();
        model->rebuild(std::move(index));
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_take_rows_made_aside)->Unit(benchmark::kMillisecond)->Iterations(3);

// A quarter hour in the middle of the four years that no random message took, so that an
// entry there inserts a row amid the others.
t_mess_key free_key()
{
    t_find_index index(search_fold());
    index.rebuild(messages());
    for (int day = 1; day <= 28; ++day)
        for (int hr = 0; hr < 24; ++hr)
            for (int qtr_hr = 0; qtr_hr < 60; qtr_hr += 15)
                if (const t_mess_key key{2030, 1, day, hr, qtr_hr};
                    index.position_of(key) == index.size())
                    return key;
    return {2030, 1, 1, 0, 0};
}

// One entry in a new block and its removal: the rows alone, and the rows with the shown
// query's matches following them (what the panel pays after each entry).
void BM_entry_and_removal(benchmark::State& state, bool with_query)
{
    static const t_mess_key key = free_key();
    const t_list_itm item("Car wash with Zoë", key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    bench_rows& r = rows();
    r.model.set_query(QStringLiteral("car"));
    r.model.finish_finding();
    t_find_index index(search_fold());
    if (!with_query)
        index.rebuild(messages());
    t_mess_list& store = messages();
    for (auto _ : state)
    {
        // The store changes first, as in the window, untimed: the rows read it.
        state.PauseTiming();
        store.add(item);
        state.ResumeTiming();
        if (with_query)
            r.model.added(item);
        else
            index.added(item);
        state.PauseTiming();
        delete_mess(store, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        state.ResumeTiming();
        if (with_query)
            r.model.removed(key);
        else
            index.removed(key);
    }
}
BENCHMARK_CAPTURE(BM_entry_and_removal, rows_only, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200); // the store's own removal, untimed, walks all of it
BENCHMARK_CAPTURE(BM_entry_and_removal, rows_and_query, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// The count of blocks holding messages inside a year, for the spoken description.
void BM_blocks_inside_a_year(benchmark::State& state)
{
    const t_find_model& model = rows().model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.blocks_inside({2029, -1, -1, -1, -1}));
}
BENCHMARK(BM_blocks_inside_a_year);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the model's turns run on a timer
    register_sized();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
