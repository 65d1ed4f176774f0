// One whole paint of the calendar into a 1280 x 800 offscreen image, with the crosshair over
// the present block at each of the five levels and 0 to 1 000 000 messages spread over the
// four years shown. "paint" looks the messages up in the indexed store; "paint_reference"
// in a plain list that every lookup walks from end to end, for comparison; "walk" is "paint"
// on a canvas that draws nothing, the cost of the block tree, its lookups and the centre
// tracking alone.
#include "messages/t_mess_list.h"
#include "navigation/t_block_mover.h"
#include "platform/qt_painter_canvas.h"
#include "platform/t_recording_canvas.h"
#include "render/month_weekdays.h"
#include "render/paint_driver.h"
#include "render/t_block_tree_context.h"
#include "render/t_mess_list_lookup.h"
#include "render/t_yr_block.h"
#include "support/reference_find_mess.h"
#include "t_random_blocks.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int box_width = 1280;
constexpr int box_height = 800;
constexpr std::size_t message_counts[] = {0, 1000, 100000, 1000000};

// Wednesday 18 June 2025, 10:40: the picture shows 2025 to 2028.
const t_date_parts bench_now{2025, 6, 18, 10, 40};

// The store as it was before it had an index: every lookup walks every record.
class linear_store : public t_mess_lookup
{
public:
    explicit linear_store(std::vector<t_list_itm> items) : items_(std::move(items)) {}

    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const override
    {
        reference_find_mess(items_, yr, mth, day, hr, qtr_hr, mess_below, mess);
    }

private:
    std::vector<t_list_itm> items_;
};

// n messages at random blocks of all five levels in the four years shown.
std::vector<t_list_itm> make_messages(std::size_t n)
{
    t_random_blocks blocks(20250618, bench_now.year, 4);
    std::vector<t_list_itm> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const t_random_block b = blocks.next();
        items.emplace_back("message " + std::to_string(i), b.yr, b.mth, b.day, b.hr, b.qtr_hr);
    }
    return items;
}

struct stores
{
    t_mess_list indexed;
    std::unique_ptr<linear_store> linear;
};

// Built once per message count and kept for all levels.
stores& stores_for(std::size_t n)
{
    static std::map<std::size_t, stores> made;
    auto found = made.find(n);
    if (found != made.end())
        return found->second;
    auto& s = made[n];
    auto items = make_messages(n);
    s.indexed.reserve(n);
    for (const auto& item : items)
        s.indexed.add(item);
    s.linear = std::make_unique<linear_store>(std::move(items));
    return s;
}

// The outermost block of the level's size, placed so that the present block of that level
// lies under the crosshair.
t_block_mover mover_over_today(unsigned level)
{
    std::uint16_t first_cell = 0;
    std::uint16_t last_cell = 0;
    month_weekdays(first_cell, last_cell, bench_now.year, bench_now.month, 0);
    const std::int32_t path[] = {0, bench_now.month - 1, first_cell + bench_now.day - 1,
                                 bench_now.hour, bench_now.minute / 15};
    constexpr std::int32_t grids[5][2] = {{2, 2}, {4, 3}, {7, 6}, {6, 4}, {2, 2}};

    // Only the blocks' layout is used here; nothing is drawn.
    t_settings settings;
    t_locale_info locale;
    t_mess_list none;
    t_centre_components centre;
    t_status_texts status;
    t_recording_canvas canvas;
    t_block_drawer drawer(canvas, settings, 0, 0);
    const t_mess_list_lookup lookup(none);
    t_block_tree_context tree{drawer, lookup, settings, locale, centre, status, 0, 0, 0, 0};

    const double size = level_size[level];
    double x = 0, y = 0, w = size, h = size;
    for (unsigned l = 0; l <= level; ++l)
    {
        const t_yr_block b(tree, path[l], 0, x, y, w, h, grids[l][0], grids[l][1]);
        x = b.pos_x;
        y = b.pos_y;
        w = b.size_x;
        h = b.size_y;
    }
    const int cx = box_width / 2;
    const int cy = box_height / 2;
    return t_block_mover(cx - (x + w * 0.5), cy - (y + h * 0.5), size, size, cx, cy);
}

// A canvas that draws nothing and measures every text alike: what is left of a paint is the
// walk of the block tree, the message lookups and the centre tracking.
struct null_canvas : t_canvas
{
    void set_pen_colour(t_colour) override {}
    void set_pen_width(int) override {}
    void set_brush_colour(t_colour) override {}
    void set_brush_style(t_brush_style) override {}
    void set_font_name(const std::string&) override {}
    void set_font_size(int) override {}
    void set_font_colour(t_colour) override {}
    void set_font_style(t_font_style) override {}
    void rectangle(int, int, int, int) override {}
    void round_rect(int, int, int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void polygon(const std::vector<t_point>&) override {}
    void polyline(const std::vector<t_point>&) override {}
    void move_to(int, int) override {}
    void line_to(int, int) override {}
    void set_pixel(int, int, t_colour) override {}
    void text_out(int, int, const std::string&) override {}
    void text_rect(const t_rect&, int, int, const std::string&) override {}
    int text_width(const std::string& text) override { return int(text.size()) * 7; }
    int text_height(const std::string&) override { return 15; }
    bool reads_right_to_left(const std::string&) override { return false; }
    void draw(int, int, const t_picture&) override {}
};

struct no_pictures : t_picture_loader
{
    std::unique_ptr<t_picture> load(const std::string&) override { return nullptr; }
};

enum class t_run
{
    paint,     // the indexed store, drawn into the image
    reference, // the walking store, drawn into the image
    walk,      // the indexed store, drawn onto a canvas that draws nothing
};

void paint(benchmark::State& state, unsigned level, std::size_t messages, t_run run)
{
    stores& s = stores_for(messages);
    const t_mess_list_lookup indexed(s.indexed);
    const t_mess_lookup& lookup =
        run == t_run::reference ? static_cast<const t_mess_lookup&>(*s.linear) : indexed;

    QImage image(box_width, box_height, QImage::Format_RGB32);
    null_canvas nothing;
    no_pictures pictures;
    t_settings settings;
    settings.bitmapped_background = false;
    const t_locale_info locale;
    const t_fixed_clock clock(encode_date_time(bench_now));
    t_block_mover mover = mover_over_today(level);
    t_centre_components centre;
    const auto paint_once = [&]
    {
        QPainter painter(&image);
        qt_painter_canvas on_image(painter);
        t_canvas& canvas = run == t_run::walk ? static_cast<t_canvas&>(nothing) : on_image;
        t_paint_context context{canvas,         pictures, box_width, box_height, box_width + 2,
                                box_height + 2, settings, locale,    clock,      s.indexed,
                                mover,          centre,   false,     nullptr};
        return paint_calendar(context, lookup);
    };
    paint_once(); // the first paint of a font loads it
    for (auto _ : state)
    {
        const t_paint_result result = paint_once();
        benchmark::DoNotOptimize(result.status.edit.data());
    }
}

void register_paints()
{
    const std::pair<t_run, const char*> runs[] = {
        {t_run::paint, "paint"}, {t_run::reference, "paint_reference"}, {t_run::walk, "walk"}};
    for (const auto& [run, run_name] : runs)
        for (unsigned level = 0; level < level_size.size(); ++level)
            for (const std::size_t n : message_counts)
            {
                const std::string name = std::string(run_name) + "/level:" + std::to_string(level) +
                                         "/messages:" + std::to_string(n);
                benchmark::RegisterBenchmark(name.c_str(), paint, level, n, run)
                    ->Unit(benchmark::kMillisecond);
            }
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    register_paints();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
