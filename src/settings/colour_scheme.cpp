// The light and the dark colour sets: see the header.
#include "settings/colour_scheme.h"

#include <algorithm>
#include <cmath>

namespace
{
// Supplies the light and dark colour sets, merges one into the settings and measures contrast.
// apply_colour_scheme goes by the bits in chosen_colours, so a set can be applied again after a
// desktop change without losing the user's colours. contrast_ratio rests on the two luminance
// helpers and takes no part in applying a set.
double channel_luminance(unsigned value)
{
    const double v = value / 255.0;
    // Dark values are linear and the rest follow a power curve: 10 / 255 = 0.0392 is still linear,
    // 11 / 255 = 0.0431 is not.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double relative_luminance(t_colour c)
{
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * channel_luminance(red_of(c)) + 0.7152 * channel_luminance(green_of(c)) +
           0.0722 * channel_luminance(blue_of(c));
}
} // namespace

t_colour_scheme light_colour_scheme()
{
    // Taking the colours from a fresh t_settings keeps this set equal to the initial values.
    const t_settings initial;
    return {initial.block_colour,       initial.crosshair_colour,     initial.background_colour,
            initial.titles_font_colour, initial.messages_font_colour, t_drawing_colours{}};
}

t_colour_scheme dark_colour_scheme()
{
    t_colour_scheme dark;
    dark.block_colour = rgb(84, 72, 12);            // a deep amber face
    dark.crosshair_colour = rgb(250, 250, 250);     // near white
    dark.background_colour = rgb(12, 34, 42);       // a deep blue-green
    dark.titles_font_colour = rgb(220, 170, 255);   // a light violet
    dark.messages_font_colour = rgb(140, 190, 255); // a light blue
    dark.drawing.frame = rgb(176, 176, 176);
    dark.drawing.strip = rgb(30, 30, 30);
    dark.drawing.bevel_light = rgb(120, 120, 120);
    dark.drawing.present = rgb(255, 105, 105);
    dark.drawing.hint_text = rgb(235, 235, 235);
    return dark;
}

void apply_colour_scheme(const t_colour_scheme& scheme, t_settings& settings)
{
    const auto take = [&](t_colour& colour, t_colour scheme_colour, unsigned key)
    {
        if ((settings.chosen_colours & key) == 0)
            colour = scheme_colour;
    };
    take(settings.block_colour, scheme.block_colour, chosen_block_colour);
    take(settings.crosshair_colour, scheme.crosshair_colour, chosen_crosshair_colour);
    take(settings.background_colour, scheme.background_colour, chosen_background_colour);
    take(settings.titles_font_colour, scheme.titles_font_colour, chosen_titles_font_colour);
    take(settings.messages_font_colour, scheme.messages_font_colour, chosen_messages_font_colour);
    // Drawing colours have no chosen bits, so they are replaced each time.
    settings.drawing_colours = scheme.drawing;
}

double contrast_ratio(t_colour a, t_colour b)
{
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
