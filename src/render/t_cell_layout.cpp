// The layout rule: see the header.
#include "render/t_cell_layout.h"

namespace
{
// Splits a parent rectangle into equal cells, taking the title band and the gaps as fractions of
// the parent so that every measure scales with it.
constexpr double title_band_percent = 20; // of the parent's height
constexpr double gap_ratio = 0.016;
} // namespace

t_cell_layout t_cell_layout::of(std::int32_t index, double parent_x, double parent_y,
                                double parent_w, double parent_h, std::int32_t cols,
                                std::int32_t rows)
{
    t_cell_layout cell;
    cell.title_height = parent_h * title_band_percent * 0.01;
    cell.gap_x = parent_w * gap_ratio;
    cell.gap_y = parent_h * gap_ratio;
    cell.size_x = (parent_w - cell.gap_x * (cols + 1)) / cols;
    // The rows + 2 gaps are two around the title band and one under each row: height 1000 with 3
    // rows gives (1000 - 200 - 80) / 3 = 240.
    cell.size_y = (parent_h - cell.title_height - cell.gap_y * (rows + 2)) / rows;
    const std::int32_t column = index % cols;
    const std::int32_t row = index / cols;
    cell.pos_x = parent_x + cell.gap_x + (cell.size_x + cell.gap_x) * column;
    cell.pos_y =
        parent_y + cell.gap_y + cell.gap_y + cell.title_height + (cell.size_y + cell.gap_y) * row;
    return cell;
}
