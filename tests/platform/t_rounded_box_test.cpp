// The rows of rectangles, rounded rectangles and ellipses, and their outlines and insides laid
// down as bands: real spans of an 18 x 18 corner, empty and one-pixel boxes, boxes as large as
// the int range, and the bands checked pixel by pixel against the rows they stand for.
#include "platform/t_rounded_box.h"

#include "platform/pixel_box_printing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using t_span = t_rounded_box::t_span;
using t_px = std::int64_t;

// A figure with the rows expected of it. The spans hold both their end pixels, so a full row of a
// box from 0 to 10 is {0, 9}, and {} stands for a row without pixels.
struct row_case
{
    const char* name;
    t_rounded_box box;
    // May lie above the box, so that a case can also pin the empty row next to its edge: one_pixel
    // starts at 6 for a box whose top is 7.
    t_px first_row;
    std::vector<t_span> rows; // from first_row down
};

class rounded_box_rows : public testing::TestWithParam<row_case>
{
};

TEST_P(rounded_box_rows, are_the_pixels_whose_centres_lie_inside)
{
    const auto& c = GetParam();
    // The row number is added up in 64 bits, since the cases start at both ends of the int range.
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(c.box.row(c.first_row + t_px(i)), c.rows[i]) << "row " << c.first_row + t_px(i);
}

// An 18 x 18 corner ellipse is a radius of 9; from the top row down its rows are set in by
// 6, 4, 3, 2, 1, 1 and then 0 pixels, the same at both ends and at the bottom. The first
// `count` rows of a box `height` rows high.
std::vector<t_span> corner_rows(t_px left, t_px right, t_px height, t_px count)
{
    constexpr t_px insets[] = {6, 4, 3, 2, 1, 1};
    std::vector<t_span> rows;
    for (t_px y = 0; y < count; ++y)
    {
        // Counts from the nearer of the top and bottom edges, which mirrors the insets. With a
        // height of 30, row 28 is 1 from the bottom and gets inset 4, as row 1 does.
        const t_px from_edge = std::min(y, height - 1 - y);
        const t_px in = from_edge < 6 ? insets[from_edge] : 0;
        // `right` is the box's edge, one past its last pixel, while the span's right end is a
        // pixel of the row. For 0 to 40 and inset 6 that gives {6, 33}.
        rows.push_back({left + in, right - 1 - in});
    }
    return rows;
}

// The last row of the int-wide ellipse can be worked out by hand. Both radii are 2147483647.5 and
// the row's centre lies 0.5 above the bottom, so half its width is the root of 2147483647.25,
// about 46340.95. Around the middle at -0.5 that reaches from -46341.45 to 46340.45, and the
// pixels whose centres fall in between are -46341 to 46339. The radius squared needs more digits
// than a double has, so this row shows up a formula that loses the small difference.
INSTANTIATE_TEST_SUITE_P(
    figures, rounded_box_rows,
    testing::Values(
        row_case{"corner_18", t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 0,
                 corner_rows(0, 40, 30, 30)},
        row_case{"corner_18_given_backwards", t_rounded_box::rounded(40, 30, 0, 0, 18, 18), 0,
                 corner_rows(0, 40, 30, 30)},
        row_case{"rows_above_and_below_are_empty",
                 t_rounded_box::rounded(0, 0, 40, 30, 18, 18),
                 -1,
                 {{}, {6, 33}}},
        row_case{"row_below", t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 29, {{6, 33}, {}}},
        row_case{"ellipse_7_by_5",
                 t_rounded_box::ellipse(0, 0, 7, 5),
                 0,
                 {{1, 5}, {0, 6}, {0, 6}, {0, 6}, {1, 5}}},
        row_case{"one_pixel", t_rounded_box::rectangle(7, 7, 8, 8), 6, {{}, {7, 7}, {}}},
        row_case{"one_pixel_ellipse", t_rounded_box::ellipse(3, 3, 4, 4), 3, {{3, 3}}},
        row_case{"no_corner_height_is_a_rectangle",
                 t_rounded_box::rounded(0, 0, 10, 4, 18, 0),
                 0,
                 {{0, 9}, {0, 9}, {0, 9}, {0, 9}}},
        row_case{"negative_corner_is_none",
                 t_rounded_box::rounded(0, 0, 10, 2, -18, -18),
                 0,
                 {{0, 9}, {0, 9}}},
        row_case{"zero_width", t_rounded_box::rectangle(5, 0, 5, 3), 0, {{}, {}, {}}},
        row_case{"whole_int_range",
                 t_rounded_box::rounded(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 18, 18), t_px(INT_MIN),
                 corner_rows(INT_MIN, INT_MAX, t_px(INT_MAX) - INT_MIN, 8)},
        row_case{"whole_int_range_middle",
                 t_rounded_box::rounded(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 18, 18),
                 0,
                 {{INT_MIN, t_px(INT_MAX) - 1}}},
        row_case{"whole_int_range_last_row",
                 t_rounded_box::ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                 t_px(INT_MAX) - 1,
                 {{-46341, 46339}, {}}}),
    [](const testing::TestParamInfo<row_case>& info) { return std::string(info.param.name); });

// The rows against the definition: a pixel belongs to the box exactly when its centre lies
// within the box with its corners cut by the ellipse quarters.
bool centre_inside(const t_rounded_box& b, double x, double y)
{
    // The edges themselves count as inside, but with whole-numbered edges no pixel centre, always
    // at a half, falls on one.
    if (x < double(b.left) || x > double(b.right) || y < double(b.top) || y > double(b.bottom))
        return false;
    // Has to come before the divisions below: with a radius of 0 they would give 0 / 0, and the
    // comparison would then be false for every pixel.
    if (!b.round())
        return true;
    // How far the point lies beyond the corner centres towards the left or right edge, and 0
    // between them. If either dx or dy is 0 the point is level with a straight side, and the sum
    // below stays within 1 for a point inside the box.
    const double dx =
        std::max({0.0, double(b.left) + b.radius_x - x, x - (double(b.right) - b.radius_x)});
    const double dy =
        std::max({0.0, double(b.top) + b.radius_y - y, y - (double(b.bottom) - b.radius_y)});
    // In the 40 x 30 box with radius 9, the centre of pixel 6 in row 0 has dx 2.5 and dy 8.5,
    // which sum to about 0.97, so it is in. Pixel 5 has dx 3.5 and about 1.04, so it is out. The
    // small margin keeps a centre exactly on the curve inside despite rounding.
    return (dx / b.radius_x) * (dx / b.radius_x) + (dy / b.radius_y) * (dy / b.radius_y) <=
           1 + 1e-9;
}

TEST(rounded_box, rows_hold_the_pixels_whose_centres_lie_inside_and_no_others)
{
    // Covers corners that leave straight sides, full ellipses of odd and even size, negative
    // coordinates, corners much higher than wide, and boxes whose radii come out of grown().
    const t_rounded_box boxes[] = {t_rounded_box::rounded(0, 0, 40, 30, 18, 18),
                                   t_rounded_box::rounded(3, 4, 63, 44, 18, 18),
                                   t_rounded_box::ellipse(10, 10, 31, 31),
                                   t_rounded_box::ellipse(2, 20, 72, 36),
                                   t_rounded_box::ellipse(-5, -3, 6, 2),
                                   t_rounded_box::rounded(0, 0, 9, 40, 5, 31),
                                   t_rounded_box::rounded(0, 0, 20, 20, 18, 18).grown(3),
                                   t_rounded_box::rounded(0, 0, 20, 20, 18, 18).grown(-4)};
    // Goes two pixels past every side, so a row that spills over the box, or a row outside it that
    // is not empty, fails too.
    for (const auto& b : boxes)
        for (t_px y = b.top - 2; y < b.bottom + 2; ++y)
        {
            const t_span s = b.row(y);
            for (t_px x = b.left - 2; x < b.right + 2; ++x)
                EXPECT_EQ(!s.empty() && x >= s.left && x <= s.right,
                          centre_inside(b, double(x) + 0.5, double(y) + 0.5))
                    << "box " << b.left << "," << b.top << "," << b.right << "," << b.bottom
                    << " pixel " << x << "," << y;
        }
}

TEST(rounded_box, interior_is_the_pixels_whose_four_neighbours_belong)
{
    const t_rounded_box b = t_rounded_box::rounded(0, 0, 40, 30, 18, 18);
    // The top row has no row above it, so none of its pixels has all four neighbours; the bottom
    // row lacks the one below.
    EXPECT_TRUE(b.interior(0).empty());
    // Row 1 itself is {4, 35}, and the left and right neighbours trim it to {5, 34}. The row
    // above, {6, 33}, is narrower still and decides.
    EXPECT_EQ(b.interior(1), (t_span{6, 33})); // under the top row's ends
    EXPECT_EQ(b.interior(4), (t_span{2, 37}));
    EXPECT_EQ(b.interior(15), (t_span{1, 38}));
    EXPECT_TRUE(b.interior(29).empty());
    // In a box two pixels wide each pixel lacks a left or a right neighbour, so nothing is
    // interior however tall the box is.
    EXPECT_TRUE(t_rounded_box::rectangle(0, 0, 2, 10).interior(5).empty());
    EXPECT_EQ(t_rounded_box::rectangle(0, 0, 3, 3).interior(1), (t_span{1, 1}));
}

TEST(rounded_box, a_pen_of_any_width_grows_the_box_without_overflow)
{
    const t_rounded_box whole = t_rounded_box::rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    const t_rounded_box outer = whole.outer_edge(INT_MAX);
    const t_rounded_box inner = whole.inner_edge(INT_MAX);
    // The outer edge moves out by pen / 2 and the inner one in by pen - 1 - pen / 2, so both
    // shifts add up to pen - 1. The missing pixel is the ring that interior() leaves out at the
    // inner edge; with pen 1 both edges are the box itself.
    EXPECT_EQ(outer.left, t_px(INT_MIN) - INT_MAX / 2);
    EXPECT_EQ(outer.bottom, t_px(INT_MAX) + INT_MAX / 2);
    EXPECT_EQ(inner.left, t_px(INT_MIN) + (INT_MAX - 1 - INT_MAX / 2));
    EXPECT_EQ(inner.right - inner.left,
              (t_px(INT_MAX) - INT_MIN) - 2 * (INT_MAX - 1 - INT_MAX / 2));
    // Corners shrink with the box and never below nothing.
    const t_rounded_box round = t_rounded_box::rounded(0, 0, 40, 30, 18, 18);
    // Pen 5 moves the inner edge by 2, so radius 9 becomes 7; pen 41 moves it by 20, past the
    // radius, which stops at 0. Pen 4 moves the outer edge by 2 and gives 11.
    EXPECT_EQ(round.inner_edge(5).radius_x, 7.0);
    EXPECT_EQ(round.inner_edge(41).radius_x, 0.0);
    EXPECT_EQ(round.outer_edge(4).radius_y, 11.0);
}

// ---- outlines and insides as bands

enum t_pixel : char
{
    // Must stay 0: the map's operator[] creates a new pixel with value 0, which is how bands_of()
    // recognises one that no fill has touched.
    none = 0,
    outline = 'o',
    inside = 'i',
};

using t_picture = std::map<std::pair<t_px, t_px>, t_pixel>;

struct t_bands
{
    t_picture picture;
    int fills = 0;
};

// Paints the fills into a map and checks each on the way: not empty, within the area, and on no
// pixel that an earlier fill took. Every test that calls this gets those checks as well.
t_bands bands_of(const t_rounded_box& box, int pen, bool filled, const t_pixel_box& area)
{
    t_bands out;
    fill_outlined_box(box.outer_edge(pen), box.inner_edge(pen), filled, area,
                      [&](const t_pixel_box& r, t_fill_part part)
                      {
                          ++out.fills;
                          EXPECT_FALSE(r.empty());
                          EXPECT_EQ(r.intersected(area), r) << "a fill outside the area";
                          for (t_px y = r.top; y < r.bottom; ++y)
                              for (t_px x = r.left; x < r.right; ++x)
                              {
                                  auto& p = out.picture[{x, y}];
                                  EXPECT_EQ(p, none) << "two fills on " << x << "," << y;
                                  p = part == t_fill_part::outline ? outline : inside;
                              }
                      });
    return out;
}

int count(const t_picture& picture, t_pixel kind)
{
    int n = 0;
    for (const auto& [at, p] : picture)
        n += p == kind;
    return n;
}

struct band_case
{
    const char* name;
    t_rounded_box box;
    int pen;
    bool filled;
    t_pixel_box area;
    // Both pixel counts are of what shows in the area, not of the whole figure.
    int outline_pixels;
    int inside_pixels;
    int fills; // -1: not pinned
};

class rounded_box_bands : public testing::TestWithParam<band_case>
{
};

TEST_P(rounded_box_bands, cover_the_outline_and_the_inside_once)
{
    const auto& c = GetParam();
    const t_bands b = bands_of(c.box, c.pen, c.filled, c.area);
    EXPECT_EQ(count(b.picture, outline), c.outline_pixels);
    EXPECT_EQ(count(b.picture, inside), c.inside_pixels);
    if (c.fills >= 0)
    {
        EXPECT_EQ(b.fills, c.fills);
    }
}

// Holds every finite figure below with its pen, the 1000 rows of the tall ones included, except
// the box put outside on purpose.
constexpr t_pixel_box wide_area{-100, -100, 200, 1200};

// The corner_18 numbers follow from the rows. The corners cut 4 x 17 pixels off 1200, which leaves
// 1132, or 116 + 1016. Neighbouring rows with the same spans share a band: rows 1, 2, 3, 4 to 5, 6
// to 23 and the mirrored four make nine bands of left side, right side and inside. With the top
// and bottom rows that is 9 x 3 + 2 = 29 fills.
INSTANTIATE_TEST_SUITE_P(
    figures, rounded_box_bands,
    testing::Values(
        band_case{"rectangle_10_by_6_clear", t_rounded_box::rectangle(2, 3, 12, 9), 1, false,
                  wide_area, 2 * 10 + 2 * 4, 0, 4},
        // Top row, the two sides and the inside of every row between, bottom row: five
        // fills however tall the rectangle is.
        band_case{"tall_rectangle", t_rounded_box::rectangle(0, 0, 10, 1000), 1, true, wide_area,
                  2 * 10 + 2 * 998, 8 * 998, 5},
        // Pen 2: one pixel out, one in; 12 x 12 covered, 8 x 8 inside.
        band_case{"rectangle_pen_2", t_rounded_box::rectangle(5, 5, 15, 15), 2, true, wide_area,
                  12 * 12 - 8 * 8, 8 * 8, 5},
        band_case{"corner_18", t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 1, true, wide_area,
                  116, 1016, 29},
        // The rows between the corners are one band: no more fills than the short box.
        band_case{"tall_corner_18", t_rounded_box::rounded(0, 0, 40, 1000, 18, 18), 1, true,
                  wide_area, 116 + 2 * 970, 1016 + 38 * 970, 29},
        band_case{"ellipse_pen_3", t_rounded_box::ellipse(0, 0, 31, 21), 3, true, wide_area, 232,
                  367, 39},
        band_case{"empty_box", t_rounded_box::rectangle(5, 5, 5, 40), 1, true, wide_area, 0, 0, 0},
        band_case{"outside_the_area", t_rounded_box::rectangle(500, 5, 600, 40), 1, true, wide_area,
                  0, 0, 0},
        // As large as the int range: only the inside shows in the area.
        band_case{"whole_int_range", t_rounded_box::rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                  1, true, t_pixel_box{0, 0, 40, 30}, 0, 40 * 30, 1},
        band_case{"whole_int_range_wide_pen",
                  t_rounded_box::rounded(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 18, 18), INT_MAX, true,
                  t_pixel_box{0, 0, 40, 30}, 0, 40 * 30, 1},
        band_case{"int_wide_strip", t_rounded_box::rounded(INT_MIN, 10, INT_MAX, 20, 18, 18), 1,
                  true, t_pixel_box{0, 0, 40, 30}, 2 * 40, 8 * 40, -1}),
    [](const testing::TestParamInfo<band_case>& info) { return std::string(info.param.name); });

// The bands skip the rows between the corners; they must still be the picture that the rows
// give one by one.
TEST(rounded_box, bands_are_the_rows_drawn_one_by_one)
{
    struct
    {
        t_rounded_box box;
        // Pen 5 on the 6 x 6 box leaves an inner box of 2 x 2 without any interior, so that figure
        // is outline throughout, filled or not.
        int pen;
    } cases[] = {{t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 1},
                 {t_rounded_box::rounded(0, 0, 40, 30, 18, 18), 2},
                 {t_rounded_box::rounded(-7, 3, 50, 90, 30, 12), 3},
                 {t_rounded_box::ellipse(1, 1, 60, 13), 1},
                 {t_rounded_box::ellipse(0, 0, 5, 70), 4},
                 {t_rounded_box::rounded(0, 0, 6, 6, 18, 18), 5},
                 {t_rounded_box::rectangle(0, 0, 3, 80), 2}};
    // Larger than every figure with its pen, so nothing is cut off and the rows above and below
    // are compared too.
    const t_pixel_box area{-20, -20, 100, 120};
    for (const auto& c : cases)
        for (bool filled : {false, true})
        {
            const t_rounded_box outer = c.box.outer_edge(c.pen), inner = c.box.inner_edge(c.pen);
            t_picture expected;
            for (t_px y = area.top; y < area.bottom; ++y)
            {
                const t_span o = outer.row(y), i = inner.interior(y);
                // There is no test for an empty row here: the loop relies on an empty span ending
                // before it starts.
                for (t_px x = o.left; x <= o.right; ++x)
                {
                    const bool in = !i.empty() && x >= i.left && x <= i.right;
                    if (!in)
                        expected[{x, y}] = outline;
                    else if (filled)
                        expected[{x, y}] = inside;
                }
            }
            // Compares the whole maps, so a pixel painted in only one of them fails, as does an
            // inside painted when the box is not filled.
            EXPECT_EQ(bands_of(c.box, c.pen, filled, area).picture, expected)
                << "box " << c.box.left << "," << c.box.top << "," << c.box.right << ","
                << c.box.bottom << " pen " << c.pen << (filled ? " filled" : " clear");
        }
}
} // namespace
