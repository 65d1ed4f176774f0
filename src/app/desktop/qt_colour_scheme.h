// The calendar's colour set for the desktop's palette: the dark set when the palette is dark
// (its window background darker than its window text), the light one otherwise.
#pragma once

#include "settings/colour_scheme.h"

class QPalette;

bool palette_is_dark(const QPalette& palette);
t_colour_scheme colour_scheme_for(const QPalette& palette);
