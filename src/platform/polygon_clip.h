// Polygons cut to a rectangle (Sutherland-Hodgman, one side of the rectangle at a time), so
// that corners far away can be brought near before a painter with limited arithmetic draws the
// polygon; the edges inside keep their slopes.
#pragma once

#include "platform/t_real_point.h"

#include <vector>

// The part of polygon (its corners in order, the last joined to the first) that lies within
// left <= x <= right, top <= y <= bottom; empty when none does.
std::vector<t_real_point> clip_polygon(std::vector<t_real_point> polygon, double left, double top,
                                       double right, double bottom);
