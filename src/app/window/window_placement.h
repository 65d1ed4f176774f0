// Where a window with a saved place goes: onto the screen it overlaps most (or, off every
// screen, the nearest one), shrunk to that screen's free area when it is larger and moved just
// far enough to lie wholly inside it. A window that already lies inside a screen's area stays
// exactly where it is.
#pragma once

#include <QList>
#include <QRect>

// The frame rectangle, fitted into one of the screens' available areas (desktop pixels, the
// panels of the desktop left out). With no area at all the frame is given back as it is.
QRect fit_on_screens(const QRect& frame, const QList<QRect>& areas);
