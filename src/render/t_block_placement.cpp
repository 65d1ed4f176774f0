// Bringing a block under the crosshair: see the header.
#include "render/t_block_placement.h"

#include "messages/block_key.h"
#include "platform/t_date_time.h"
#include "render/block_face.h"
#include "render/month_weekdays.h"
#include "render/t_block.h"
#include "render/t_cell_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// How far a move looks for a pixel of a block's face when the point it aims at lies off it:
// twice the corner's ellipse covers any cut corner.
constexpr int settle_reach = 2 * block_corner;

// The whole-pixel moves of the picture within settle_reach, least first.
const std::vector<std::pair<int, int>>& settle_offsets()
{
    static const std::vector<std::pair<int, int>> offsets = []
    {
        std::vector<std::pair<int, int>> o;
        for (int dy = -settle_reach; dy <= settle_reach; ++dy)
            for (int dx = -settle_reach; dx <= settle_reach; ++dx)
                if (dx * dx + dy * dy <= settle_reach * settle_reach)
                    o.emplace_back(dx, dy);
        std::stable_sort(o.begin(), o.end(),
                         [](const auto& a, const auto& b) {
                             return a.first * a.first + a.second * a.second <
                                    b.first * b.first + b.second * b.second;
                         });
        return o;
    }();
    return offsets;
}

// True when the crosshair's pixel lies on the face of the block of key at every level from
// the year down to chain_level with the outermost block at placement. The face is taken
// rounded, as 2D and 3D draw it, which lies inside the minimal level's outline too.
bool crosshair_on_faces(const t_mess_key& key, int chain_level, const t_block_placement& placement,
                        int box_width, int box_height, std::int32_t first_yr,
                        std::uint8_t first_day_of_week)
{
    for (int l = 0; l <= chain_level; ++l)
    {
        const auto r = rect_of_block(key, unsigned(l), placement, first_yr, first_day_of_week);
        if (!r || !face_holds(block_face(r->x, r->y, r->w, r->h, 1), box_width / 2, box_height / 2))
            return false;
    }
    return true;
}

// placement moved by the fewest whole pixels that put the crosshair on the faces of the blocks
// of key from the year down to chain_level (-1 for none); placement itself where no move
// within settle_reach does (a face too small to hold it).
t_block_placement settled(const t_block_placement& placement, const t_mess_key& key,
                          int chain_level, int box_width, int box_height, std::int32_t first_yr,
                          std::uint8_t first_day_of_week)
{
    for (const auto& [dx, dy] : settle_offsets())
    {
        const t_block_placement moved{placement.pos_x - dx, placement.pos_y - dy, placement.size_x,
                                      placement.size_y};
        if (crosshair_on_faces(key, chain_level, moved, box_width, box_height, first_yr,
                               first_day_of_week))
            return moved;
    }
    return placement;
}

// The finest level drawn at the outermost size that is also no finer than level; -1 when not
// even the years are drawn.
int drawn_chain_level(unsigned level, double size_x, double size_y,
                      std::uint16_t messages_font_size)
{
    const double yr_threshold = level_threshold(yr_level, messages_font_size);
    if (!(size_x >= yr_threshold || size_y >= yr_threshold))
        return -1;
    return int(std::min(level, drawn_level(size_x, size_y, messages_font_size)));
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
    const int chain =
        drawn_chain_level(level, placement->size_x, placement->size_y, messages_font_size);
    apply_placement(mover,
                    settled(*placement, key, chain, box_width, box_height,
                            decode_date_time(today).year, first_day_of_week),
                    box_width, box_height);
    return true;
}

void centre_on_now(t_block_mover& mover, int box_width, int box_height,
                   std::uint16_t messages_font_size, t_date_time now,
                   std::uint8_t first_day_of_week)
{
    const double size_x = mover.get_size_x();
    const double size_y = mover.get_size_y();
    // The present quarter hour, drawn or not, lies inside every block that holds the present
    // moment; the present moment always lies in the first year drawn, so a placement exists.
    const t_mess_key key = key_of_moment(now, qtr_hr_level);
    const auto placement = placement_at_size(key, qtr_hr_level, size_x, size_y, box_width,
                                             box_height, now, first_day_of_week);
    if (!placement)
        return;
    const int chain = drawn_chain_level(qtr_hr_level, size_x, size_y, messages_font_size);
    apply_placement(mover,
                    settled(*placement, key, chain, box_width, box_height,
                            decode_date_time(now).year, first_day_of_week),
                    box_width, box_height);
}
