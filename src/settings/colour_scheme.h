// The two colour sets of the calendar: the light one, whose colours are the settings' initial
// values, and a dark one for a desktop with a dark palette, chosen so that every pair that must
// be told apart (a title or a message on its strip, the present's title, a face on the
// background, a frame on its face, the crosshair, a hint) keeps at least the contrast the
// light set gives it, or a ratio of 7, whichever is lower. A colour the user chose always
// replaces the set's colour.
#pragma once

#include "settings/t_drawing_colours.h"
#include "settings/t_settings.h"

struct t_colour_scheme
{
    t_colour block_colour;
    t_colour crosshair_colour;
    t_colour background_colour;
    t_colour titles_font_colour;
    t_colour messages_font_colour;
    t_drawing_colours drawing;
};

t_colour_scheme light_colour_scheme();
t_colour_scheme dark_colour_scheme();

// Puts the scheme's colours into settings in place of every colour the user has not chosen
// (settings.chosen_colours), and the scheme's drawing colours.
void apply_colour_scheme(const t_colour_scheme& scheme, t_settings& settings);

// The contrast ratio of two colours as the accessibility guidelines measure it: 1 for equal
// luminance up to 21 for black on white.
double contrast_ratio(t_colour a, t_colour b);
