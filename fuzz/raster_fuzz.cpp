// Fuzz target for the canvas's raster work: the input is read as little-endian 32-bit ints
// (missing ones are 0), so every figure can lie anywhere in the int range. Each input lays down
// a rounded box with an outline (in canvas pixels and on a device of another pixel ratio), a
// line (both ways too), a clipped polygon and a filled one over small areas that may lie
// anywhere as well, and checks them against what they promise; a broken promise aborts, and the
// sanitizer build catches any overflow on the way.
#include "platform/line_runs.h"
#include "platform/polygon_clip.h"
#include "platform/polygon_fill.h"
#include "platform/t_pixel_grid.h"
#include "platform/t_rounded_box.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using t_px = std::int64_t;

class t_ints
{
public:
    t_ints(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int next()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i, ++at_)
            if (at_ < size_)
                v |= std::uint32_t(data_[at_]) << (8 * i);
        int result;
        std::memcpy(&result, &v, sizeof result);
        return result;
    }
    // 0 .. n - 1
    int below(unsigned n) { return int(std::uint32_t(next()) % n); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "raster promise broken: %s\n", what);
        std::abort();
    }
}

// The area that is drawn on: at most 64 x 64 pixels, anywhere in the int range.
struct t_grid
{
    t_pixel_box area;
    std::vector<char> cells;

    explicit t_grid(t_ints& in)
    {
        const t_px left = in.next(), top = in.next();
        area = {left, top, left + in.below(65), top + in.below(65)};
        cells.assign(std::size_t((area.right - area.left) * (area.bottom - area.top)), 0);
    }
    char& at(t_px x, t_px y)
    {
        return cells[std::size_t((y - area.top) * (area.right - area.left) + (x - area.left))];
    }
    void put(const t_pixel_box& r, char what, bool may_overlap)
    {
        check(!r.empty(), "an empty fill");
        check(r.intersected(area) == r, "a fill outside the area");
        for (t_px y = r.top; y < r.bottom; ++y)
            for (t_px x = r.left; x < r.right; ++x)
            {
                check(may_overlap || at(x, y) == 0, "two fills on one pixel");
                at(x, y) = what;
            }
    }
};

bool small(const t_rounded_box& b)
{
    constexpr t_px limit = t_px(1) << 20;
    return std::max({std::abs(b.left), std::abs(b.top), std::abs(b.right), std::abs(b.bottom)}) <
           limit;
}

// The rows of an outline's outer edge and inner box, and the bands that lay them down over
// the grid, against each other.
void check_outlined(const t_rounded_box& outer, const t_rounded_box& inner, bool filled,
                    t_grid& grid)
{
    std::fill(grid.cells.begin(), grid.cells.end(), 0);
    for (t_px y = grid.area.top - 1; y <= grid.area.bottom; ++y)
    {
        const t_rounded_box::t_span row = outer.row(y), in_row = inner.interior(y);
        if (row.empty())
            continue;
        check(y >= outer.top && y < outer.bottom, "a row above or below the box");
        check(row.left >= outer.left && row.right < outer.right, "a row wider than the box");
        if (small(outer))
        {
            check(row.left - outer.left == outer.right - 1 - row.right, "row not symmetric");
            check(outer.row(outer.top + outer.bottom - 1 - y) == row, "rows not symmetric");
        }
        if (!in_row.empty())
            check(in_row.left > row.left && in_row.right < row.right, "interior reaches the edge");
    }

    fill_outlined_box(outer, inner, filled, grid.area,
                      [&](const t_pixel_box& run, t_fill_part part)
                      { grid.put(run, part == t_fill_part::outline ? 'o' : 'i', false); });
    // The bands stand for the rows one by one.
    for (t_px y = grid.area.top; y < grid.area.bottom; ++y)
    {
        const t_rounded_box::t_span row = outer.row(y), in_row = inner.interior(y);
        for (t_px x = grid.area.left; x < grid.area.right; ++x)
        {
            const bool on = !row.empty() && x >= row.left && x <= row.right;
            const bool inside = !in_row.empty() && x >= in_row.left && x <= in_row.right;
            const char expected = !on ? 0 : !inside ? 'o' : filled ? 'i' : 0;
            check(grid.at(x, y) == expected, "bands differ from the rows");
        }
    }
}

void check_box(t_ints& in)
{
    t_grid grid(in);
    const int l = in.next(), t = in.next(), r = in.next(), b = in.next();
    const int kind = in.below(3);
    const t_rounded_box box = kind == 0 ? t_rounded_box::rectangle(l, t, r, b)
                              : kind == 1
                                  ? t_rounded_box::ellipse(l, t, r, b)
                                  : t_rounded_box::rounded(l, t, r, b, in.next(), in.next());
    const int pen = std::max(1, in.next()); // as the canvas holds it
    const bool filled = in.below(2) == 1;
    check(box.left <= box.right && box.top <= box.bottom, "corners not in order");
    check(box.radius_x >= 0 && 2 * box.radius_x <= double(box.right - box.left) &&
              box.radius_y >= 0 && 2 * box.radius_y <= double(box.bottom - box.top),
          "corner larger than the box");

    check_outlined(box.outer_edge(pen), box.inner_edge(pen), filled, grid);

    // The same box on a device of another pixel ratio: each side at least round(ratio) times
    // the pen, never thinner than the canvas pixels it covers, as thick on every side when the
    // ratio's fraction is a half or more.
    constexpr double ratios[] = {1.25, 1.5, 1.75, 2, 2.5, 3};
    const t_pixel_grid device{ratios[in.below(6)], in.below(4) / 4.0, in.below(4) / 4.0};
    const auto [outer, inner] = device.outline(box, pen);
    const t_rounded_box edge = box.outer_edge(pen);
    check(outer.left == device.x(edge.left) && outer.bottom == device.y(edge.bottom),
          "outline not at the snapped edge");
    const t_px wide = device.pen_pixels() * pen;
    const t_px left = inner.left + 1 - outer.left, right = outer.right - (inner.right - 1);
    const t_px top = inner.top + 1 - outer.top, bottom = outer.bottom - (inner.bottom - 1);
    check(std::min({left, right, top, bottom}) >= wide, "outline thinner than the pen");
    check(left >= device.x(edge.left + pen) - outer.left &&
              right >= outer.right - device.x(edge.right - pen),
          "outline thinner than its canvas pixels");
    const double whole = std::floor(device.scale);
    if (device.scale == whole || device.scale - whole >= 0.5)
        check(left == wide && right == wide && top == wide && bottom == wide,
              "outline not as thick on every side");
    if (!box.empty())
        check_outlined(outer, inner, filled, grid);
}

void check_line(t_ints& in)
{
    t_grid grid(in);
    const t_point a{in.next(), in.next()}, b{in.next(), in.next()};
    // The steps taken grow with the pen as well as with the area; the canvas draws with pens
    // of one and two pixels.
    const int pen = in.below(8) == 0 ? 1 + in.below(1024) : 1;
    line_runs(a, b, pen, grid.area, [&](const t_pixel_box& run) { grid.put(run, 1, pen > 1); });
    if (pen > 1)
        return;
    const t_px dx = t_px(b.x) - a.x, dy = t_px(b.y) - a.y;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const t_px steps = std::max(std::abs(dx), std::abs(dy));
    const t_px d = x_major ? dy : dx;
    auto shown = [&](t_px x, t_px y)
    {
        return x >= grid.area.left && x < grid.area.right && y >= grid.area.top &&
               y < grid.area.bottom;
    };
    if (shown(a.x, a.y))
        check(a == b || grid.at(a.x, a.y) == 1, "first point not drawn");
    if (shown(b.x, b.y))
        check(grid.at(b.x, b.y) == 0, "last point drawn");
    for (t_px y = grid.area.top; y < grid.area.bottom; ++y)
        for (t_px x = grid.area.left; x < grid.area.right; ++x)
        {
            // The step of this pixel, and where the exact line passes at that step.
            const t_px t = x_major ? (x - a.x) * (dx > 0 ? 1 : -1) : (y - a.y) * (dy > 0 ? 1 : -1);
            const t_px off = x_major ? y - a.y : x - a.x;
            const bool on_a_step = steps > 0 && t >= 0 && t < steps;
            // |off - t * d / steps| <= 1/2, with halves going one way only.
            const __int128 twice_error = __int128(2) * steps * off - __int128(2) * t * d;
            const bool nearest = on_a_step && twice_error <= steps && twice_error > -steps;
            check((grid.at(x, y) == 1) == nearest, "a line pixel off the exact line");
        }
}

// A line on a device of another pixel ratio: within the area, and across it as thick as the
// pen in device pixels.
void check_device_line(t_ints& in)
{
    t_grid grid(in);
    const t_point a{in.next(), in.next()}, b{in.next(), in.next()};
    const int pen = 1 + in.below(8);
    constexpr double ratios[] = {1.25, 1.5, 2, 2.5, 3};
    const t_pixel_grid device{ratios[in.below(5)], in.below(4) / 4.0, in.below(4) / 4.0};
    const bool x_major = std::abs(t_px(b.x) - a.x) >= std::abs(t_px(b.y) - a.y);
    device.line(
        a, b, pen, grid.area,
        [&](const t_pixel_box& run)
        {
            grid.put(run, 1, true);
            const bool cut = x_major ? run.top == grid.area.top || run.bottom == grid.area.bottom
                                     : run.left == grid.area.left || run.right == grid.area.right;
            const t_px across = x_major ? run.bottom - run.top : run.right - run.left;
            check(cut || across >= device.pen_pixels() * pen, "a line thinner than its pen");
        });
}

// Whether point p lies inside polygon by the even-odd rule, and how near it is to an edge.
bool inside(const std::vector<t_real_point>& polygon, t_real_point p, double& nearest)
{
    bool in = false;
    nearest = INFINITY;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const t_real_point a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        const double along =
            length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length) : 0;
        const double t = std::clamp(along, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return in;
}

void check_polygon_fill(t_ints& in)
{
    t_grid grid(in);
    std::vector<t_point> corners(std::size_t(3 + in.below(6)));
    for (auto& p : corners)
        p = {in.next(), in.next()};
    std::vector<t_real_point> polygon;
    for (t_point p : corners)
        polygon.push_back({double(p.x), double(p.y)});
    fill_polygon(polygon, grid.area, [&](const t_pixel_box& run) { grid.put(run, 1, false); });
    // Pixels whose centres lie clearly inside are filled, clearly outside are not.
    for (t_px y = grid.area.top; y < grid.area.bottom; ++y)
        for (t_px x = grid.area.left; x < grid.area.right; ++x)
        {
            double nearest = 0;
            const bool in_polygon = inside(polygon, {double(x) + 0.5, double(y) + 0.5}, nearest);
            if (nearest > 1e-3)
                check((grid.at(x, y) == 1) == in_polygon, "a pixel filled by the wrong rule");
        }
    // With its outline, whatever the pen.
    const int pen = 1 + in.below(4);
    fill_outlined_polygon(corners, pen, in.below(2) == 1, grid.area,
                          [&](const t_pixel_box& run, t_fill_part) { grid.put(run, 2, true); });
}

void check_polygon(t_ints& in)
{
    std::vector<t_real_point> polygon(std::size_t(in.below(9)));
    for (auto& p : polygon)
        p = {double(in.next()), double(in.next())};
    double left = in.next(), right = in.next(), top = in.next(), bottom = in.next();
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const auto clipped = clip_polygon(polygon, left, top, right, bottom);
    // Every side can at most double the corners.
    check(clipped.size() <= 16 * polygon.size(), "too many corners");
    const double slack =
        1e-6 * std::max({1.0, std::abs(left), std::abs(right), std::abs(top), std::abs(bottom)});
    for (const auto& p : clipped)
    {
        check(std::isfinite(p.x) && std::isfinite(p.y), "a corner not finite");
        check(p.x >= left - slack && p.x <= right + slack && p.y >= top - slack &&
                  p.y <= bottom + slack,
              "a corner outside the rectangle");
    }
    const bool inside = std::all_of(
        polygon.begin(), polygon.end(),
        [&](t_real_point p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; });
    if (inside)
        check(clipped == polygon, "a polygon inside was changed");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    t_ints in(data, size);
    check_box(in);
    check_line(in);
    check_device_line(in);
    check_polygon(in);
    check_polygon_fill(in);
    return 0;
}
