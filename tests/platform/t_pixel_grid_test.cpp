// Canvas pixels snapped to device pixels: edges to the nearest device edge, outlines and lines
// round(ratio) device pixels thick and as thick on every side, never thinner than the canvas
// pixels they stand for, the canvas's own pixels at a ratio of 1, and no overflow at the ends of
// the int range.
#include "platform/t_pixel_grid.h"

#include "platform/pixel_box_printing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using t_px = std::int64_t;

// How thick an outline is on each side: from the outer edge to the inner box's interior.
struct t_sides
{
    t_px left, top, right, bottom;
    friend bool operator==(const t_sides&, const t_sides&) = default;
};

t_sides sides_of(const t_pixel_grid::t_outline& o)
{
    return {o.inner.left + 1 - o.outer.left, o.inner.top + 1 - o.outer.top,
            o.outer.right - (o.inner.right - 1), o.outer.bottom - (o.inner.bottom - 1)};
}

struct outline_case
{
    const char* name;
    double scale;
    t_rounded_box box;
    int pen;
    t_pixel_box outer; // the device pixels the outline's outer edge encloses
    t_sides sides;
};

class pixel_grid_outlines : public testing::TestWithParam<outline_case>
{
};

TEST_P(pixel_grid_outlines, begin_at_the_snapped_edge_and_are_as_thick_as_the_pen)
{
    const auto& c = GetParam();
    const auto o = t_pixel_grid{c.scale, 0, 0}.outline(c.box, c.pen);
    EXPECT_EQ((t_pixel_box{o.outer.left, o.outer.top, o.outer.right, o.outer.bottom}), c.outer);
    const t_sides s = sides_of(o);
    EXPECT_EQ(s.left, c.sides.left);
    EXPECT_EQ(s.top, c.sides.top);
    EXPECT_EQ(s.right, c.sides.right);
    EXPECT_EQ(s.bottom, c.sides.bottom);
}

const t_rounded_box odd_box = t_rounded_box::rectangle(11, 13, 54, 38);

INSTANTIATE_TEST_SUITE_P(
    ratios, pixel_grid_outlines,
    testing::Values(
        outline_case{"ratio_1", 1, odd_box, 1, {11, 13, 54, 38}, {1, 1, 1, 1}},
        outline_case{"ratio_1_pen_2", 1, odd_box, 2, {10, 12, 55, 39}, {2, 2, 2, 2}},
        // 16.5 rounds up to 17, 19.5 to 20, 81 and 57 are whole.
        outline_case{"ratio_1_5", 1.5, odd_box, 1, {17, 20, 81, 57}, {2, 2, 2, 2}},
        outline_case{"ratio_1_5_pen_2", 1.5, odd_box, 2, {15, 18, 83, 59}, {4, 4, 4, 4}},
        outline_case{"ratio_2", 2, odd_box, 1, {22, 26, 108, 76}, {2, 2, 2, 2}},
        outline_case{"ratio_2_pen_2", 2, odd_box, 2, {20, 24, 110, 78}, {4, 4, 4, 4}},
        outline_case{"ratio_3", 3, odd_box, 1, {33, 39, 162, 114}, {3, 3, 3, 3}},
        // round(1.25) is 1, but row 13 covers device rows 16 and 17, and column 53 and row 37
        // cover two device pixels as well: never thinner than the canvas pixel, so nothing
        // between two such outlines can show through.
        outline_case{"ratio_1_25", 1.25, odd_box, 1, {14, 16, 68, 48}, {1, 2, 2, 2}},
        outline_case{
            "whole_int_range_ratio_2",
            2,
            t_rounded_box::rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
            INT_MAX,
            t_pixel_box{2 * (t_px(INT_MIN) - INT_MAX / 2), 2 * (t_px(INT_MIN) - INT_MAX / 2),
                        2 * (t_px(INT_MAX) + INT_MAX / 2), 2 * (t_px(INT_MAX) + INT_MAX / 2)},
            {2 * t_px(INT_MAX), 2 * t_px(INT_MAX), 2 * t_px(INT_MAX), 2 * t_px(INT_MAX)}}),
    [](const testing::TestParamInfo<outline_case>& info) { return std::string(info.param.name); });

// A device of ratio 1 whose pixels begin 5 to the right and 2 up has the canvas's outlines,
// moved by as much.
TEST(pixel_grid, at_a_ratio_of_1_outlines_are_the_canvas_pixels)
{
    const t_pixel_grid moved{1, 5, -2};
    EXPECT_FALSE(moved.identity());
    EXPECT_TRUE(t_pixel_grid{}.identity());
    for (const auto& box :
         {t_rounded_box::rounded(0, 0, 40, 30, 18, 18), t_rounded_box::ellipse(-5, 3, 17, 12),
          t_rounded_box::rectangle(1, 2, 3, 4)})
        for (int pen : {1, 2, 3, 8})
        {
            const auto o = moved.outline(box, pen);
            const t_rounded_box outer = box.outer_edge(pen), inner = box.inner_edge(pen);
            EXPECT_EQ(
                (t_pixel_box{o.outer.left, o.outer.top, o.outer.right, o.outer.bottom}),
                (t_pixel_box{outer.left + 5, outer.top - 2, outer.right + 5, outer.bottom - 2}));
            EXPECT_EQ(
                (t_pixel_box{o.inner.left, o.inner.top, o.inner.right, o.inner.bottom}),
                (t_pixel_box{inner.left + 5, inner.top - 2, inner.right + 5, inner.bottom - 2}));
            EXPECT_EQ(o.outer.radius_x, outer.radius_x);
            EXPECT_EQ(o.inner.radius_x, inner.radius_x);
            EXPECT_EQ(o.inner.radius_y, inner.radius_y);
        }
}

TEST(pixel_grid, corners_scale_with_the_ratio)
{
    const auto o = t_pixel_grid{2, 0, 0}.outline(t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 1);
    EXPECT_EQ(o.outer.radius_x, 18);
    EXPECT_EQ(o.inner.radius_x, 17);
    // A box that is not rounded stays square.
    EXPECT_EQ((t_pixel_grid{2, 0, 0}.outline(odd_box, 3).inner.radius_y), 0);
}

TEST(pixel_grid, areas_next_to_each_other_still_touch)
{
    for (double scale : {1.25, 1.5, 1.75, 2.0, 2.5})
    {
        const t_pixel_grid g{scale, 0.5, 3};
        for (t_px x = -20; x < 20; ++x)
        {
            const t_pixel_box a = g.area({x, 0, x + 1, 1}), b = g.area({x + 1, 0, x + 2, 1});
            EXPECT_EQ(a.right, b.left) << "ratio " << scale << " at " << x;
            EXPECT_GE(a.right - a.left, 1) << "ratio " << scale << " at " << x;
        }
    }
}

std::vector<t_pixel_box> line_of(double scale, t_point from, t_point to, int pen)
{
    std::vector<t_pixel_box> runs;
    t_pixel_grid{scale, 0, 0}.line(from, to, pen, {-1000, -1000, 1000, 1000},
                                   [&](const t_pixel_box& r) { runs.push_back(r); });
    return runs;
}

TEST(pixel_grid, lines_cover_their_canvas_pixels_along_and_a_pen_across)
{
    // From (1, 1) to (5, 1): canvas pixels 1 to 4 along, device pixels from the edge of 1 to
    // the edge of 5; across round(ratio) times the pen.
    EXPECT_EQ(line_of(1, {1, 1}, {5, 1}, 1), (std::vector<t_pixel_box>{{1, 1, 5, 2}}));
    EXPECT_EQ(line_of(2, {1, 1}, {5, 1}, 1), (std::vector<t_pixel_box>{{2, 2, 10, 4}}));
    EXPECT_EQ(line_of(1.5, {1, 1}, {5, 1}, 1), (std::vector<t_pixel_box>{{2, 2, 8, 4}}));
    EXPECT_EQ(line_of(2, {1, 1}, {5, 1}, 2), (std::vector<t_pixel_box>{{0, 0, 10, 4}}));
    EXPECT_EQ(line_of(2, {3, 7}, {3, 2}, 1), (std::vector<t_pixel_box>{{6, 6, 8, 16}}));
    // A diagonal steps canvas pixel by canvas pixel, each step a block of device pixels.
    EXPECT_EQ(line_of(2, {0, 0}, {3, 3}, 1),
              (std::vector<t_pixel_box>{{0, 0, 2, 2}, {2, 2, 4, 4}, {4, 4, 6, 6}}));
    // Across the whole int range, only what lies in the area is handed on.
    std::vector<t_pixel_box> runs;
    t_pixel_grid{2, 0, 0}.line({INT_MIN, 5}, {INT_MAX, 5}, 1, {0, 0, 40, 30},
                               [&](const t_pixel_box& r) { runs.push_back(r); });
    EXPECT_EQ(runs, (std::vector<t_pixel_box>{{0, 10, 40, 12}}));
}

TEST(pixel_grid, a_pixel_is_at_least_a_pen_wide)
{
    EXPECT_EQ(t_pixel_grid{}.pixel(3, 4), (t_pixel_box{3, 4, 4, 5}));
    EXPECT_EQ((t_pixel_grid{2, 0, 0}.pixel(3, 4)), (t_pixel_box{6, 8, 8, 10}));
    // At 1.5 canvas pixel 3 covers device pixel 5 alone, pixel 4 covers 6 and 7.
    EXPECT_EQ((t_pixel_grid{1.5, 0, 0}.pixel(3, 4)), (t_pixel_box{5, 6, 7, 8}));
    EXPECT_EQ((t_pixel_grid{1.5, 0, 0}.pixel(4, 3)), (t_pixel_box{6, 5, 8, 7}));
}

TEST(pixel_grid, of_a_device_is_the_canvas_itself_unless_uniformly_scaled)
{
    EXPECT_TRUE(t_pixel_grid::of_device(1, 1, 0, 0).identity());
    EXPECT_TRUE(t_pixel_grid::of_device(2, 1.5, 0, 0).identity());
    EXPECT_TRUE(t_pixel_grid::of_device(1000, 1000, 0, 0).identity());
    const t_pixel_grid g = t_pixel_grid::of_device(1.5, 1.5, 3, 4.5);
    EXPECT_FALSE(g.identity());
    EXPECT_EQ(g.x(1), 5); // 4.5 rounds up to 5
    EXPECT_EQ(g.y(1), 6);
    EXPECT_EQ(g.pen_pixels(), 2);
}
} // namespace
