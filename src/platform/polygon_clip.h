// Polygons cut to a rectangle (Sutherland-Hodgman, one side of the rectangle at a time), so
// that corners far away can be brought near before a painter with limited arithmetic draws the
// polygon; the edges inside keep their slopes.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_pixel_box.h"
#include "platform/t_real_point.h"

#include <cstdint>
#include <vector>

// The part of polygon (its corners in order, the last joined to the first) that lies within
// left <= x <= right, top <= y <= bottom; empty when none does.
std::vector<t_real_point> clip_polygon(std::vector<t_real_point> polygon, double left, double top,
                                       double right, double bottom);

// Whether any corner lies more than margin pixels outside box.
bool reaches_beyond(const std::vector<t_point>& polygon, const t_pixel_box& box,
                    std::int64_t margin);
// The part of polygon within box grown by margin on every side (its right and bottom edges
// taken as lines, not as the pixels before them).
std::vector<t_real_point> clip_polygon(const std::vector<t_point>& polygon, const t_pixel_box& box,
                                       std::int64_t margin);
