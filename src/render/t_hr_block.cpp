// An hour block: see the header.
#include "render/t_hr_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "platform/captions.h"
#include "render/t_cell_layout.h"
#include "render/t_qtr_hr_block.h"

// Draws one hour of a day and descends into its quarters. The constructor has t_block place the
// cell and completes the key yr, mth, day, hr; display_next then looks up the message, draws,
// reports to the tracking and builds the quarter blocks one at a time as locals. It dereferences
// tree.vis_block_processor, so it must run inside t_top_level_block::display, which sets that
// pointer for the paint.
t_hr_block::t_hr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                       std::int32_t mth, std::int32_t day, double parent_x, double parent_y,
                       double parent_w, double parent_h, std::int32_t cols, std::int32_t rows)
    : t_block(tree, index, parent_x, parent_y, parent_w, parent_h, cols, rows)
{
    this->yr = yr;
    this->mth = mth;
    this->day = day;
    hr = index;
}

void t_hr_block::display_next()
{
    // Returning here also skips the quarters, so a hidden hour costs no lookup and no descent.
    if (!level_visible(hr_level))
        return;
    bool mess_below = false;
    // The -1 in the quarter's place makes this the key of the hour itself.
    tree.mess_list.find_mess(yr, mth, day, hr, -1, mess_below, mess);
    const bool current = yr == tree.today_yr && mth == tree.today_mth && day == tree.today_day &&
                         hr == tree.today_hr;
    tree.drawer.draw_block(hour_caption(hr, tree.locale.time_24_hour), mess, current, pos_x, pos_y,
                           size_x, size_y, mess_below);
    tree.vis_block_processor->set_hr(mess, hr, face_hold());
    display_qtr_hrs();
}

void t_hr_block::display_qtr_hrs()
{
    // The loop has no count of its own: the block just displayed says through no_more() whether it
    // was the last.
    for (std::int32_t i = 0;; ++i)
    {
        t_qtr_hr_block qtr_hr_block(tree, i, yr, mth, day, hr, pos_x, pos_y, size_x, size_y,
                                    level_grid[qtr_hr_level].cols, level_grid[qtr_hr_level].rows);
        qtr_hr_block.display_next();
        if (qtr_hr_block.no_more())
            break;
    }
}
