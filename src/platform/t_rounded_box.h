// Rectangles, rounded rectangles and ellipses as one shape: a box of whole pixels whose corners
// are quarters of an ellipse. A pixel belongs to it when its centre lies inside; its outline is
// the pixels of the shape that touch a pixel outside it, and a wider pen widens the outline half
// outwards, half inwards. Each row is at most three runs (outline, inside, outline), and rows
// that look alike are laid down together as one band, so a tall box costs a handful of fills
// however high it is. Coordinates are 64-bit: every int position grown by any pen fits.
#pragma once

#include "platform/t_fill_part.h"
#include "platform/t_pixel_box.h"

#include <cstdint>
#include <functional>

struct t_rounded_box
{
    // A run of pixels in one row, both ends included; empty when left > right.
    struct t_span
    {
        std::int64_t left = 0;
        std::int64_t right = -1;
        bool empty() const { return left > right; }
        friend bool operator==(const t_span&, const t_span&) = default;
    };

    std::int64_t left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    double radius_x = 0, radius_y = 0;                     // no rounding unless both are > 0

    // The figures of the canvas, given by two corners in either order.
    static t_rounded_box rectangle(int left, int top, int right, int bottom);
    // Corners rounded by an ellipse ellipse_w x ellipse_h, held within the box's size.
    static t_rounded_box rounded(int left, int top, int right, int bottom, int ellipse_w,
                                 int ellipse_h);
    static t_rounded_box ellipse(int left, int top, int right, int bottom);

    bool empty() const { return left >= right || top >= bottom; }
    bool round() const { return radius_x > 0 && radius_y > 0; }

    // The pixels of row y that belong to the box.
    t_span row(std::int64_t y) const;
    // The pixels of row y whose four neighbours all belong to the box.
    t_span interior(std::int64_t y) const;
    // The rows whose ends lie on the straight sides: first_straight_row() up to and including
    // last_straight_row().
    std::int64_t first_straight_row() const;
    std::int64_t last_straight_row() const;
    friend bool operator==(const t_rounded_box&, const t_rounded_box&) = default;
    // The box moved out by `by` pixels on every side (in when negative), its corners with it.
    t_rounded_box grown(std::int64_t by) const;

    // The outer edge and the inner box of an outline pen_width (>= 1) pixels wide: the outline
    // is the pixels of outer_edge that are not in the interior of inner_edge.
    t_rounded_box outer_edge(int pen_width) const { return grown(pen_width / 2); }
    t_rounded_box inner_edge(int pen_width) const
    {
        return grown(-(std::int64_t(pen_width) - 1 - pen_width / 2));
    }
};

// Lays down the pixels of outer that are not in the interior of inner as the outline and, when
// filled, that interior as the inside, as rectangles that lie within area, do not overlap, and
// are handed to fill one at a time.
void fill_outlined_box(const t_rounded_box& outer, const t_rounded_box& inner, bool filled,
                       const t_pixel_box& area,
                       const std::function<void(const t_pixel_box&, t_fill_part)>& fill);
