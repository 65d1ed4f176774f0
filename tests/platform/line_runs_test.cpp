// Lines as runs of pixels: the runs of real lines, wide pens, lines across the whole int range
// cut to a small area, and for many lines the canvas rules checked pixel by pixel: the first
// point drawn, the last not, one pixel per step, each within half a pixel of the exact line.
#include "platform/line_runs.h"

#include "platform/pixel_box_printing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using t_px = std::int64_t;

std::vector<t_pixel_box> runs_of(t_point from, t_point to, int pen, const t_pixel_box& area)
{
    std::vector<t_pixel_box> runs;
    line_runs(from, to, pen, area, [&](const t_pixel_box& r) { runs.push_back(r); });
    return runs;
}

struct run_case
{
    const char* name;
    t_point from, to;
    int pen;
    t_pixel_box area;
    std::vector<t_pixel_box> runs; // left, top, right, bottom; right and bottom exclusive
};

class line_run_cases : public testing::TestWithParam<run_case>
{
};

TEST_P(line_run_cases, are_the_steps_that_show)
{
    const auto& c = GetParam();
    EXPECT_EQ(runs_of(c.from, c.to, c.pen, c.area), c.runs);
}

constexpr t_pixel_box area_40_by_30{0, 0, 40, 30};

INSTANTIATE_TEST_SUITE_P(
    lines, line_run_cases,
    testing::Values(
        // Five steps, two pixels up: rows change where the exact line passes a half.
        run_case{"shallow",
                 {0, 0},
                 {5, 2},
                 1,
                 area_40_by_30,
                 {{0, 0, 2, 1}, {2, 1, 4, 2}, {4, 2, 5, 3}}},
        // Backwards the first point is drawn and the last is not: not the same pixels.
        run_case{"shallow_backwards",
                 {5, 2},
                 {0, 0},
                 1,
                 area_40_by_30,
                 {{4, 2, 6, 3}, {2, 1, 4, 2}, {1, 0, 2, 1}}},
        run_case{
            "steep", {0, 0}, {2, 7}, 1, area_40_by_30, {{0, 0, 1, 2}, {1, 2, 2, 6}, {2, 6, 3, 7}}},
        run_case{"one_pixel", {3, 3}, {4, 3}, 1, area_40_by_30, {{3, 3, 4, 4}}},
        run_case{"no_length", {3, 3}, {3, 3}, 1, area_40_by_30, {}},
        run_case{"up", {11, 29}, {11, 2}, 1, area_40_by_30, {{11, 3, 12, 30}}},
        // A pen of two is a 2 x 2 square one pixel up and left of every step.
        run_case{"pen_2", {5, 5}, {10, 5}, 2, area_40_by_30, {{4, 4, 10, 6}}},
        run_case{"pen_3_vertical", {5, 5}, {5, 8}, 3, area_40_by_30, {{4, 4, 7, 9}}},
        run_case{"cut_by_the_area", {-10, 5}, {100, 5}, 1, area_40_by_30, {{0, 5, 40, 6}}},
        run_case{"outside_the_area", {-10, 35}, {100, 35}, 1, area_40_by_30, {}},
        run_case{
            "whole_int_range", {INT_MIN, 28}, {INT_MAX, 28}, 1, area_40_by_30, {{0, 28, 40, 29}}},
        // One pixel rise over the whole int range: the exact line passes y = 0.5 at x = 0.
        run_case{"whole_int_range_rising_one",
                 {INT_MIN, 0},
                 {INT_MAX, 1},
                 1,
                 t_pixel_box{-3, 0, 3, 2},
                 {{-3, 0, 0, 1}, {0, 1, 3, 2}}},
        run_case{"whole_int_range_diagonal",
                 {INT_MIN, INT_MIN},
                 {INT_MAX, INT_MAX},
                 1,
                 t_pixel_box{0, 0, 3, 3},
                 {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}},
        run_case{"whole_int_range_backwards",
                 {INT_MAX, INT_MAX},
                 {INT_MIN, INT_MIN},
                 1,
                 t_pixel_box{INT_MAX - 2, INT_MAX - 2, t_px(INT_MAX) + 1, t_px(INT_MAX) + 1},
                 {{INT_MAX, INT_MAX, t_px(INT_MAX) + 1, t_px(INT_MAX) + 1},
                  {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX},
                  {INT_MAX - 2, INT_MAX - 2, INT_MAX - 1, INT_MAX - 1}}},
        run_case{"wide_pen_far_away",
                 {INT_MIN, 10},
                 {INT_MAX, 10},
                 1000,
                 area_40_by_30,
                 {{0, 0, 40, 30}}}),
    [](const testing::TestParamInfo<run_case>& info) { return std::string(info.param.name); });

// Many lines, one pixel wide, against the canvas rules.
TEST(line_runs, draw_the_first_point_not_the_last_and_one_pixel_per_step_near_the_line)
{
    const std::pair<t_point, t_point> lines[] = {
        {{5, 5}, {30, 5}},    {{30, 7}, {5, 7}},  {{9, 2}, {9, 40}},    {{11, 40}, {11, 2}},
        {{3, 3}, {4, 3}},     {{2, 2}, {40, 40}}, {{2, 4}, {70, 21}},   {{60, 50}, {45, 3}},
        {{75, 30}, {10, 45}}, {{0, 0}, {1, 1}},   {{0, 0}, {3, -1}},    {{-4, 9}, {7, -13}},
        {{20, 20}, {21, 60}}, {{50, 0}, {0, 49}}, {{13, 17}, {14, 17}}, {{8, 8}, {8, 7}}};
    const t_pixel_box area{-50, -50, 150, 150};
    for (const auto& [a, b] : lines)
    {
        std::set<std::pair<t_px, t_px>> pixels;
        for (const t_pixel_box& r : runs_of(a, b, 1, area))
            for (t_px y = r.top; y < r.bottom; ++y)
                for (t_px x = r.left; x < r.right; ++x)
                    EXPECT_TRUE(pixels.insert({x, y}).second)
                        << "runs overlap at " << x << "," << y;
        const std::string line = std::to_string(a.x) + "," + std::to_string(a.y) + " to " +
                                 std::to_string(b.x) + "," + std::to_string(b.y);
        EXPECT_TRUE(pixels.count({a.x, a.y})) << line;
        EXPECT_FALSE(pixels.count({b.x, b.y})) << line;
        const t_px dx = t_px(b.x) - a.x, dy = t_px(b.y) - a.y;
        const bool x_major = std::abs(dx) >= std::abs(dy);
        const t_px steps = std::max(std::abs(dx), std::abs(dy));
        EXPECT_EQ(t_px(pixels.size()), steps) << line;
        std::set<t_px> majors;
        for (const auto& [x, y] : pixels)
        {
            const t_px t = x_major ? (x - a.x) * (dx > 0 ? 1 : -1) : (y - a.y) * (dy > 0 ? 1 : -1);
            EXPECT_TRUE(t >= 0 && t < steps) << line << ": " << x << "," << y;
            EXPECT_TRUE(majors.insert(t).second) << line << ": two pixels at step " << t;
            // |minor - exact minor| <= 1/2, in whole numbers: |2 * steps * off - 2 * t * d| <=
            // steps.
            const t_px off = x_major ? y - a.y : x - a.x;
            const t_px d = x_major ? dy : dx;
            EXPECT_LE(std::abs(2 * steps * off - 2 * t * d), steps)
                << line << ": " << x << "," << y;
        }
    }
}
} // namespace
