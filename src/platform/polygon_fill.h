// The inside of a polygon in whole pixels, by the even-odd rule: a pixel belongs to it when its
// centre lies inside or on an edge, so a polygon outlined with a pen that steps along its
// edges (line_runs) leaves no pixel between its inside and its outline. Only the rows of the
// area are visited, so the corners may lie anywhere; rows alike are laid down together.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_fill_part.h"
#include "platform/t_pixel_box.h"
#include "platform/t_real_point.h"

#include <functional>
#include <vector>

// Hands fill the inside of polygon (its corners in order, the last joined to the first) within
// area, as rectangles that do not overlap.
void fill_polygon(const std::vector<t_real_point>& polygon, const t_pixel_box& area,
                  const std::function<void(const t_pixel_box&)>& fill);

// A polygon as the canvas lays it down in whole pixels: its inside when filled, then its
// outline stepped along the sides with a pen pen_width (>= 1) wide as line_runs steps a line,
// the last side back to the first corner, so that every corner is drawn. The outline's fills
// may overlap the inside's and each other.
void fill_outlined_polygon(const std::vector<t_point>& polygon, int pen_width, bool filled,
                           const t_pixel_box& area,
                           const std::function<void(const t_pixel_box&, t_fill_part)>& fill);
