// Which mouse presses and keys steer the calendar, and how: a press inside the crosshair's
// circle zooms one step (in with the left button, out with any other), a press outside it
// brings the pressed point to the centre, and Shift with Page Up / Page Down zooms while
// Shift with an arrow key shifts the picture by a fifth of the paint box. Input comes as plain
// numbers; the window turns its toolkit's buttons and keys into the enums below.
#pragma once

#include "navigation/t_input_action.h"

enum class t_mouse_button
{
    left,
    right,
    middle,
    other,
};

// The keys that the calendar knows; every other key is `other`.
enum class t_nav_key
{
    page_up,
    page_down,
    left,
    up,
    right,
    down,
    other,
};

class t_input_map
{
public:
    // The circle around the crosshair inside which a press zooms; the paint draws it too.
    static constexpr int crosshair_radius = 10;
    // Shift with an arrow key moves the picture by this part of the paint box's width or height.
    static constexpr double shift_step = 0.2;

    // For a paint box of this size, whose crosshair is (box_width div 2, box_height div 2).
    t_input_map(int box_width, int box_height) : box_width_(box_width), box_height_(box_height) {}

    // Whether (x, y) lies inside the circle: its distance from the crosshair, rounded to the
    // nearest pixel, is at most the radius.
    bool inside_crosshair(int x, int y) const;

    // A press of button at the paint-box point (x, y). The held keys play no part.
    t_input_action press(t_mouse_button button, int x, int y) const;

    // A key press; only with Shift held does a key act (other modifiers do not prevent it).
    t_input_action key(t_nav_key key, bool shift_held) const;

private:
    int box_width_;
    int box_height_;
};
