// Layout rule and visibility test of the calendar blocks: see the header.
#include "render/t_block.h"

#include "navigation/t_block_mover.h"
#include "render/block_face.h"
#include "render/t_cell_layout.h"

// Fixes a block's rectangle once, at construction, from its parent's rectangle, and answers from
// it whether the block is drawn and how the crosshair lies to it. The panel, the settings and the
// outermost block's size come from the shared tree context, so siblings reach their level's
// threshold together and differ only in lying on the panel or not. Thresholds grow with the
// messages font: size 18 doubles them.
double level_threshold(unsigned level, std::uint16_t messages_font_size)
{
    return level_size[level] * messages_font_size * (1.0 / 9);
}

t_block::t_block(t_block_tree_context& tree, std::int32_t index, double parent_x, double parent_y,
                 double parent_w, double parent_h, std::int32_t cols, std::int32_t rows)
    : t_top_level_block(tree, index, cols, rows)
{
    const t_cell_layout cell =
        t_cell_layout::of(index, parent_x, parent_y, parent_w, parent_h, cols, rows);
    title_height = cell.title_height;
    gap_x = cell.gap_x;
    gap_y = cell.gap_y;
    size_x = cell.size_x;
    size_y = cell.size_y;
    pos_x = cell.pos_x;
    pos_y = cell.pos_y;
}

bool t_block::block_visible(double threshold) const
{
    const double w = tree.panel_width;
    const double h = tree.panel_height;
    if (pos_x > w || pos_y > h || pos_x + size_x < 0 || pos_y + size_y < 0)
        return false;
    return tree.top_size_x >= threshold || tree.top_size_y >= threshold;
}

bool t_block::level_visible(unsigned level) const
{
    return block_visible(level_threshold(level, tree.settings.messages_font_size));
}

t_face_hold t_block::face_hold() const
{
    // Half the paint box, in whole pixels, is where paint_calendar() draws the crosshair: 400 for
    // a width of 801.
    return crosshair_hold(pos_x, pos_y, size_x, size_y, tree.settings.graphics_level,
                          tree.panel_width, tree.panel_height, tree.box_width / 2,
                          tree.box_height / 2);
}
