// Bringing a block under the crosshair: see the header.
#include "render/t_block_placement.h"

#include "messages/block_key.h"
#include "platform/t_date_time.h"
#include "render/month_weekdays.h"
#include "render/t_block.h"
#include "render/t_cell_layout.h"

#include <algorithm>

namespace
{
constexpr std::int32_t years_drawn = 4;

// The cell of the block at each level from the year down to level, or empty.
std::optional<std::array<std::int32_t, 5>> cell_path(const t_mess_key& key, unsigned level,
                                                     std::int32_t first_yr,
                                                     std::uint8_t first_day_of_week)
{
    std::array<std::int32_t, 5> cells{};
    if (key.yr < first_yr || key.yr >= first_yr + years_drawn)
        return std::nullopt;
    cells[0] = key.yr - first_yr;
    if (level >= 1)
    {
        if (key.mth < 1 || key.mth > 12)
            return std::nullopt;
        cells[1] = key.mth - 1;
    }
    if (level >= 2)
    {
        std::uint16_t first_cell = 0;
        std::uint16_t last_cell = 0;
        month_weekdays(first_cell, last_cell, key.yr, key.mth, first_day_of_week);
        const std::int32_t cell = first_cell + key.day - 1;
        if (key.day < 1 || cell > last_cell)
            return std::nullopt;
        cells[2] = cell;
    }
    if (level >= 3)
    {
        if (key.hr < 0 || key.hr > 23)
            return std::nullopt;
        cells[3] = key.hr;
    }
    if (level >= 4)
    {
        if (key.qtr_hr < 0 || key.qtr_hr > 45 || key.qtr_hr % 15 != 0)
            return std::nullopt;
        cells[4] = key.qtr_hr / 15;
    }
    return cells;
}
} // namespace

double level_zoom_size(unsigned level, std::uint16_t messages_font_size)
{
    return std::max(level_size[level], level_threshold(level, messages_font_size));
}

unsigned drawn_level(double size_x, double size_y, std::uint16_t messages_font_size)
{
    unsigned level = yr_level;
    for (unsigned l = yr_level; l <= qtr_hr_level; ++l)
    {
        const double threshold = level_threshold(l, messages_font_size);
        if (size_x >= threshold || size_y >= threshold)
            level = l;
    }
    return level;
}

std::optional<t_block_rect> rect_of_block(const t_mess_key& key, unsigned level,
                                          const t_block_placement& outermost, std::int32_t first_yr,
                                          std::uint8_t first_day_of_week)
{
    if (level > qtr_hr_level)
        return std::nullopt;
    const auto cells = cell_path(key, level, first_yr, first_day_of_week);
    if (!cells)
        return std::nullopt;
    t_block_rect r{outermost.pos_x, outermost.pos_y, outermost.size_x, outermost.size_y};
    for (unsigned l = 0; l <= level; ++l)
    {
        const t_cell_layout cell = t_cell_layout::of((*cells)[l], r.x, r.y, r.w, r.h,
                                                     level_grid[l].cols, level_grid[l].rows);
        r = {cell.pos_x, cell.pos_y, cell.size_x, cell.size_y};
    }
    return r;
}

std::optional<t_block_placement> placement_at_size(const t_mess_key& key, unsigned level,
                                                   double size_x, double size_y, int box_width,
                                                   int box_height, t_date_time today,
                                                   std::uint8_t first_day_of_week)
{
    const std::int32_t first_yr = decode_date_time(today).year;
    const auto r = rect_of_block(key, level, t_block_placement{0, 0, size_x, size_y}, first_yr,
                                 first_day_of_week);
    if (!r)
        return std::nullopt;
    const double cross_x = box_width / 2;
    const double cross_y = box_height / 2;
    return t_block_placement{cross_x - (r->x + r->w * 0.5), cross_y - (r->y + r->h * 0.5), size_x,
                             size_y};
}

std::optional<t_block_placement> placement_zoomed(const t_mess_key& key, unsigned level,
                                                  int box_width, int box_height,
                                                  std::uint16_t messages_font_size,
                                                  t_date_time today, std::uint8_t first_day_of_week)
{
    if (level > qtr_hr_level)
        return std::nullopt;
    const double size = level_zoom_size(level, messages_font_size);
    return placement_at_size(key, level, size, size, box_width, box_height, today,
                             first_day_of_week);
}

void apply_placement(t_block_mover& mover, const t_block_placement& placement, int box_width,
                     int box_height)
{
    mover.set_centre(box_width / 2, box_height / 2);
    mover.place(placement.pos_x, placement.pos_y, placement.size_x, placement.size_y);
}

bool bring_block_under_crosshair(t_block_mover& mover, const t_mess_key& key, unsigned level,
                                 int box_width, int box_height, std::uint16_t messages_font_size,
                                 t_date_time today, std::uint8_t first_day_of_week)
{
    const auto placement = placement_zoomed(key, level, box_width, box_height, messages_font_size,
                                            today, first_day_of_week);
    if (!placement)
        return false;
    apply_placement(mover, *placement, box_width, box_height);
    return true;
}

void centre_on_now(t_block_mover& mover, int box_width, int box_height,
                   std::uint16_t messages_font_size, t_date_time now,
                   std::uint8_t first_day_of_week)
{
    const double size_x = mover.get_size_x();
    const double size_y = mover.get_size_y();
    const unsigned level = drawn_level(size_x, size_y, messages_font_size);
    // The present moment always lies in the first year drawn, so a placement always exists.
    if (const auto placement = placement_at_size(key_of_moment(now, level), level, size_x, size_y,
                                                 box_width, box_height, now, first_day_of_week))
        apply_placement(mover, *placement, box_width, box_height);
}
