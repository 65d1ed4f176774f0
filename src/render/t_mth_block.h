// A month block: titled with the month's short name, holding a wall-calendar grid of 7 x 6
// day cells with the locale's first day of the week in the left column.
#pragma once

#include "render/t_block.h"

class t_mth_block : public t_block
{
public:
    // The month is index + 1.
    t_mth_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr, double parent_x,
                double parent_y, double parent_w, double parent_h, std::int32_t cols,
                std::int32_t rows);

    // Draws the month if visible, reports it to the centre tracking, then walks its days.
    void display_next();

private:
    void display_days();
};
