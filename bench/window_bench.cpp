// The figures of the window side against their floors, at 10 000 to 10 000 000 messages in
// both shapes (see t_bench_data_files.h), every floor measured by this program in the same run:
//   on_screen   from building the main window until the   floor: the first paint with no
//               calendar has painted with its messages           messages (first_paint) plus
//                                                                the load as the start-up
//                                                                read makes it (load_floor)
//   find_entry  the find rows following one entry while   floor: the store's own add
//               a query is shown
//   export      the command line's export to a file       floor: the read it starts with
//               (export_zoned: in Europe/Berlin, with its rules; export_text: the text alone,
//               made and dropped; export_read: the export's own read, which needs no index)
// Runs on the offscreen platform; scripts/bench runs this and prints the table with the ratios.
#include "app/exchange/command_line_export.h"
#include "app/find/t_find_model.h"
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/ical/export_read.h"
#include "messages/ical/ical_writer.h"
#include "messages/mess_entry.h"
#include "messages/t_mess_file.h"
#include "t_bench_data_files.h"
#include "t_silent_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace
{
t_bench_data_files files;

// A window of 800 x 560 with the outermost block at the day size.
constexpr const char* settings_text = "[Window]\r\nX=0\r\nY=0\r\nSize X=800\r\nSize Y=560\r\n"
                                      "State=0\r\n[Options]\r\nHints=0\r\n"
                                      "Bitmapped Background=0\r\n[Top Block]\r\n"
                                      "Centre X=398\r\nCentre Y=240\r\nPos X=-1090\r\n"
                                      "Pos Y=-1464\r\nSize X=4800\r\nSize Y=4800\r\n";

// Gives the memory the last start or load freed back to the system, so that each timed one
// finds the heap as a program that has just started does, with nothing freed to reuse.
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

// The program's folder: the benchmark's data file (or none) and the settings above.
std::string program_folder(std::int64_t n, t_store_shape shape)
{
    if (n > 0)
    {
        files.data_file(n, shape);
        std::ofstream(files.folder() / "horavex.ini", std::ios::binary) << settings_text;
        return files.folder().string() + "/";
    }
    static const fs::path empty = [&]
    {
        const fs::path folder = files.folder() / "empty";
        fs::create_directories(folder);
        std::ofstream(folder / "horavex.ini", std::ios::binary) << settings_text;
        return folder;
    }();
    return empty.string() + "/";
}

// Counts the paints of the calendar, and those made once the messages were in, and notes when
// the first of each kind had ended.
class paint_counter : public QObject
{
public:
    explicit paint_counter(TMainForm& form) : form_(form)
    {
        form.CalendarPaintBox->installEventFilter(this);
    }
    int paints = 0;
    bool painted_with_messages = false;
    std::chrono::steady_clock::time_point first_painted, painted_with_messages_at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const bool with_messages = form_.messages_loaded();
        watched->event(event); // the paint itself, so that its end is what is timed
        if (++paints == 1)
            first_painted = std::chrono::steady_clock::now();
        if (with_messages && !painted_with_messages)
        {
            painted_with_messages = true;
            painted_with_messages_at = std::chrono::steady_clock::now();
        }
        return true;
    }

private:
    TMainForm& form_;
};

// Builds and shows the window once; the time until its paint had ended (the first with its
// messages when with_messages), or an error.
std::optional<double> start_once(const t_main_form_services& services, std::int64_t n,
                                 bool with_messages, std::string& error)
{
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<TMainForm>(services);
    paint_counter counter(*form);
    form->show();
    // Sleeps between events as the program's own event loop does (processEvents with a time
    // limit never waits, and a loop of it would take a core from the start-up read).
    QTimer give_up;
    give_up.setSingleShot(true);
    give_up.start(600000);
    while ((with_messages ? !counter.painted_with_messages : counter.paints == 0) &&
           give_up.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!(with_messages ? counter.painted_with_messages : counter.paints > 0))
    {
        error = "the calendar was not painted";
        return std::nullopt;
    }
    if (with_messages && form->mess_list->count() != std::size_t(n))
    {
        error = "the data file did not load whole";
        return std::nullopt;
    }
    form.reset(); // without closing: nothing is written back
    QCoreApplication::processEvents();
    // Until the paint had ended: what the window does after it (such as the reminders' first
    // look at the store) no longer keeps the messages from the screen.
    return std::chrono::duration<double>(
               (with_messages ? counter.painted_with_messages_at : counter.first_painted) - start)
        .count();
}

// The window's start, timed as start_once; first once untimed, as the load's floor is, so
// that both read a data file the system has settled (the benchmark has just written it).
void start_window(benchmark::State& state, std::int64_t n, t_store_shape shape, bool with_messages)
{
    const std::string folder = program_folder(n, shape);
    const t_fixed_clock clock(bench_now());
    silent_dialogs dialogs;
    silent_desktop desktop;
    const t_main_form_services services{clock, t_program_files{folder, folder, folder},
                                        t_locale_info{}, &dialogs, &desktop};
    std::string error;
    if (!start_once(services, n, with_messages, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        trim_heap();
        const auto seconds = start_once(services, n, with_messages, error);
        if (!seconds)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*seconds);
    }
    if (dialogs.calls > 0)
        state.SkipWithError("start-up opened a dialog");
}

void on_screen(benchmark::State& state, t_store_shape shape)
{
    start_window(state, state.range(0), shape, true);
}

void first_paint(benchmark::State& state, t_store_shape shape)
{
    start_window(state, 0, shape, false);
}

// The load as the window's start-up read makes it: its backup is finished on a thread of its
// own after the load has returned (the file's end waits for it, untimed), and the store goes
// untimed, as the window keeps it.
void load_floor(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    const std::string backup = (files.folder() / "horavex.bak").string();
    t_mess_file(data, backup).load(7, bench_now(), {}, t_backup_timing::in_background); // warm-up
    for (auto _ : state)
    {
        trim_heap();
        t_mess_file file(data, backup);
        const auto start = std::chrono::steady_clock::now();
        auto result = file.load(7, bench_now(), {}, t_backup_timing::in_background);
        state.SetIterationTime(seconds_since(start));
        if (result.list.count() != std::size_t(state.range(0)))
            state.SkipWithError("the data file did not load whole");
        {
            [[maybe_unused]] auto released = std::move(result);
        }
    }
}

t_mess_list loaded_store(std::int64_t n, t_store_shape shape)
{
    const std::string data = files.data_file(n, shape);
    return t_mess_file(data, (files.folder() / "horavex.bak").string()).load(7, bench_now()).list;
}

// A block amid the others that holds no message: a quarter hour if one is free, else an hour.
t_mess_key free_key(const t_mess_list& store)
{
    bool below = false;
    std::string mess;
    for (int day = 1; day <= 28; ++day)
        for (int hr = 0; hr < 24; ++hr)
            for (int qtr_hr = 0; qtr_hr < 60; qtr_hr += 15)
            {
                store.find_mess(2030, 7, day, hr, qtr_hr, below, mess);
                if (mess.empty())
                    return {2030, 7, day, hr, qtr_hr};
            }
    for (int day = 1; day <= 28; ++day)
    {
        store.find_mess(2030, 7, day, 10, -1, below, mess);
        if (mess.empty())
            return {2030, 7, day, 10, -1};
    }
    return {2040, 7, 1, 10, -1};
}

void find_entry(benchmark::State& state, t_store_shape shape)
{
    t_mess_list store = loaded_store(state.range(0), shape);
    const t_fixed_clock clock(bench_now());
    t_find_model model(clock, false, QLocale(QLocale::English, QLocale::UnitedKingdom));
    model.rebuild(store);
    model.set_query(QStringLiteral("car"));
    model.finish_finding(); // as the window has it a moment after the query
    const t_mess_key key = free_key(store);
    const t_list_itm item("Car wash with Zoë", key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    for (auto _ : state)
    {
        // The store takes the entry first, as in the window: the rows read their texts there.
        store.add(item);
        const auto start = std::chrono::steady_clock::now();
        model.added(item);
        state.SetIterationTime(seconds_since(start));
        delete_mess(store, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        model.removed(key); // the next entry finds the block empty again
    }
}

void find_entry_floor(benchmark::State& state, t_store_shape shape)
{
    t_mess_list store = loaded_store(state.range(0), shape);
    const t_mess_key key = free_key(store);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        enter_mess_text(store, key, "Car wash with Zoë");
        state.SetIterationTime(seconds_since(start));
        delete_mess(store, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    }
}

void export_in_zone(benchmark::State& state, t_store_shape shape, const char* zone)
{
    const std::string folder = program_folder(state.range(0), shape);
    const t_files_to_read read{folder + "horavex.dat", folder + "horavex.ini"};
    const std::string target = folder + "export.ics";
    for (auto _ : state)
    {
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        const int status = export_messages_to(target, read, bench_now(), zone, out, err);
        state.SetIterationTime(seconds_since(start));
        if (status != 0)
            state.SkipWithError(err.str().c_str());
    }
    std::error_code ec;
    fs::remove(target, ec);
}

void export_to_file(benchmark::State& state, t_store_shape shape)
{
    export_in_zone(state, shape, "UTC");
}

// With the rules of a zone that changes its clocks, the VTIMEZONE and readings in that zone.
void export_zoned(benchmark::State& state, t_store_shape shape)
{
    export_in_zone(state, shape, "Europe/Berlin");
}

// The text alone, made and dropped: the export less the read and the file.
void export_text(benchmark::State& state, t_store_shape shape)
{
    const t_mess_list store = loaded_store(state.range(0), shape);
    for (auto _ : state)
    {
        std::size_t bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        write_icalendar(store, {"Europe/Berlin", bench_now()},
                        [&](std::string_view piece)
                        {
                            bytes += piece.size();
                            return true;
                        });
        state.SetIterationTime(seconds_since(start));
        benchmark::DoNotOptimize(bytes);
    }
}

// The export's own read of the data file (and its journal), without the store's index: the
// part of the export before its first event.
void export_read(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const t_export_read result = read_for_export(data, 7, bench_now());
        state.SetIterationTime(seconds_since(start));
        benchmark::DoNotOptimize(result.records.size());
    }
}

void export_floor(benchmark::State& state, t_store_shape shape)
{
    const std::string data = files.data_file(state.range(0), shape);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto result = t_mess_file(data, std::string()).read(7, bench_now());
        state.SetIterationTime(seconds_since(start));
        benchmark::DoNotOptimize(result.list.count());
    }
}

using t_case = void (*)(benchmark::State&, t_store_shape);
struct t_named_case
{
    const char* name;
    t_case run;
    bool repeated_often; // a short step, measured many times
};
constexpr t_named_case cases[] = {
    {"on_screen", on_screen, false},
    {"first_paint", first_paint, false},
    {"load_floor", load_floor, false},
    {"find_entry", find_entry, true},
    {"find_entry_floor", find_entry_floor, true},
    {"export", export_to_file, false},
    {"export_zoned", export_zoned, false},
    {"export_text", export_text, false},
    {"export_read", export_read, false},
    {"export_floor", export_floor, false},
};

// A start-up figure is a ratio to floors measured apart from it, and a single start at 10M
// swings by a factor of two while other programs run: those three are measured at least thrice.
int iterations_of(t_case run, std::int64_t n)
{
    const bool start_up = run == on_screen || run == first_paint || run == load_floor;
    return start_up ? std::max(3, bench_iterations(n)) : bench_iterations(n);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    for (const std::int64_t n : bench_sizes)
        for (const t_store_shape shape : {t_store_shape::repeated, t_store_shape::distinct})
            for (const auto& c : cases)
            {
                auto* b = benchmark::RegisterBenchmark(
                    (std::string(c.name) + "/" + shape_name(shape)).c_str(),
                    [run = c.run, shape](benchmark::State& state) { run(state, shape); });
                b->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
                b->Iterations(c.repeated_often ? 200 : iterations_of(c.run, n));
            }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
