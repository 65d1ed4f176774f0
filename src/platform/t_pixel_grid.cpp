// Canvas pixels snapped to device pixels: see the header.
#include "platform/t_pixel_grid.h"

#include "platform/line_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
using t_px = std::int64_t;
}

t_pixel_grid t_pixel_grid::of_device(double scale_x, double scale_y, double offset_x,
                                     double offset_y)
{
    if (scale_x != scale_y || std::abs(scale_x - 1) < 1e-9 || !(scale_x > 0.1 && scale_x < 16))
        return {};
    return {scale_x, offset_x, offset_y};
}

t_px t_pixel_grid::pen_pixels() const
{
    return std::max<t_px>(1, std::llround(scale));
}

t_px t_pixel_grid::snap(double edge)
{
    return t_px(std::floor(edge + 0.5));
}

t_pixel_box t_pixel_grid::pixel(t_px x, t_px y) const
{
    const t_px left = this->x(x), top = this->y(y);
    return {left, top, std::max(this->x(x + 1), left + pen_pixels()),
            std::max(this->y(y + 1), top + pen_pixels())};
}

void t_pixel_grid::line(t_point from, t_point to, int pen_width, const t_pixel_box& device_area,
                        const std::function<void(const t_pixel_box&)>& fill) const
{
    if (identity())
    {
        line_runs(from, to, pen_width, device_area, fill);
        return;
    }
    // The canvas pixels over the device area, with room for pens cut at its border: a run cut
    // there is widened from where it was cut, which stays outside the device area.
    const t_px margin = 2 * t_px(pen_width) + 1;
    const t_pixel_box area{t_px(std::floor((double(device_area.left) - offset_x) / scale)) - margin,
                           t_px(std::floor((double(device_area.top) - offset_y) / scale)) - margin,
                           t_px(std::ceil((double(device_area.right) - offset_x) / scale)) + margin,
                           t_px(std::ceil((double(device_area.bottom) - offset_y) / scale)) +
                               margin};
    const bool x_major = std::abs(t_px(to.x) - from.x) >= std::abs(t_px(to.y) - from.y);
    const t_px wide = pen_pixels() * pen_width;
    line_runs(from, to, pen_width, area,
              [&](const t_pixel_box& run)
              {
                  t_pixel_box on_device = this->area(run);
                  if (x_major)
                      on_device.bottom = std::max(on_device.bottom, on_device.top + wide);
                  else
                      on_device.right = std::max(on_device.right, on_device.left + wide);
                  on_device = on_device.intersected(device_area);
                  if (!on_device.empty())
                      fill(on_device);
              });
}

t_pixel_grid::t_outline t_pixel_grid::outline(const t_rounded_box& box, int pen_width) const
{
    if (identity())
        return {box.outer_edge(pen_width), box.inner_edge(pen_width)};
    const t_rounded_box edge = box.outer_edge(pen_width);
    const t_rounded_box outer{x(edge.left),   y(edge.top),           x(edge.right),
                              y(edge.bottom), edge.radius_x * scale, edge.radius_y * scale};
    // Each side as thick as the pen in device pixels, or as the canvas pixels it covers.
    const t_px wide = pen_pixels() * pen_width;
    const t_px left = std::max(wide, x(edge.left + pen_width) - outer.left);
    const t_px right = std::max(wide, outer.right - x(edge.right - pen_width));
    const t_px top = std::max(wide, y(edge.top + pen_width) - outer.top);
    const t_px bottom = std::max(wide, outer.bottom - y(edge.bottom - pen_width));
    // The outline is the pixels of outer outside the interior of inner, which lies one pixel
    // inside inner's edge. The corners shrink by the thinnest side: a side that is thicker
    // moves its corners inwards without leaving outer.
    const bool round = outer.round();
    const double shrink = double(std::min({left, top, right, bottom}) - 1);
    const t_rounded_box inner{outer.left + left - 1,
                              outer.top + top - 1,
                              outer.right - right + 1,
                              outer.bottom - bottom + 1,
                              round ? std::max(0.0, outer.radius_x - shrink) : 0.0,
                              round ? std::max(0.0, outer.radius_y - shrink) : 0.0};
    return {outer, inner};
}
