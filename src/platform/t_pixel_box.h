// A rectangle of whole pixels in 64-bit coordinates, right and bottom exclusive: room enough for
// figures anywhere in the int range grown by a pen of any width, without overflow.
#pragma once

#include <algorithm>
#include <cstdint>

struct t_pixel_box
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    t_pixel_box intersected(const t_pixel_box& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    friend bool operator==(const t_pixel_box&, const t_pixel_box&) = default;
};
