// Rounded boxes as rows of pixels: see the header.
#include "platform/t_rounded_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
using t_px = std::int64_t;

t_rounded_box ordered(int left, int top, int right, int bottom, double radius_x, double radius_y)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return {left, top, right, bottom, radius_x, radius_y};
}

// The pixels of row y of box b (see t_rounded_box::row).
t_rounded_box::t_span row_of(const t_rounded_box& b, t_px y)
{
    if (y < b.top || y >= b.bottom || b.left >= b.right)
        return {};
    double inset = 0;
    if (b.round())
    {
        const double centre = double(y) + 0.5;
        double dy = 0;
        if (centre < double(b.top) + b.radius_y)
            dy = double(b.top) + b.radius_y - centre;
        else if (centre > double(b.bottom) - b.radius_y)
            dy = centre - (double(b.bottom) - b.radius_y);
        const double q = dy / b.radius_y;
        inset = b.radius_x - b.radius_x * std::sqrt(std::max(0.0, 1 - q * q));
    }
    constexpr double tolerance = 1e-9;
    return {t_px(std::ceil(double(b.left) + inset - 0.5 - tolerance)),
            t_px(std::floor(double(b.right) - inset - 0.5 + tolerance))};
}

// The pixels of a row whose four neighbours belong to the box, from that row and the rows
// above and below it.
t_rounded_box::t_span interior_of(const t_rounded_box::t_span& above,
                                  const t_rounded_box::t_span& here,
                                  const t_rounded_box::t_span& below)
{
    if (here.empty() || above.empty() || below.empty())
        return {};
    return {std::max({here.left + 1, above.left, below.left}),
            std::min({here.right - 1, above.right, below.right})};
}

// The rows y - 1, y and y + 1 of a box, moved on by one row at the cost of one row.
struct t_row_window
{
    explicit t_row_window(const t_rounded_box& box) : box(box) {}

    const t_rounded_box& box;
    t_px y = 0;
    bool set = false;
    t_rounded_box::t_span above, here, below;

    void go_to(t_px to)
    {
        if (set && to == y + 1)
        {
            above = here;
            here = below;
            below = row_of(box, to + 1);
        }
        else
        {
            above = row_of(box, to - 1);
            here = row_of(box, to);
            below = row_of(box, to + 1);
        }
        y = to;
        set = true;
    }
    t_rounded_box::t_span interior() const { return interior_of(above, here, below); }
};
} // namespace

t_rounded_box t_rounded_box::rectangle(int left, int top, int right, int bottom)
{
    return ordered(left, top, right, bottom, 0, 0);
}

t_rounded_box t_rounded_box::rounded(int left, int top, int right, int bottom, int ellipse_w,
                                     int ellipse_h)
{
    const double w = std::abs(double(right) - left), h = std::abs(double(bottom) - top);
    return ordered(left, top, right, bottom, std::clamp(double(ellipse_w), 0.0, w) / 2,
                   std::clamp(double(ellipse_h), 0.0, h) / 2);
}

t_rounded_box t_rounded_box::ellipse(int left, int top, int right, int bottom)
{
    return ordered(left, top, right, bottom, std::abs(double(right) - left) / 2,
                   std::abs(double(bottom) - top) / 2);
}

t_rounded_box::t_span t_rounded_box::row(t_px y) const
{
    return row_of(*this, y);
}

t_rounded_box::t_span t_rounded_box::interior(t_px y) const
{
    return interior_of(row_of(*this, y - 1), row_of(*this, y), row_of(*this, y + 1));
}

t_px t_rounded_box::first_straight_row() const
{
    return round() ? t_px(std::ceil(double(top) + radius_y - 0.5)) : top;
}

t_px t_rounded_box::last_straight_row() const
{
    return round() ? t_px(std::floor(double(bottom) - radius_y - 0.5)) : bottom - 1;
}

t_rounded_box t_rounded_box::grown(t_px by) const
{
    return {left - by,
            top - by,
            right + by,
            bottom + by,
            round() ? std::max(0.0, radius_x + double(by)) : 0.0,
            round() ? std::max(0.0, radius_y + double(by)) : 0.0};
}

void fill_outlined_box(const t_rounded_box& outer, const t_rounded_box& inner, bool filled,
                       const t_pixel_box& area,
                       const std::function<void(const t_pixel_box&, t_fill_part)>& fill)
{
    const t_px first = std::max(outer.top, area.top);
    const t_px last = std::min(outer.bottom, area.bottom); // exclusive
    // Between the corners of both outlines every row is alike.
    const t_px straight_first =
        std::max(outer.first_straight_row(), inner.first_straight_row() + 1);
    const t_px straight_last = std::min(outer.last_straight_row(), inner.last_straight_row() - 1);

    auto put = [&](t_px left, t_px top, t_px right, t_px bottom, t_fill_part part)
    {
        const t_pixel_box shown = t_pixel_box{left, top, right, bottom}.intersected(area);
        if (!shown.empty())
            fill(shown, part);
    };
    // Rows that look alike are laid down together as one band.
    using t_span = t_rounded_box::t_span;
    t_px band = first;
    t_span band_outline, band_inside;
    auto put_band = [&](t_px end)
    {
        if (end <= band || band_outline.empty())
            return;
        if (band_inside.empty())
        {
            put(band_outline.left, band, band_outline.right + 1, end, t_fill_part::outline);
            return;
        }
        put(band_outline.left, band, band_inside.left, end, t_fill_part::outline);
        put(band_inside.right + 1, band, band_outline.right + 1, end, t_fill_part::outline);
        if (filled)
            put(band_inside.left, band, band_inside.right + 1, end, t_fill_part::inside);
    };
    // Each row of inner is worked out once, as it comes into the window of three rows that
    // the interior needs; when the two boxes are one, so are their rows.
    t_row_window window{inner};
    const bool same = outer == inner;
    for (t_px y = first; y < last; ++y)
    {
        window.go_to(y);
        const t_span outline = same ? window.here : row_of(outer, y);
        const t_span inside = window.interior();
        if (y == first || !(outline == band_outline && inside == band_inside))
        {
            put_band(y);
            band = y;
            band_outline = outline;
            band_inside = inside;
        }
        if (y >= straight_first && y < straight_last)
            y = straight_last; // the rows between the corners are all alike
    }
    put_band(last);
}
