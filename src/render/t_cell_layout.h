// The layout rule of the calendar blocks as a plain computation: where the cell of a grid lies
// inside its parent's rectangle, and the grid each level lays its children in. The blocks of
// the tree and everything that must know where a block is drawn (bringing a block under the
// crosshair) compute it here, so the picture and the navigation agree to the last bit.
//
//   parent_y -> +---------------------------------+
//               | gap                             |
//               | title band (20 % of the height) |
//               | gap                             |
//               | [cell][gap][cell][gap][cell]    |  each row a gap below the one before;
//               | gap                             |  a gap before the first column, between
//               | [cell][gap][cell][gap][cell]    |  the columns and after the last
//               | gap                             |
//               +---------------------------------+
#pragma once

#include <array>
#include <cstdint>

struct t_cell_layout
{
    double title_height; // of the parent's title band
    double gap_x;
    double gap_y;
    double pos_x;
    double pos_y;
    double size_x;
    double size_y;

    // Cell index (counted row by row from 0) of a cols x rows grid inside the parent rectangle.
    static t_cell_layout of(std::int32_t index, double parent_x, double parent_y, double parent_w,
                            double parent_h, std::int32_t cols, std::int32_t rows);
};

struct t_grid_shape
{
    std::int32_t cols;
    std::int32_t rows;
};

// The grid in which the blocks of each level sit: the years in the outermost block, the months
// in a year, the day cells in a month, the hours in a day and the quarter hours in an hour.
inline constexpr std::array<t_grid_shape, 5> level_grid{{{2, 2}, {4, 3}, {7, 6}, {6, 4}, {2, 2}}};
