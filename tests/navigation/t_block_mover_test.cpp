/*
 * Checks the arithmetic that moves and resizes a block around a fixed crosshair. A mover holds a
 * position, a size and a crosshair; init_zoom chooses a direction, and step_magnify then goes to
 * the next level size that way, scaling the position so that the point under the crosshair stays
 * put. Jumps, clicks, crosshair moves and direct placement change the same state, so several tests
 * chain calls and compare the position after each. Exact comparison is used where no rounding may
 * creep in.
 */
#include "navigation/t_block_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct zoom_case
{
    const char* name;
    double start_size;
    std::vector<bool> steps; // true zooms in
    // Read with the same index as steps, so it needs at least as many entries.
    std::vector<double> sizes_after_each;
};

class block_mover_zoom : public testing::TestWithParam<zoom_case>
{
};

TEST_P(block_mover_zoom, lands_on_level_sizes_and_keeps_the_point_under_the_crosshair)
{
    const auto& c = GetParam();
    // Crosshair at (316, 170); the calendar point under it must stay there after every step.
    t_block_mover m(266, 120, c.start_size, c.start_size, 316, 170);
    // The point is kept as a fraction of the block, here (316 - 266) / 100 = 0.5. It is taken once
    // before the loop, so an error that builds up over several steps shows as well.
    const double fx = (316 - m.get_pos_x()) / m.get_size_x();
    const double fy = (170 - m.get_pos_y()) / m.get_size_y();
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        m.init_zoom(c.steps[i]);
        m.step_magnify();
        EXPECT_DOUBLE_EQ(m.get_size_x(), c.sizes_after_each[i]) << "step " << i;
        EXPECT_DOUBLE_EQ(m.get_size_y(), m.get_size_x());
        // The tolerance allows for rounding in the repeated scaling, with widths up to 95000.
        EXPECT_NEAR(m.get_pos_x() + fx * m.get_size_x(), 316, 1e-6);
        EXPECT_NEAR(m.get_pos_y() + fy * m.get_size_y(), 170, 1e-6);
    }
}

// A step goes to the nearest level size strictly beyond the current width, not a fixed number of
// levels: 600 goes in to 4800, and 500 goes out to 175 without stopping at 500. At either end a
// further step changes nothing, and a width above the largest size comes down to 95000.
INSTANTIATE_TEST_SUITE_P(
    sequences, block_mover_zoom,
    testing::Values(zoom_case{"in_from_first_run",
                              100,
                              {true, true, true, true, true, true},
                              {175, 500, 4800, 26600, 95000, 95000}},
                    zoom_case{"out_from_largest",
                              95000,
                              {false, false, false, false, false},
                              {26600, 4800, 500, 175, 175}},
                    zoom_case{"in_from_600", 600, {true}, {4800}},
                    zoom_case{"out_from_a_million", 1e6, {false}, {95000}},
                    zoom_case{"from_500_in_then_back", 500, {true, false, false}, {4800, 500, 175}},
                    zoom_case{"out_from_500", 500, {false}, {175}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(block_mover, step_in_example)
{
    t_block_mover m(266, 120, 100, 100, 316, 170);
    m.init_zoom(true);
    m.step_magnify();
    EXPECT_DOUBLE_EQ(m.get_size_x(), 175);
    // The crosshair is 50 to the right of the block's left edge. That distance grows by 175 / 100
    // to 87.5, and 316 - 87.5 = 228.5.
    EXPECT_DOUBLE_EQ(m.get_pos_x(), 228.5);
}

TEST(block_mover, step_repeats_the_last_direction)
{
    t_block_mover m(0, 0, 100, 100, 316, 170);
    m.init_zoom(true);
    m.step_magnify();
    // No init_zoom comes before this second step; the direction is kept, so the width goes from
    // 100 through 175 to 500.
    m.step_magnify();
    EXPECT_DOUBLE_EQ(m.get_size_x(), 500);
}

// The comparison is exact because scaling by a ratio of 1 could still disturb the last bits of
// 0.1. The second mover is already below the smallest level size, and zooming out must leave it at
// 120 instead of raising it to 175.
TEST(block_mover, unchanged_width_leaves_the_position_exactly)
{
    t_block_mover in(0.1, 0.3, 95000, 95000, 316, 170);
    in.init_zoom(true);
    in.step_magnify();
    EXPECT_EQ(in.get_pos_x(), 0.1);
    EXPECT_EQ(in.get_pos_y(), 0.3);

    t_block_mover out(0.1, 0.3, 120, 120, 316, 170);
    out.init_zoom(false);
    out.step_magnify();
    EXPECT_EQ(out.get_pos_x(), 0.1);
    EXPECT_EQ(out.get_size_x(), 120);
}

TEST(block_mover, jump_to_each_level_and_outside_the_range)
{
    for (unsigned level = 0; level < 5; ++level)
    {
        t_block_mover m(266, 120, 100, 100, 316, 170);
        m.jump_magnify(level);
        EXPECT_DOUBLE_EQ(m.get_size_x(), level_size[level]);
        EXPECT_DOUBLE_EQ(m.get_size_y(), level_size[level]);
        // The crosshair starts in the middle of the block, so it stays in the middle: for width
        // 500 the left edge is 316 - 250 = 66.
        EXPECT_DOUBLE_EQ(m.get_pos_x(), 316 - 50 * level_size[level] / 100);
        EXPECT_DOUBLE_EQ(m.get_pos_y(), 170 - 50 * level_size[level] / 100);
    }
    // A level outside 0..4 only makes the block square, from its width.
    t_block_mover m(10, 20, 300, 200, 316, 170);
    m.jump_magnify(7);
    EXPECT_EQ(m.get_size_x(), 300);
    EXPECT_EQ(m.get_size_y(), 300);
    EXPECT_EQ(m.get_pos_x(), 10);
    EXPECT_EQ(m.get_pos_y(), 20);
}

// Scaling divides by the old width, which gives nothing usable for zero, negative, NaN or infinite
// widths. The block is then centred on the crosshair at the new size, so its old position of 5 has
// no effect: for 175 the left edge is 316 - 87.5 = 228.5.
TEST(block_mover, width_no_ratio_can_come_from_lands_centred_on_the_crosshair)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct
    {
        double width;
        bool in;
        double expected;
    } cases[] = {{0, true, 175},   {0, false, 175},     {-50, true, 175},
                 {nan, true, 175}, {inf, false, 95000}, {inf, true, 95000}};
    for (const auto& c : cases)
    {
        t_block_mover m(5, 5, c.width, c.width, 316, 170);
        m.init_zoom(c.in);
        m.step_magnify();
        EXPECT_EQ(m.get_size_x(), c.expected) << c.width;
        EXPECT_DOUBLE_EQ(m.get_pos_x(), 316 - c.expected / 2) << c.width;
        EXPECT_DOUBLE_EQ(m.get_pos_y(), 170 - c.expected / 2) << c.width;
    }
    t_block_mover j(5, 5, 0, 0, 316, 170);
    j.jump_magnify(mth_level);
    EXPECT_DOUBLE_EQ(j.get_pos_x(), 316 - 250);
}

TEST(block_mover, click_brings_the_point_to_the_crosshair)
{
    t_block_mover m(266, 120, 100, 100, 316, 170);
    m.click(316, 170);
    EXPECT_EQ(m.get_pos_x(), 266);
    EXPECT_EQ(m.get_pos_y(), 120);
    // The point lies 100 left of the crosshair, so the block moves 100 right, from 266 to 366. The
    // crosshair itself stays, and fractions of a pixel are kept in the next click.
    m.click(216, 170);
    EXPECT_EQ(m.get_pos_x(), 366);
    m.click(316.5, 180.25);
    EXPECT_EQ(m.get_pos_x(), 365.5);
    EXPECT_EQ(m.get_pos_y(), 109.75);
}

TEST(block_mover, set_centre_moves_the_block_with_the_crosshair)
{
    t_block_mover m(266, 120, 100, 100, 316, 170);
    m.set_centre(316, 170);
    EXPECT_EQ(m.get_pos_x(), 266);
    // The block takes the same shift as the crosshair, +3 and -2, so the same calendar point stays
    // under it.
    m.set_centre(319, 168);
    EXPECT_EQ(m.get_pos_x(), 269);
    EXPECT_EQ(m.get_pos_y(), 118);
    EXPECT_EQ(m.get_cen_x(), 319);
    EXPECT_EQ(m.get_cen_y(), 168);
}

// Ties go to the even neighbour, so 316.5 falls to 316 while 317.5 rises to 318. Values beyond the
// int range stop at its ends, and NaN becomes 0.
TEST(block_mover, constructor_rounds_the_crosshair_half_to_even)
{
    struct
    {
        double in;
        double out;
    } cases[] = {{316.5, 316}, {317.5, 318}, {-0.5, 0},           {-1.5, -2},
                 {2.4, 2},     {2.6, 3},     {1e300, 2147483647}, {-1e300, -2147483648.0}};
    for (const auto& c : cases)
    {
        t_block_mover m(0, 0, 100, 100, c.in, c.in);
        EXPECT_EQ(m.get_cen_x(), c.out) << c.in;
        EXPECT_EQ(m.get_cen_y(), c.out) << c.in;
    }
    EXPECT_EQ(round_half_even(std::numeric_limits<double>::quiet_NaN()), 0);
}
TEST(block_mover, place_keeps_the_crosshair_and_the_zoom_direction)
{
    t_block_mover m(266, 120, 100, 100, 316, 170);
    // Set before place, so that the step at the end shows the direction surviving it.
    m.init_zoom(false);
    m.place(-10.25, 20.5, 30000, 29000);
    EXPECT_EQ(m.get_pos_x(), -10.25);
    EXPECT_EQ(m.get_pos_y(), 20.5);
    EXPECT_EQ(m.get_size_x(), 30000);
    EXPECT_EQ(m.get_size_y(), 29000);
    EXPECT_EQ(m.get_cen_x(), 316);
    EXPECT_EQ(m.get_cen_y(), 170);
    m.step_magnify(); // still outwards, about the same crosshair
    EXPECT_EQ(m.get_size_x(), 26600);
    // The distance 326.25 shrinks by 26600 / 30000 to 289.275, which puts the left edge at 26.725.
    EXPECT_DOUBLE_EQ(m.get_pos_x(), 316 - (316 + 10.25) * (26600.0 / 30000));
}
} // namespace
