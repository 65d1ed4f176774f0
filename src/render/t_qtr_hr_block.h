// A quarter-hour block, the finest level: titled with its time, holding no children.
#pragma once

#include "render/t_block.h"

class t_qtr_hr_block : public t_block
{
public:
    // The first minute of the quarter is index x 15.
    t_qtr_hr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                   std::int32_t mth, std::int32_t day, std::int32_t hr, double parent_x,
                   double parent_y, double parent_w, double parent_h, std::int32_t cols,
                   std::int32_t rows);

    // Draws the quarter hour if visible and reports it to the centre tracking.
    void display_next();
};
