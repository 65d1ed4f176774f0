// The outermost block of the calendar, titled "Years": it records the outermost rectangle
// and today's date and time for the paint, draws itself and walks the four year blocks, and
// runs the centre block tracking of the pass. It is also the base of every block of the tree,
// holding the rectangle and the cell of the grid in which a block sits.
#pragma once

#include "platform/t_clock.h"
#include "render/t_block_tree_context.h"

#include <cstdint>

class t_top_level_block
{
public:
    // Sets the outermost size and today's date and time (from clock) in tree.
    t_top_level_block(t_block_tree_context& tree, const t_clock& clock, double pos_x, double pos_y,
                      double size_x, double size_y);

    // Draws the outermost block and every visible block inside it, then writes the centre
    // components and the status texts.
    void display();

    std::int32_t cols = 1;
    std::int32_t rows = 1;
    std::int32_t index = 0;
    double pos_x = 0;
    double pos_y = 0;
    double gap_x = 0;
    double gap_y = 0;
    double size_x = 0; // unused by the outermost block, whose size is tree.top_size_x/y
    double size_y = 0;

protected:
    // For the level blocks: a cell of a cols x rows grid; the rectangle is theirs to compute.
    t_top_level_block(t_block_tree_context& tree, std::int32_t index, std::int32_t cols,
                      std::int32_t rows)
        : cols(cols), rows(rows), index(index), tree(tree)
    {
    }

    t_block_tree_context& tree;

private:
    void display_yrs();
};
