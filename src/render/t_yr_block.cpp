// A year block: see the header.
#include "render/t_yr_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "render/t_cell_layout.h"
#include "render/t_mth_block.h"

// Draws one year and descends into its months. Unlike the deeper blocks it is given its year
// beside the index, since the index just counts from the first year shown. display_next looks up
// the year's message, draws the block, reports it to the tracking set up by
// t_top_level_block::display, then walks the months.
t_yr_block::t_yr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                       double parent_x, double parent_y, double parent_w, double parent_h,
                       std::int32_t cols, std::int32_t rows)
    : t_block(tree, index, parent_x, parent_y, parent_w, parent_h, cols, rows)
{
    this->yr = yr;
}

void t_yr_block::display_next()
{
    if (!level_visible(yr_level))
        return;
    bool mess_below = false;
    // With -1 for each finer part, the key is that of the year itself.
    tree.mess_list.find_mess(yr, -1, -1, -1, -1, mess_below, mess);
    const bool current = yr == tree.today_yr;
    tree.drawer.draw_block(std::to_string(yr), mess, current, pos_x, pos_y, size_x, size_y,
                           mess_below);
    tree.vis_block_processor->set_yr(mess, yr, face_hold());
    display_mths();
}

void t_yr_block::display_mths()
{
    for (std::int32_t i = 0;; ++i)
    {
        // This block's own rectangle becomes the parent rectangle in which the month finds its
        // cell.
        t_mth_block mth_block(tree, i, yr, pos_x, pos_y, size_x, size_y, level_grid[mth_level].cols,
                              level_grid[mth_level].rows);
        mth_block.display_next();
        if (mth_block.no_more())
            break;
    }
}
