// A year block: titled with the year, holding the year's twelve months in a 4 x 3 grid.
#pragma once

#include "render/t_block.h"

class t_yr_block : public t_block
{
public:
    t_yr_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr, double parent_x,
               double parent_y, double parent_w, double parent_h, std::int32_t cols,
               std::int32_t rows);

    // Draws the year if visible, reports it to the centre tracking, then walks its months.
    void display_next();

private:
    void display_mths();
};
