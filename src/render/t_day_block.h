// A day cell of a month's grid: titled with its weekday and day number, holding the day's 24
// hours in a 6 x 4 grid. Cells before the 1st and after the last day of the month stay empty.
#pragma once

#include "render/t_block.h"

#include <cstdint>

class t_day_block : public t_block
{
public:
    t_day_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr, std::int32_t mth,
                double parent_x, double parent_y, double parent_w, double parent_h,
                std::int32_t cols, std::int32_t rows);

    // first_cell/last_cell: the month walk's cells of the 1st and the last day, both 0 until
    // the first visible cell of the walk fills them. Draws the day if visible and not empty,
    // reports it to the centre tracking, then walks its hours.
    void display_next(std::uint16_t& first_cell, std::uint16_t& last_cell);

private:
    void display_hrs();
};
