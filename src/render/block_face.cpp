// Where a block is drawn: see the header.
#include "render/block_face.h"

#include "navigation/t_block_mover.h"

#include <algorithm>
#include <cstdint>
#include <limits>

bool encloses_area(double x, double y, double width, double height, int panel_width,
                   int panel_height)
{
    return x < 0 && y < 0 && x + width > panel_width && y + height > panel_height;
}

t_rounded_box block_face(double x, double y, double width, double height, int graphics_level)
{
    // Rounded as the block drawing rounds, halves to even.
    const int left = round_half_even(x);
    const int top = round_half_even(y);
    const std::int64_t w = round_half_even(width);
    const std::int64_t h = round_half_even(height);
    if (w <= 0 || h <= 0)
        return {};
    const auto right = int(std::min<std::int64_t>(left + w, std::numeric_limits<int>::max()));
    const auto bottom = int(std::min<std::int64_t>(top + h, std::numeric_limits<int>::max()));
    if (graphics_level == 1 || graphics_level == 2)
        return t_rounded_box::rounded(left, top, right, bottom, block_corner, block_corner);
    // The minimal outline runs along the last column and row too.
    t_rounded_box face = t_rounded_box::rectangle(left, top, right, bottom);
    face.right += 1;
    face.bottom += 1;
    return face;
}

bool face_holds(const t_rounded_box& face, int px, int py)
{
    const t_rounded_box::t_span row = face.row(py);
    return !row.empty() && row.left <= px && px <= row.right;
}

t_face_hold crosshair_hold(double x, double y, double width, double height, int graphics_level,
                           int panel_width, int panel_height, int cross_x, int cross_y)
{
    if (encloses_area(x, y, width, height, panel_width, panel_height))
        return t_face_hold::holds;
    const t_rounded_box face = block_face(x, y, width, height, graphics_level);
    if (face_holds(face, cross_x, cross_y))
        return t_face_hold::holds;
    // A block whose rectangle meets the crosshair's pixel but that rounds to no face at all.
    const bool meets =
        x < cross_x + 1 && cross_x < x + width && y < cross_y + 1 && cross_y < y + height;
    return face.empty() && meets ? t_face_hold::too_small : t_face_hold::outside;
}
