// Block mover: zoom steps and jumps land exactly on the level sizes, scaling the distance
// between crosshair and block corner by the same ratio, so the point under the crosshair stays.
#include "navigation/t_block_mover.h"

#include <cmath>
#include <limits>

std::int32_t round_half_even(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (value <= lo)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= hi)
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::nearbyint(value)); // the default rounding mode is to even
}

t_block_mover::t_block_mover(double pos_x, double pos_y, double size_x, double size_y,
                             double centre_x, double centre_y)
    : pos_x(pos_x), pos_y(pos_y), size_x(size_x), size_y(size_y), cen_x(round_half_even(centre_x)),
      cen_y(round_half_even(centre_y))
{
}

void t_block_mover::click(double x, double y)
{
    pos_x = (pos_x + cen_x) - x;
    pos_y = (pos_y + cen_y) - y;
}

void t_block_mover::resize_about_crosshair(double new_size)
{
    const double old_width = size_x;
    size_x = new_size;
    size_y = size_x;
    if (size_x == old_width)
        return; // ratio 1: the position stays exactly as it is
    if (std::isfinite(old_width) && old_width > 0)
    {
        const double r = size_x / old_width;
        pos_x = cen_x - (cen_x - pos_x) * r;
        pos_y = cen_y - (cen_y - pos_y) * r;
    }
    else
    {
        // No ratio can be taken from a width that is not a positive number (only a
        // hand-edited settings file gives one): centre the block on the crosshair instead.
        pos_x = cen_x - size_x * 0.5;
        pos_y = cen_y - size_y * 0.5;
    }
}

void t_block_mover::jump_magnify(unsigned level)
{
    resize_about_crosshair(level < level_size.size() ? level_size[level] : size_x);
}

void t_block_mover::step_magnify()
{
    double target = size_x;
    if (std::isnan(size_x) || size_x <= 0)
        target = level_size.front(); // a width no step can start from: land on the year size
    else if (std::isinf(size_x))
        target = level_size.back();
    else if (zoom_in)
    {
        for (double s : level_size)
            if (s > size_x)
            {
                target = s;
                break;
            }
    }
    else
    {
        for (auto it = level_size.rbegin(); it != level_size.rend(); ++it)
            if (*it < size_x)
            {
                target = *it;
                break;
            }
    }
    resize_about_crosshair(target);
}

void t_block_mover::set_centre(std::int32_t x, std::int32_t y)
{
    prev_cen_x = cen_x;
    prev_cen_y = cen_y;
    cen_x = x;
    cen_y = y;
    if (cen_x != prev_cen_x || cen_y != prev_cen_y)
    {
        pos_x = pos_x + cen_x - prev_cen_x;
        pos_y = pos_y + cen_y - prev_cen_y;
    }
}
