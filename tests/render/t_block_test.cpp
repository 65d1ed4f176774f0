// Layout rule, visibility test and end of sibling walks of the calendar blocks.
#include "paint_harness.h"

#include "render/t_yr_block.h"

#include <gtest/gtest.h>

namespace
{
// The layout works in fractions such as 600 * 0.016 = 9.6, which a double can't hold exactly, so
// positions and sizes are compared within this tolerance.
constexpr double eps = 1e-9;

TEST(block_layout, years_and_first_month_of_a_600_by_400_outermost_block)
{
    tree_harness h;
    // Worked from 600 by 400: the title takes a fifth of the height (80) and a gap is 0.016 of
    // each side (9.6 and 6.4). Two columns share 600 - 3 * 9.6, giving 285.6 each. The first row
    // starts two gaps below the title, at 80 + 12.8 = 92.8, and one gap follows each row, leaving
    // 147.2 for each.
    const block_rect years[] = {
        {9.6, 92.8, 285.6, 147.2},
        {304.8, 92.8, 285.6, 147.2},
        {9.6, 246.4, 285.6, 147.2},
        {304.8, 246.4, 285.6, 147.2},
    };
    for (int i = 0; i < 4; ++i)
    {
        const t_yr_block y(h.tree, i, 1997 + i, 0, 0, 600, 400, 2, 2);
        EXPECT_NEAR(y.title_height, 80, eps);
        EXPECT_NEAR(y.gap_x, 9.6, eps);
        EXPECT_NEAR(y.gap_y, 6.4, eps);
        EXPECT_NEAR(y.pos_x, years[i].x, eps) << "year " << i;
        EXPECT_NEAR(y.pos_y, years[i].y, eps) << "year " << i;
        EXPECT_NEAR(y.size_x, years[i].w, eps) << "year " << i;
        EXPECT_NEAR(y.size_y, years[i].h, eps) << "year " << i;
        EXPECT_EQ(y.yr, 1997 + i);
    }
    // The same rule applied again inside the first year, now with 4 columns and 3 rows: x is 9.6 +
    // 0.016 * 285.6 = 14.1696, and the width is (285.6 - 5 * 4.5696) / 4 = 65.688.
    const block_rect jan = rect_of(600, 400, {0, 0});
    EXPECT_NEAR(jan.x, 14.1696, eps);
    EXPECT_NEAR(jan.y, 126.9504, eps);
    EXPECT_NEAR(jan.w, 65.688, eps);
    EXPECT_NEAR(jan.h, 35.328, eps);
}

TEST(block_layout, children_fill_their_parent_in_reading_order)
{
    // For every child grid: the last cell's right and bottom edges leave one gap to the
    // parent's edge, and cell index + 1 sits one column on (or starts the next row).
    for (const auto& grid : child_grid)
    {
        const int cols = grid[0];
        const int rows = grid[1];
        tree_harness h;
        // A year block stands in for every level here, since the grid is passed to the
        // constructor. The parent lies at 10, 20 and measures 1000 by 700, so its far edges are
        // 1010 and 720.
        const t_yr_block last(h.tree, cols * rows - 1, 0, 10, 20, 1000, 700, cols, rows);
        EXPECT_NEAR(last.pos_x + last.size_x + last.gap_x, 1010, 1e-9);
        EXPECT_NEAR(last.pos_y + last.size_y + last.gap_y, 720, 1e-9);
        const t_yr_block first(h.tree, 0, 0, 10, 20, 1000, 700, cols, rows);
        const t_yr_block second_row(h.tree, cols, 0, 10, 20, 1000, 700, cols, rows);
        EXPECT_NEAR(second_row.pos_x, first.pos_x, eps);
        EXPECT_NEAR(second_row.pos_y, first.pos_y + first.size_y + first.gap_y, eps);
    }
}

TEST(block_walk, no_more_only_for_the_last_cell_of_each_grid)
{
    tree_harness h;
    for (const auto& grid : child_grid)
    {
        const int cells = grid[0] * grid[1];
        for (int i = 0; i < cells; ++i)
        {
            const t_yr_block b(h.tree, i, 0, 0, 0, 100, 100, grid[0], grid[1]);
            EXPECT_EQ(b.no_more(), i == cells - 1) << grid[0] << "x" << grid[1] << " cell " << i;
        }
    }
}

struct visibility_case
{
    const char* name;
    double pos_x, pos_y, size_x, size_y;
    double top_size_x, top_size_y;
    bool visible;
};

class block_visibility : public testing::TestWithParam<visibility_case>
{
};

TEST_P(block_visibility, on_the_panel_and_large_enough)
{
    // The calendar panel is 635 x 343; the threshold is 175.
    const auto& c = GetParam();
    tree_harness h;
    // The constructor's layout doesn't matter here: the rectangle it computes is overwritten below
    // with the one from the case.
    t_yr_block b(h.tree, 0, 1997, 0, 0, 100, 100, 2, 2);
    b.pos_x = c.pos_x;
    b.pos_y = c.pos_y;
    b.size_x = c.size_x;
    b.size_y = c.size_y;
    // The threshold is held against the outermost block's size, not this block's own: a 50 by 50
    // block passes when the outermost is 500 by 500.
    h.tree.top_size_x = c.top_size_x;
    h.tree.top_size_y = c.top_size_y;
    EXPECT_EQ(b.block_visible(175), c.visible);
}

// Edges count as visible: a block 50 wide at -50 ends exactly at 0 and is kept, at -50.01 it is
// dropped. For the threshold one side is enough, so 180 by 120 passes 175.
INSTANTIATE_TEST_SUITE_P(
    edges, block_visibility,
    testing::Values(
        visibility_case{"inside", 10, 10, 50, 50, 500, 500, true},
        visibility_case{"left_edge_on_right_panel_edge", 635, 10, 50, 50, 500, 500, true},
        visibility_case{"just_beyond_right_edge", 635.01, 10, 50, 50, 500, 500, false},
        visibility_case{"top_edge_on_bottom_panel_edge", 10, 343, 50, 50, 500, 500, true},
        visibility_case{"just_below_bottom_edge", 10, 343.01, 50, 50, 500, 500, false},
        visibility_case{"right_edge_touching_left_panel_edge", -50, 10, 50, 50, 500, 500, true},
        visibility_case{"just_left_of_the_panel", -50.01, 10, 50, 50, 500, 500, false},
        visibility_case{"bottom_edge_touching_top_panel_edge", 10, -50, 50, 50, 500, 500, true},
        visibility_case{"just_above_the_panel", 10, -50.01, 50, 50, 500, 500, false},
        visibility_case{"only_width_reaches_threshold", 10, 10, 50, 50, 180, 120, true},
        visibility_case{"only_height_reaches_threshold", 10, 10, 50, 50, 120, 180, true},
        visibility_case{"exactly_at_threshold", 10, 10, 50, 50, 175, 175, true},
        visibility_case{"both_below_threshold", 10, 10, 50, 50, 174.99, 174.99, false},
        visibility_case{"on_panel_but_too_small_outermost", 10, 10, 50, 50, 100, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
