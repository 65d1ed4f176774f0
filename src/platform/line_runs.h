// Lines of whole pixels, as the canvas draws them: a line from A to B draws A but not B. It is
// stepped along its major axis, the minor axis following the exact line rounded to the nearer
// pixel (halves downwards or rightwards), and a pen of width w is a w x w square at every step,
// offset by w / 2 up and to the left. Steps that share a row (or column) are one run, and only
// the steps that can reach the area are taken, so lines between any two int points are cheap
// and exact: the arithmetic is wide enough for the whole int range, and for device pixels
// under it at any device pixel ratio.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_pixel_box.h"

#include <cstdint>
#include <functional>

// Hands fill each run of the line from (from_x, from_y) to (to_x, to_y) with a pen pen_width
// (>= 1) pixels wide, cut to area; the runs do not overlap when the pen is one pixel wide.
// Coordinates and pen width lie within +-2^40.
void line_runs(std::int64_t from_x, std::int64_t from_y, std::int64_t to_x, std::int64_t to_y,
               std::int64_t pen_width, const t_pixel_box& area,
               const std::function<void(const t_pixel_box&)>& fill);

inline void line_runs(t_point from, t_point to, int pen_width, const t_pixel_box& area,
                      const std::function<void(const t_pixel_box&)>& fill)
{
    line_runs(from.x, from.y, to.x, to.y, pen_width, area, fill);
}
