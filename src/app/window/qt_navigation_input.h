// The window's edge of the calendar's input: Qt's mouse buttons, key codes and modifiers as
// the plain buttons and keys that the input map works with.
#pragma once

#include "navigation/t_input_map.h"

#include <Qt>

t_mouse_button navigation_button(Qt::MouseButton button);
t_nav_key navigation_key(int key);
bool shift_held(Qt::KeyboardModifiers modifiers);
