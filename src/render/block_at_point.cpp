// The block drawn at a point: see the header.
#include "render/block_at_point.h"

#include "navigation/t_block_mover.h"
#include "render/block_face.h"
#include "render/month_weekdays.h"
#include "render/t_block.h"
#include "render/t_cell_layout.h"

namespace
{
// The key of cell index of the grid inside the block of key at level - 1; false for an empty
// cell of a month's day grid.
bool child_key(t_mess_key& key, unsigned level, std::int32_t index, std::int32_t first_yr,
               std::uint8_t first_day_of_week)
{
    switch (level)
    {
    case yr_level:
        key.yr = first_yr + index;
        return true;
    case mth_level:
        key.mth = index + 1;
        return true;
    case day_level:
    {
        std::uint16_t first_cell = 0;
        std::uint16_t last_cell = 0;
        month_weekdays(first_cell, last_cell, key.yr, key.mth, first_day_of_week);
        // With first_cell 3, index 3 is day 1, while index 2 gives day 0 and is refused below. The
        // key is written even then, so callers must pass a copy.
        key.day = index - first_cell + 1;
        return index >= first_cell && index <= last_cell;
    }
    case hr_level:
        key.hr = index;
        return true;
    default:
        // The key holds a multiple of 15, not the cell's number: index 3 gives 45.
        key.qtr_hr = index * 15;
        return true;
    }
}

bool on_panel(const t_cell_layout& c, const t_drawn_area& area)
{
    return !(c.pos_x > area.panel_width || c.pos_y > area.panel_height || c.pos_x + c.size_x < 0 ||
             c.pos_y + c.size_y < 0);
}
} // namespace

// Walks down from the year grid, one level a turn, looking in the current rectangle for the cell
// that holds the point; that cell is the rectangle searched next.
t_mess_key block_at_point(const t_block_placement& outermost, const t_drawn_area& area, int x,
                          int y, std::int32_t first_yr)
{
    t_mess_key found;
    double px = outermost.pos_x;
    double py = outermost.pos_y;
    double pw = outermost.size_x;
    double ph = outermost.size_y;
    for (unsigned level = yr_level; level <= qtr_hr_level; ++level)
    {
        const double threshold = level_threshold(level, area.messages_font_size);
        // The outermost block's size decides, not the current cell's, as in
        // t_block::block_visible(); a level not drawn ends the search.
        if (!(outermost.size_x >= threshold || outermost.size_y >= threshold))
            break;
        const t_grid_shape grid = level_grid[level];
        bool inside = false;
        for (std::int32_t i = 0; i < grid.cols * grid.rows && !inside; ++i)
        {
            t_mess_key key = found;
            if (!child_key(key, level, i, first_yr, area.first_day_of_week))
                continue;
            const t_cell_layout c = t_cell_layout::of(i, px, py, pw, ph, grid.cols, grid.rows);
            // The point stands in for the crosshair. A cell enclosing the whole panel holds it
            // too, so the search can go on inside; one too small to have a face does not.
            if (!on_panel(c, area) ||
                crosshair_hold(c.pos_x, c.pos_y, c.size_x, c.size_y, area.graphics_level,
                               area.panel_width, area.panel_height, x, y) != t_face_hold::holds)
                continue;
            // Key and rectangle move down together. Setting inside ends the loop before another
            // index could be laid out in the new rectangle.
            found = key;
            px = c.pos_x;
            py = c.pos_y;
            pw = c.size_x;
            ph = c.size_y;
            inside = true;
        }
        // In a gap or on a title no cell matches, so the parent's key is the answer.
        if (!inside)
            break;
    }
    return found;
}
