// Layout rule and visibility test of the calendar blocks: see the header.
#include "render/t_block.h"

#include "navigation/t_block_mover.h"

namespace
{
constexpr double title_band_percent = 20; // of the parent's height
constexpr double gap_ratio = 0.016;
} // namespace

double level_threshold(unsigned level, std::uint16_t messages_font_size)
{
    return level_size[level] * messages_font_size * (1.0 / 9);
}

t_block::t_block(t_block_tree_context& tree, std::int32_t index, double parent_x, double parent_y,
                 double parent_w, double parent_h, std::int32_t cols, std::int32_t rows)
    : t_top_level_block(tree, index, cols, rows)
{
    title_height = parent_h * title_band_percent * 0.01;
    gap_x = parent_w * gap_ratio;
    gap_y = parent_h * gap_ratio;
    size_x = (parent_w - gap_x * (cols + 1)) / cols;
    size_y = (parent_h - title_height - gap_y * (rows + 2)) / rows;
    const std::int32_t column = index % cols;
    const std::int32_t row = index / cols;
    pos_x = parent_x + gap_x + (size_x + gap_x) * column;
    pos_y = parent_y + gap_y + gap_y + title_height + (size_y + gap_y) * row;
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
