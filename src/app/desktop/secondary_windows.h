// What the program's own windows beside the calendar (help, log) share: Esc and Ctrl+W close
// them, and they open fitted to the screen, over a point of the main window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Esc and the desktop's Close keys (Ctrl+W among them) close window.
void close_on_escape_and_ctrl_w(QWidget& window);

// The frame-free rectangle of a window wanting size wanted, centred on centre and kept inside
// available: never larger than the room available leaves once margin is kept for the window
// manager's frame on each side, and moved, not cut, where it would cross the area's edges.
QRect fitted_window_rect(QSize wanted, QPoint centre, const QRect& available, int margin);

// Sizes and places window (not shown yet) by fitted_window_rect, on the screen of anchor,
// centred on anchor's centre, or of the window itself when anchor is null.
void fit_over(QWidget& window, QSize wanted, const QWidget* anchor);
