// Test support for the paint and the block tree: a recording canvas, a picture loader that
// hands out pictures of a chosen size, a pinned clock, and the calendar's state, ready to be
// painted into a paint box of a chosen size.
#pragma once

#include "messages/t_mess_list.h"
#include "navigation/t_block_mover.h"
#include "navigation/t_centre_components.h"
#include "platform/t_clock.h"
#include "platform/t_locale_info.h"
#include "platform/t_recording_canvas.h"
#include "render/paint_driver.h"
#include "render/t_block_tree_context.h"
#include "render/t_yr_block.h"
#include "settings/t_settings.h"

#include <memory>
#include <string>
#include <vector>

struct fake_picture : t_picture
{
    fake_picture(int w, int h) : w(w), h(h) {}
    int width() const override { return w; }
    int height() const override { return h; }
    int w;
    int h;
};

struct fake_picture_loader : t_picture_loader
{
    bool readable = true;
    int w = 100;
    int h = 80;
    std::vector<std::string> loaded;

    std::unique_ptr<t_picture> load(const std::string& file_name) override
    {
        loaded.push_back(file_name);
        if (!readable)
            return nullptr;
        return std::make_unique<fake_picture>(w, h);
    }
};

// A message lookup that answers nothing and notes every key it was asked for.
struct recording_lookup : t_mess_lookup
{
    struct key
    {
        std::int32_t yr, mth, day, hr, qtr_hr;
        friend bool operator==(const key&, const key&) = default;
    };
    mutable std::vector<key> asked;

    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const override
    {
        asked.push_back({yr, mth, day, hr, qtr_hr});
        mess_below = false;
        mess.clear();
    }
};

// 23 March 1997 (a Sunday), 10:40.
inline t_date_time sunday_23_march_1997_10_40()
{
    return encode_date_time({1997, 3, 23, 10, 40});
}

struct paint_harness
{
    int box_width = 633;
    int box_height = 341;
    t_recording_canvas canvas;
    fake_picture_loader pictures;
    t_settings settings;
    t_locale_info locale;
    t_fixed_clock clock{sunday_23_march_1997_10_40()};
    t_mess_list mess_list;
    t_block_mover mover{0, 0, 600, 400, 316, 170};
    t_centre_components centre;
    bool zoom_timer_enabled = false;
    t_hinter* hinter = nullptr;
    t_reminder_line* reminder_line = nullptr;

    paint_harness()
    {
        settings.bitmapped_background = false;
        settings.crosshair_colour = rgb(1, 2, 3);
    }

    t_paint_context context()
    {
        return t_paint_context{canvas,
                               pictures,
                               box_width,
                               box_height,
                               box_width + 2,
                               box_height + 2,
                               settings,
                               locale,
                               clock,
                               mess_list,
                               mover,
                               centre,
                               zoom_timer_enabled,
                               hinter,
                               reminder_line};
    }

    t_paint_result paint()
    {
        auto c = context();
        return paint_calendar(c);
    }

    t_paint_result paint(const t_mess_lookup& lookup)
    {
        auto c = context();
        return paint_calendar(c, lookup);
    }

    // Places the outermost block, of the given size, so that the centre of the block named by
    // the path of cell indices (see rect_of) lies on the crosshair.
    void centre_on(double size, std::vector<std::int32_t> path);
};

// A block tree context over a recording canvas and a recording lookup, for tests that build
// blocks by themselves.
struct tree_harness
{
    t_recording_canvas canvas;
    t_settings settings;
    t_locale_info locale;
    recording_lookup lookup;
    t_centre_components centre;
    t_status_texts status;
    t_block_drawer drawer{canvas, settings, 635, 343};
    t_block_tree_context tree{drawer, lookup, settings, locale, centre, status, 633, 341, 635, 343};
};

// The child grids of the outermost block, a year, a month, a day and an hour.
inline constexpr std::int32_t child_grid[5][2] = {{2, 2}, {4, 3}, {7, 6}, {6, 4}, {2, 2}};

struct block_rect
{
    double x, y, w, h;
};

// The rectangle of the block that a path of cell indices names (year cell, month cell, day
// cell, hour cell, quarter cell), for an outermost block at (0, 0) of the given size, as the
// blocks' own layout computes it. The layout rule is the same at every level, only the grid
// differs, so any level block serves to compute it.
inline block_rect rect_of(double width, double height, const std::vector<std::int32_t>& path)
{
    tree_harness h;
    block_rect r{0, 0, width, height};
    for (std::size_t level = 0; level < path.size(); ++level)
    {
        const t_yr_block b(h.tree, path[level], 0, r.x, r.y, r.w, r.h, child_grid[level][0],
                           child_grid[level][1]);
        r = {b.pos_x, b.pos_y, b.size_x, b.size_y};
    }
    return r;
}

inline void paint_harness::centre_on(double size, std::vector<std::int32_t> path)
{
    const block_rect r = rect_of(size, size, path);
    mover = t_block_mover(box_width * 0.5 - (r.x + r.w * 0.5), box_height * 0.5 - (r.y + r.h * 0.5),
                          size, size, box_width / 2, box_height / 2);
}
