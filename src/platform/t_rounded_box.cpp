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
    if (y < top || y >= bottom || left >= right)
        return {};
    double inset = 0;
    if (round())
    {
        const double centre = double(y) + 0.5;
        double dy = 0;
        if (centre < double(top) + radius_y)
            dy = double(top) + radius_y - centre;
        else if (centre > double(bottom) - radius_y)
            dy = centre - (double(bottom) - radius_y);
        const double q = dy / radius_y;
        inset = radius_x - radius_x * std::sqrt(std::max(0.0, 1 - q * q));
    }
    constexpr double tolerance = 1e-9;
    return {t_px(std::ceil(double(left) + inset - 0.5 - tolerance)),
            t_px(std::floor(double(right) - inset - 0.5 + tolerance))};
}

t_rounded_box::t_span t_rounded_box::interior(t_px y) const
{
    const t_span here = row(y), above = row(y - 1), below = row(y + 1);
    if (here.empty() || above.empty() || below.empty())
        return {};
    return {std::max({here.left + 1, above.left, below.left}),
            std::min({here.right - 1, above.right, below.right})};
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
    for (t_px y = first; y < last; ++y)
    {
        const t_span outline = outer.row(y);
        const t_span inside = inner.interior(y);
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
