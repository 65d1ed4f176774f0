// Polygons cut to a rectangle: inside untouched, cut edges meeting the sides where the exact
// edges do, wholly outside gone, and corners as far away as the int range brought in.
#include "platform/polygon_clip.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{
struct clip_case
{
    const char* name;
    std::vector<t_real_point> polygon;
    double left, top, right, bottom;
    std::vector<t_real_point> clipped;
};

class polygon_clip_cases : public testing::TestWithParam<clip_case>
{
};

TEST_P(polygon_clip_cases, keep_what_lies_within_the_rectangle)
{
    const auto& c = GetParam();
    const auto got = clip_polygon(c.polygon, c.left, c.top, c.right, c.bottom);
    ASSERT_EQ(got.size(), c.clipped.size());
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(got[i].x, c.clipped[i].x) << "corner " << i;
        EXPECT_DOUBLE_EQ(got[i].y, c.clipped[i].y) << "corner " << i;
    }
}

constexpr double int_min = INT_MIN, int_max = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    polygons, polygon_clip_cases,
    testing::Values(
        clip_case{
            "inside_untouched", {{1, 1}, {4, 1}, {2, 3}}, 0, 0, 5, 5, {{1, 1}, {4, 1}, {2, 3}}},
        clip_case{"on_the_border_untouched",
                  {{0, 0}, {5, 0}, {5, 5}},
                  0,
                  0,
                  5,
                  5,
                  {{0, 0}, {5, 0}, {5, 5}}},
        // A square around the rectangle becomes the rectangle.
        clip_case{"around",
                  {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}},
                  0,
                  0,
                  5,
                  5,
                  {{5, 0}, {5, 5}, {0, 5}, {0, 0}}},
        // The long side of the triangle runs through two corners of the rectangle.
        clip_case{"triangle_cut",
                  {{0, 0}, {10, 0}, {0, 10}},
                  2,
                  2,
                  8,
                  8,
                  {{8, 2}, {8, 2}, {2, 8}, {2, 2}}},
        // A corner poking out is cut where its edges cross the side.
        clip_case{
            "corner_cut", {{1, 1}, {9, 3}, {1, 5}}, 0, 0, 5, 6, {{1, 1}, {5, 2}, {5, 4}, {1, 5}}},
        clip_case{"wholly_outside", {{10, 10}, {20, 10}, {15, 20}}, 0, 0, 5, 5, {}},
        clip_case{"nothing", {}, 0, 0, 5, 5, {}},
        // The canvas's far-away polygon: the edges towards (20, 25) keep their slopes.
        clip_case{"far_corners",
                  {{-1e9, -1e9}, {1e9, -1e9}, {20, 25}},
                  -4096,
                  -4096,
                  4136,
                  4126,
                  {{4136, -4096},
                   {4136, -4091.000185251236},
                   {20, 25},
                   {-4096, -4091.0000205799997},
                   {-4096, -4096}}},
        clip_case{"whole_int_range",
                  {{int_min, int_min}, {int_max, int_min}, {0, int_max}},
                  -4096,
                  -4096,
                  4136,
                  4126,
                  {{4136, -4096}, {4136, 4126}, {-4096, 4126}, {-4096, -4096}}}),
    [](const testing::TestParamInfo<clip_case>& info) { return std::string(info.param.name); });

TEST(polygon_clip, edges_from_the_int_range_keep_their_slopes)
{
    // From far left to two points inside: both cut points lie on the exact edges.
    const std::vector<t_real_point> polygon{{int_min, 100}, {100, 50}, {120, 150}};
    const auto got = clip_polygon(polygon, 0, 0, 200, 200);
    ASSERT_EQ(got.size(), 4u);
    auto on_an_edge = [&](t_real_point p)
    {
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            const t_real_point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // The cross product over the edge's length: the distance from its line.
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (std::abs(cross) / std::hypot(b.x - a.x, b.y - a.y) < 1e-6)
                return true;
        }
        return false;
    };
    int cut = 0;
    for (const auto& p : got)
    {
        EXPECT_TRUE(p.x >= 0 && p.x <= 200 && p.y >= 0 && p.y <= 200) << p.x << "," << p.y;
        EXPECT_TRUE(on_an_edge(p)) << p.x << "," << p.y;
        cut += p.x == 0 || p.y == 0;
    }
    EXPECT_EQ(cut, 2);
}
} // namespace
