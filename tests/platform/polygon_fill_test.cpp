// Polygon insides in whole pixels: the pixels whose centres lie inside or on an edge, by the
// even-odd rule, rows alike laid down together, corners anywhere in the int range; and a
// polygon with its outline leaves no pixel between the two.
#include "platform/polygon_fill.h"

#include "platform/pixel_box_printing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using t_px = std::int64_t;

struct fill_case
{
    const char* name;
    std::vector<t_real_point> polygon;
    t_pixel_box area;
    std::vector<t_pixel_box> runs;
};

class polygon_fill_cases : public testing::TestWithParam<fill_case>
{
};

TEST_P(polygon_fill_cases, are_the_pixels_whose_centres_lie_inside)
{
    const auto& c = GetParam();
    std::vector<t_pixel_box> runs;
    fill_polygon(c.polygon, c.area, [&](const t_pixel_box& r) { runs.push_back(r); });
    EXPECT_EQ(runs, c.runs);
}

constexpr t_pixel_box area_10{0, 0, 10, 10};
constexpr double int_min = INT_MIN, int_max = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    polygons, polygon_fill_cases,
    testing::Values(
        // Every row alike: one band.
        fill_case{"rectangle", {{2, 2}, {6, 2}, {6, 5}, {2, 5}}, area_10, {{2, 2, 6, 5}}},
        // The long side runs through pixel centres (3.5, 0.5), (2.5, 1.5), ...: they belong.
        fill_case{"triangle",
                  {{0, 0}, {4, 0}, {0, 4}},
                  area_10,
                  {{0, 0, 4, 1}, {0, 1, 3, 2}, {0, 2, 2, 3}, {0, 3, 1, 4}}},
        // Where the sides cross, the inside is counted even-odd.
        fill_case{"bow_tie",
                  {{0, 0}, {6, 6}, {6, 0}, {0, 6}},
                  area_10,
                  {{0, 0, 1, 1},
                   {5, 0, 6, 1},
                   {0, 1, 2, 2},
                   {4, 1, 6, 2},
                   {0, 2, 6, 4},
                   {0, 4, 2, 5},
                   {4, 4, 6, 5},
                   {0, 5, 1, 6},
                   {5, 5, 6, 6}}},
        fill_case{
            "cut_by_the_area", {{-5, -5}, {20, -5}, {20, 3}, {-5, 3}}, area_10, {{0, 0, 10, 3}}},
        fill_case{"outside_the_area", {{20, 20}, {30, 20}, {30, 30}}, area_10, {}},
        fill_case{"flat", {{0, 2}, {9, 2}, {5, 2}}, area_10, {}},
        fill_case{"two_corners", {{0, 0}, {5, 5}}, area_10, {}},
        fill_case{"whole_int_range",
                  {{int_min, int_min}, {int_max, int_min}, {0, int_max}},
                  t_pixel_box{0, 0, 4, 3},
                  {{0, 0, 4, 3}}},
        fill_case{"whole_int_range_edge",
                  {{int_min, int_min}, {int_max, int_max}, {int_min, int_max}},
                  t_pixel_box{-2, -2, 2, 2},
                  // Below the diagonal x = y, the diagonal's own pixels included.
                  {{-2, -2, -1, -1}, {-2, -1, 0, 0}, {-2, 0, 1, 1}, {-2, 1, 2, 2}}}),
    [](const testing::TestParamInfo<fill_case>& info) { return std::string(info.param.name); });

// The sunken bevel of a message line: a two-pixel band down the left side and along the top,
// its end cut at 45 degrees. With its outline every pixel of the band is laid down, and
// nothing outside the band's outline.
TEST(polygon_fill, with_its_outline_leaves_no_gap)
{
    const std::vector<t_point> bevel{{1, 9}, {1, 2}, {18, 2}, {16, 4}, {3, 4}, {3, 9}};
    std::set<std::pair<t_px, t_px>> inside, outline;
    fill_outlined_polygon(
        bevel, 1, true, {0, 0, 20, 12},
        [&](const t_pixel_box& r, t_fill_part part)
        {
            for (t_px y = r.top; y < r.bottom; ++y)
                for (t_px x = r.left; x < r.right; ++x)
                    (part == t_fill_part::inside ? inside : outline).insert({x, y});
        });
    std::set<std::pair<t_px, t_px>> all = inside;
    all.insert(outline.begin(), outline.end());
    std::set<std::pair<t_px, t_px>> expected;
    for (t_px y = 2; y <= 9; ++y)
        for (t_px x = 1; x <= 3; ++x)
            expected.insert({x, y}); // down the left side
    for (t_px x = 1; x <= 18; ++x)
        expected.insert({x, 2});
    for (t_px x = 1; x <= 17; ++x)
        expected.insert({x, 3});
    for (t_px x = 1; x <= 16; ++x)
        expected.insert({x, 4}); // along the top, ending in a 45 degree cut
    EXPECT_EQ(all, expected);
    EXPECT_TRUE(outline.count({18, 2}) && outline.count({17, 3}) && outline.count({16, 4}));

    // Unfilled only the outline is laid down.
    int fills = 0;
    fill_outlined_polygon(bevel, 1, false, {0, 0, 20, 12},
                          [&](const t_pixel_box&, t_fill_part part)
                          {
                              EXPECT_EQ(part, t_fill_part::outline);
                              ++fills;
                          });
    EXPECT_GT(fills, 0);
}
} // namespace
