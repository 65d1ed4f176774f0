// The base of the five level blocks: a block's rectangle computed from its parent's rectangle
// and its cell in the parent's grid, the test whether it is drawn at all, and the end of a
// walk over siblings. It also carries the block's message and date fields.
#pragma once

#include "navigation/t_face_hold.h"
#include "render/t_top_level_block.h"

#include <cstdint>
#include <string>

// The size of the outermost block from which a level's blocks are drawn: the level's size
// scaled by the messages font size (the level sizes fit the default size 9).
double level_threshold(unsigned level, std::uint16_t messages_font_size);

class t_block : public t_top_level_block
{
public:
    // True when the block lies on the calendar panel (touching an edge counts) and the
    // outermost block reaches threshold in width or in height.
    bool block_visible(double threshold) const;
    // True for the last cell of the parent's grid: a walk over siblings stops after it.
    bool no_more() const { return index == cols * rows - 1; }

    std::string mess;
    double title_height = 0;
    std::int32_t yr = 0;
    std::int32_t mth = 0;
    std::int32_t day = 0;
    std::int32_t hr = 0;
    std::int32_t qtr_hr = 0;

protected:
    // The layout rule: cell index of a cols x rows grid inside the parent rectangle, below its
    // 20 % title band, with 1.6 % gaps around and between the cells.
    t_block(t_block_tree_context& tree, std::int32_t index, double parent_x, double parent_y,
            double parent_w, double parent_h, std::int32_t cols, std::int32_t rows);

    // The level's threshold at the current messages font size.
    bool level_visible(unsigned level) const;
    // How the crosshair lies to the block's face as this paint draws it.
    t_face_hold face_hold() const;
};
