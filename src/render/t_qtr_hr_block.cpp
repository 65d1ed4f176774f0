// A quarter-hour block: see the header.
#include "render/t_qtr_hr_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "platform/captions.h"

// Draws the innermost block of the tree, where the descent from the year ends. The constructor
// completes the full key down to the quarter; display_next looks up its message, draws it and
// reports it to the tracking, with no children to walk.
t_qtr_hr_block::t_qtr_hr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                               std::int32_t mth, std::int32_t day, std::int32_t hr, double parent_x,
                               double parent_y, double parent_w, double parent_h, std::int32_t cols,
                               std::int32_t rows)
    : t_block(tree, index, parent_x, parent_y, parent_w, parent_h, cols, rows)
{
    this->yr = yr;
    this->mth = mth;
    this->day = day;
    this->hr = hr;
    // Indexes 0 to 3 give 0, 15, 30 and 45, the same form as tree.today_qtr_hr, so the two can be
    // compared directly.
    qtr_hr = index * 15;
}

void t_qtr_hr_block::display_next()
{
    if (!level_visible(qtr_hr_level))
        return;
    // Nothing lies below a quarter hour, so its title is never underlined.
    bool mess_below = false;
    tree.mess_list.find_mess(yr, mth, day, hr, qtr_hr, mess_below, mess);
    // Each part of the key must match: at 10:37 today_qtr_hr is 30, so the block with index 2 in
    // hour 10 is current.
    const bool current = yr == tree.today_yr && mth == tree.today_mth && day == tree.today_day &&
                         hr == tree.today_hr && qtr_hr == tree.today_qtr_hr;
    tree.drawer.draw_block(qtr_hr_caption(hr, qtr_hr, tree.locale.time_24_hour), mess, current,
                           pos_x, pos_y, size_x, size_y, false);
    tree.vis_block_processor->set_qtr_hr(mess, qtr_hr, face_hold());
}
