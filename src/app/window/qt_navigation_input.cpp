// Qt input as the input map's plain buttons and keys: see the header.
#include "app/window/qt_navigation_input.h"

// Translates Qt's buttons, keys and modifiers one value at a time, without state, so the input map
// needs no Qt types; whatever has no meaning there becomes other instead of being dropped.
t_mouse_button navigation_button(Qt::MouseButton button)
{
    switch (button)
    {
    case Qt::LeftButton:
        return t_mouse_button::left;
    case Qt::RightButton:
        return t_mouse_button::right;
    case Qt::MiddleButton:
        return t_mouse_button::middle;
    default:
        return t_mouse_button::other;
    }
}

t_nav_key navigation_key(int key)
{
    switch (key)
    {
    case Qt::Key_PageUp:
        return t_nav_key::page_up;
    case Qt::Key_PageDown:
        return t_nav_key::page_down;
    case Qt::Key_Left:
        return t_nav_key::left;
    case Qt::Key_Up:
        return t_nav_key::up;
    case Qt::Key_Right:
        return t_nav_key::right;
    case Qt::Key_Down:
        return t_nav_key::down;
    default:
        return t_nav_key::other;
    }
}

bool shift_held(Qt::KeyboardModifiers modifiers)
{
    // Tests the one flag, so Ctrl+Shift counts as shift held too.
    return modifiers.testFlag(Qt::ShiftModifier);
}
