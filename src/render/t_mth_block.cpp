// A month block: see the header.
#include "render/t_mth_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "render/t_cell_layout.h"
#include "render/t_day_block.h"

// Draws one month of a year and descends into its day cells. The constructor sets the key yr, mth;
// display_next looks up the month's message, draws the block, reports it to the tracking and walks
// the days, each placed inside this block's rectangle. The tracking pointer in tree must be set,
// as it is during t_top_level_block::display.
t_mth_block::t_mth_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                         double parent_x, double parent_y, double parent_w, double parent_h,
                         std::int32_t cols, std::int32_t rows)
    : t_block(tree, index, parent_x, parent_y, parent_w, parent_h, cols, rows)
{
    this->yr = yr;
    // Months count from 1 as in today_mth, so index 0 gives month 1.
    mth = index + 1;
}

void t_mth_block::display_next()
{
    if (!level_visible(mth_level))
        return;
    bool mess_below = false;
    tree.mess_list.find_mess(yr, mth, -1, -1, -1, mess_below, mess);
    const bool current = yr == tree.today_yr && mth == tree.today_mth;
    // The names are indexed from 0, hence mth - 1.
    tree.drawer.draw_block(tree.locale.short_month_names[mth - 1], mess, current, pos_x, pos_y,
                           size_x, size_y, mess_below);
    tree.vis_block_processor->set_mth(mess, mth, face_hold());
    display_days();
}

void t_mth_block::display_days()
{
    // Filled by the first day cell that passes its visibility test.
    std::uint16_t first_cell = 0;
    // Both cells are passed by reference to each day block, so they carry over from day to day but
    // start at 0 again for each month.
    std::uint16_t last_cell = 0;
    for (std::int32_t i = 0;; ++i)
    {
        t_day_block day_block(tree, i, yr, mth, pos_x, pos_y, size_x, size_y,
                              level_grid[day_level].cols, level_grid[day_level].rows);
        day_block.display_next(first_cell, last_cell);
        if (day_block.no_more())
            break;
    }
}
