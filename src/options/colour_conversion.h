// Conversion between the program's colour values (0x00BBGGRR) and Qt colours.
#pragma once

#include "platform/t_colour.h"

#include <QColor>

inline QColor to_qcolor(t_colour colour)
{
    return QColor(static_cast<int>(red_of(colour)), static_cast<int>(green_of(colour)),
                  static_cast<int>(blue_of(colour)));
}

// Alpha is dropped: a half-transparent red comes back from to_qcolor as opaque red.
inline t_colour from_qcolor(const QColor& colour)
{
    // The colour may be held in another model, such as HSV, so it is converted once before its
    // parts are read.
    const QColor rgb_colour = colour.toRgb();
    return rgb(static_cast<unsigned>(rgb_colour.red()), static_cast<unsigned>(rgb_colour.green()),
               static_cast<unsigned>(rgb_colour.blue()));
}
