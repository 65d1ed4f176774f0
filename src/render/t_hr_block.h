// An hour block: titled with the hour's caption, holding its four quarter hours in a 2 x 2
// grid (:00 and :15 above, :30 and :45 below).
#pragma once

#include "render/t_block.h"

class t_hr_block : public t_block
{
public:
    // The hour is index.
    t_hr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr, std::int32_t mth,
               std::int32_t day, double parent_x, double parent_y, double parent_w, double parent_h,
               std::int32_t cols, std::int32_t rows);

    // Draws the hour if visible, reports it to the centre tracking, then walks its quarters.
    void display_next();

private:
    void display_qtr_hrs();
};
