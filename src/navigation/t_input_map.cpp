// Mouse presses and keys to block mover actions: see the header.
#include "navigation/t_input_map.h"

#include <cmath>
#include <cstdlib>

bool t_input_map::inside_crosshair(int x, int y) const
{
    // Whole pixels in 64 bits and their squares in floating point: exact on any screen, and
    // no overflow for any pair of coordinates.
    const double dx = double(std::llabs(static_cast<long long>(x) - box_width_ / 2));
    const double dy = double(std::llabs(static_cast<long long>(y) - box_height_ / 2));
    return std::llround(std::sqrt(dx * dx + dy * dy)) <= crosshair_radius;
}

t_input_action t_input_map::press(t_mouse_button button, int x, int y) const
{
    if (!inside_crosshair(x, y))
        return {t_input_action::bring_to_centre, double(x), double(y)};
    return {button == t_mouse_button::left ? t_input_action::zoom_in : t_input_action::zoom_out};
}

t_input_action t_input_map::key(t_nav_key key, bool shift_held) const
{
    if (!shift_held)
        return {};
    const double w = box_width_, h = box_height_;
    const double cx = w * 0.5, cy = h * 0.5, sx = w * shift_step, sy = h * shift_step;
    switch (key)
    {
    case t_nav_key::page_up:
        return {t_input_action::zoom_in};
    case t_nav_key::page_down:
        return {t_input_action::zoom_out};
    case t_nav_key::left:
        return {t_input_action::bring_to_centre, cx - sx, cy};
    case t_nav_key::up:
        return {t_input_action::bring_to_centre, cx, cy - sy};
    case t_nav_key::right:
        return {t_input_action::bring_to_centre, cx + sx, cy};
    case t_nav_key::down:
        return {t_input_action::bring_to_centre, cx, cy + sy};
    case t_nav_key::other:
        break;
    }
    return {};
}
