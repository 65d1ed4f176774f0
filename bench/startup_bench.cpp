// The program's start-up as the user waits for it: the main window built, shown and its
// settings read, until the calendar has painted once; the data file is read beside that, and
// the counter messages_shown_ms tells when the calendar was painted with its messages. Runs on the
// offscreen platform with the date pinned, from a temporary program folder whose settings restore a
// day-level view of the present month, with a data file of 0 or 100 000 messages, all in blocks
// that lie ahead of the pinned date so that none expires. The window is destroyed without closing,
// so the data and settings files stay as generated from one run to the next.
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/blk_date_time.h"
#include "t_random_blocks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Thursday 20 March 2031, 10:40.
const t_date_parts bench_now{2031, 3, 20, 10, 40};

// A window of 800 x 560 with the outermost block at the day size, March 2031 in view.
constexpr const char* settings_text = "[Window]\r\nX=0\r\nY=0\r\nSize X=800\r\nSize Y=560\r\n"
                                      "State=0\r\n[Options]\r\nHints=0\r\n"
                                      "Bitmapped Background=0\r\n[Top Block]\r\n"
                                      "Centre X=398\r\nCentre Y=240\r\nPos X=-1090\r\n"
                                      "Pos Y=-1464\r\nSize X=4800\r\nSize Y=4800\r\n";

// Answers no dialog: start-up must not open any, so every call is counted as a failure.
class silent_dialogs : public t_dialogs
{
public:
    int calls = 0;
    std::optional<t_colour> choose_colour(t_colour, bool, const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<t_font_choice> choose_font(const t_font_choice&, t_font_dialog_kind) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> open_file(const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> save_file_name(const std::string&, const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> input_box(const std::string&, const std::string&,
                                         const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    void message_box(const std::string& text, t_message_kind) override
    {
        ++calls;
        std::fprintf(stderr, "start-up reported: %s\n", text.c_str());
    }
    bool graphics_form(t_graphics_options&) override
    {
        ++calls;
        return false;
    }
    void about_form() override { ++calls; }
};

class silent_desktop : public t_desktop
{
public:
    bool start_viewer(const std::string&) override { return false; }
    bool show_help(const std::string&) override { return false; }
};

// Counts the paints of one widget.
class paint_counter : public QObject
{
public:
    explicit paint_counter(TMainForm& form) : form_(form)
    {
        form.CalendarPaintBox->installEventFilter(this);
    }
    int paints = 0;
    bool painted_with_messages = false; // a paint happened after the data file was in

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++paints;
            painted_with_messages = painted_with_messages || form_.messages_loaded();
        }
        return false;
    }

private:
    TMainForm& form_;
};

// n messages at blocks of all five levels over the four years shown, each beginning after the
// pinned moment.
void write_data_file(const std::string& name, std::size_t n)
{
    const t_date_time now = encode_date_time(bench_now);
    t_random_blocks blocks(20310320, bench_now.year, 4);
    std::ofstream out(name, std::ios::binary);
    char line[128];
    for (std::size_t written = 0; written < n;)
    {
        const t_random_block b = blocks.next();
        if (blk_date_time(b.yr, b.mth, b.day, b.hr, b.qtr_hr) <= now)
            continue;
        const int length = std::snprintf(line, sizeof line, "%6d%4d%4d%4d%4d Message %zu\r\n", b.yr,
                                         b.mth, b.day, b.hr, b.qtr_hr, written);
        out.write(line, length);
        ++written;
    }
}

// A program folder per message count, made once and removed at exit.
class bench_folders
{
public:
    ~bench_folders()
    {
        std::error_code ec;
        for (const auto& [n, folder] : made_)
            fs::remove_all(folder, ec);
    }
    const std::string& folder_for(std::size_t n)
    {
        auto found = made_.find(n);
        if (found != made_.end())
            return found->second;
        const fs::path folder =
            fs::temp_directory_path() /
            ("horavex-startup-bench-" + std::to_string(getpid()) + "-" + std::to_string(n));
        fs::create_directories(folder);
        std::ofstream(folder / "horavex.ini", std::ios::binary) << settings_text;
        write_data_file((folder / "horavex.dat").string(), n);
        return made_[n] = folder.string() + "/";
    }

private:
    std::map<std::size_t, std::string> made_;
};

bench_folders folders;

void startup(benchmark::State& state, std::size_t messages)
{
    const std::string folder = folders.folder_for(messages);
    const t_fixed_clock clock(encode_date_time(bench_now));
    silent_dialogs dialogs;
    silent_desktop desktop;
    const t_main_form_services services{clock, t_program_files{folder, folder, folder},
                                        t_locale_info{}, &dialogs, &desktop};
    double messages_shown_ms = 0;
    for (auto _ : state)
    {
        const auto started = std::chrono::steady_clock::now();
        auto form = std::make_unique<TMainForm>(services);
        paint_counter counter(*form);
        form->show();
        QElapsedTimer waited;
        waited.start();
        while (counter.paints == 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents();
        const auto painted = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(painted - started).count());
        if (counter.paints == 0)
        {
            state.SkipWithError("the calendar did not paint");
            break;
        }
        // The data file is read beside the start; when it is in, the calendar is painted
        // again with the messages. Not part of the time to the first paint, but reported.
        while (!counter.painted_with_messages && waited.elapsed() < 10000)
            QCoreApplication::processEvents();
        messages_shown_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        if (form->mess_list->count() != messages)
        {
            state.SkipWithError("the data file did not load whole");
            break;
        }
        form.reset(); // without closing: nothing is written back
        QCoreApplication::processEvents();
    }
    state.counters["messages_shown_ms"] =
        benchmark::Counter(messages_shown_ms, benchmark::Counter::kAvgIterations);
    if (dialogs.calls > 0)
        state.SkipWithError("start-up opened a dialog");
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
    for (const std::size_t n : {std::size_t(0), std::size_t(100000)})
        benchmark::RegisterBenchmark(("startup/messages:" + std::to_string(n)).c_str(), startup, n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
