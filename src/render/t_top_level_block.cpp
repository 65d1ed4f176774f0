// The outermost block: see the header.
#include "render/t_top_level_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "platform/translatable.h"
#include "render/t_cell_layout.h"
#include "render/t_yr_block.h"

// Starts a paint and leads the walk down the tree. The constructor stores the outermost size and
// today's parts in the shared context, which the blocks below read to find what is current;
// display then lends the context a tracking processor, draws the outer block, walks the years and
// finishes the tracking.
t_top_level_block::t_top_level_block(t_block_tree_context& tree, const t_clock& clock, double pos_x,
                                     double pos_y, double size_x, double size_y)
    : pos_x(pos_x), pos_y(pos_y), tree(tree)
{
    tree.top_size_x = size_x;
    tree.top_size_y = size_y;
    const t_date_parts today = decode_date_time(clock.now());
    tree.today_yr = today.year;
    tree.today_mth = today.month;
    tree.today_day = today.day;
    tree.today_hr = today.hour;
    // Integer division rounds down to the quarter: minute 37 gives 37 / 15 * 15 = 30.
    tree.today_qtr_hr = today.minute / 15 * 15;
}

void t_top_level_block::display()
{
    t_vis_block_processor processor(tree.centre, tree.status, tree.locale);
    // The processor is a local of this call, so the pointer is valid just for the walk and is
    // reset before returning.
    tree.vis_block_processor = &processor;
    tree.drawer.draw_block(translated("t_top_level_block", "Years"), std::string(), false, pos_x,
                           pos_y, tree.top_size_x, tree.top_size_y, false);
    display_yrs();
    // Must follow the walk, during which the visible blocks report themselves to the processor.
    processor.disp_centre_blk_data();
    tree.vis_block_processor = nullptr;
}

void t_top_level_block::display_yrs()
{
    // The first year is today's, read once for the whole paint, so that the year marked
    // current is always the one in the top-left corner.
    const std::int32_t first_yr = tree.today_yr;
    for (std::int32_t i = 0;; ++i)
    {
        t_yr_block yr_block(tree, i, first_yr + i, pos_x, pos_y, tree.top_size_x, tree.top_size_y,
                            level_grid[yr_level].cols, level_grid[yr_level].rows);
        yr_block.display_next();
        if (yr_block.no_more())
            break;
    }
}
