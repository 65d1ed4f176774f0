// What the window manager says of a window's frame on X11: the widths of its borders and
// title bar as it announces them in _NET_FRAME_EXTENTS (left, right, top, bottom), asked for
// before the window is mapped where the manager supports _NET_REQUEST_FRAME_EXTENTS. Elsewhere
// (Wayland, no window manager, a manager that announces nothing) these know nothing.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame's extents of the top-level window, read from the X server now; nothing when the
// manager has not set them (or they are not plausible: negative, or 1024 pixels or more).
std::optional<QMargins> x11_frame_extents(const QWidget& window);

// Asks the manager to set the extents on the window before it is mapped; true when the request
// was sent (the manager names _NET_REQUEST_FRAME_EXTENTS among what it supports). Waits up to
// wait_ms for the answer and gives it when it came.
std::optional<QMargins> request_x11_frame_extents(const QWidget& window, int wait_ms);
