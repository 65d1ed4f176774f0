// The colour set for the desktop's palette: see the header.
#include "app/desktop/qt_colour_scheme.h"

#include <QPalette>

bool palette_is_dark(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window).lightness() <
           palette.color(QPalette::Active, QPalette::WindowText).lightness();
}

t_colour_scheme colour_scheme_for(const QPalette& palette)
{
    return palette_is_dark(palette) ? dark_colour_scheme() : light_colour_scheme();
}
