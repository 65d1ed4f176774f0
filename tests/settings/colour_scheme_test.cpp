// The light and dark colour sets: every pair that must be told apart keeps in the dark set at
// least the contrast the light set gives it (or 7, the guidelines' enhanced ratio, where the
// light one is higher), and a colour the user chose is never replaced.
#include "settings/colour_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// The first five are the colours a user can choose, pinned as whole numbers, the form in which the
// settings file stores them. The drawing colours are pinned by their components.
TEST(colour_scheme, the_light_set_is_the_given_one)
{
    const t_colour_scheme light = light_colour_scheme();
    EXPECT_EQ(light.block_colour, 65535u);
    EXPECT_EQ(light.crosshair_colour, 0u);
    EXPECT_EQ(light.background_colour, 16776960u);
    EXPECT_EQ(light.titles_font_colour, 8388736u);
    EXPECT_EQ(light.messages_font_colour, 16711680u);
    EXPECT_EQ(light.drawing.strip, rgb(192, 192, 192));
    EXPECT_EQ(light.drawing.frame, rgb(128, 128, 128));
    EXPECT_EQ(light.drawing.present, rgb(255, 0, 0));
}

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so the order of the
// arguments does not matter. White on black gives 1.05 / 0.05 = 21, a colour on itself gives 1,
// and red with luminance 0.2126 against white gives 1.05 / 0.2626, about 4.
TEST(colour_scheme, contrast_ratio_measures_as_the_guidelines_do)
{
    EXPECT_NEAR(contrast_ratio(cl_black, cl_white), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(cl_white, cl_black), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(cl_red, cl_red), 1.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(cl_red, cl_white), 4.0, 0.01);
}

TEST(colour_scheme, the_dark_set_keeps_the_given_contrasts)
{
    // Names two colours that meet on the screen and picks them out of whichever set it is handed,
    // so the same entry measures both the light and the dark set.
    struct pair
    {
        const char* what;
        std::function<t_colour(const t_colour_scheme&)> a, b;
    };
    const pair pairs[] = {
        {"title on its strip", [](auto& s) { return s.titles_font_colour; },
         [](auto& s) { return s.drawing.strip; }},
        {"message on its strip", [](auto& s) { return s.messages_font_colour; },
         [](auto& s) { return s.drawing.strip; }},
        {"the present's title on its strip", [](auto& s) { return s.drawing.present; },
         [](auto& s) { return s.drawing.strip; }},
        {"strip on the face", [](auto& s) { return s.drawing.strip; },
         [](auto& s) { return s.block_colour; }},
        {"face on the background", [](auto& s) { return s.block_colour; },
         [](auto& s) { return s.background_colour; }},
        {"frame on the face", [](auto& s) { return s.drawing.frame; },
         [](auto& s) { return s.block_colour; }},
        {"frame on the background", [](auto& s) { return s.drawing.frame; },
         [](auto& s) { return s.background_colour; }},
        {"bevel's sides on the strip", [](auto& s) { return s.drawing.bevel_light; },
         [](auto& s) { return s.drawing.strip; }},
        {"crosshair on the background", [](auto& s) { return s.crosshair_colour; },
         [](auto& s) { return s.background_colour; }},
        {"crosshair on a face", [](auto& s) { return s.crosshair_colour; },
         [](auto& s) { return s.block_colour; }},
        {"hint on the background", [](auto& s) { return s.drawing.hint_text; },
         [](auto& s) { return s.background_colour; }},
    };
    const t_colour_scheme light = light_colour_scheme();
    const t_colour_scheme dark = dark_colour_scheme();
    for (const auto& p : pairs)
    {
        const double given = contrast_ratio(p.a(light), p.b(light));
        // The light set's own ratio is the floor, capped at 7. A pair at 4 must reach 4 in the
        // dark set, while a pair at 12 needs only 7.
        EXPECT_GE(contrast_ratio(p.a(dark), p.b(dark)), std::min(given, 7.0)) << p.what;
    }
    // And it is dark: the background and the faces darker than the text on them.
    EXPECT_LT(contrast_ratio(dark.background_colour, cl_black), 2.0);
    // A ratio below 2 against black means a luminance below 0.05, since (0.05 + 0.05) / 0.05 = 2.
    EXPECT_LT(contrast_ratio(dark.drawing.strip, cl_black), 2.0);
}

TEST(colour_scheme, a_chosen_colour_is_kept_and_the_rest_follow_the_set)
{
    t_settings s;
    s.block_colour = rgb(1, 2, 3);
    s.messages_font_colour = rgb(4, 5, 6);
    // The bits mark which colours the user picked. Applying a set skips the marked ones and
    // overwrites the others, so a colour assigned without its bit would be lost.
    s.chosen_colours = chosen_block_colour | chosen_messages_font_colour;
    const t_colour_scheme dark = dark_colour_scheme();
    apply_colour_scheme(dark, s);
    EXPECT_EQ(s.block_colour, rgb(1, 2, 3));
    EXPECT_EQ(s.messages_font_colour, rgb(4, 5, 6));
    EXPECT_EQ(s.crosshair_colour, dark.crosshair_colour);
    EXPECT_EQ(s.background_colour, dark.background_colour);
    EXPECT_EQ(s.titles_font_colour, dark.titles_font_colour);
    EXPECT_EQ(s.drawing_colours.strip, dark.drawing.strip);
    EXPECT_EQ(s.drawing_colours.present, dark.drawing.present);
    // Applying a set must not alter the marks, or the next switch would treat the kept colours
    // differently.
    EXPECT_EQ(s.chosen_colours, chosen_block_colour | chosen_messages_font_colour);

    // Back to the light set: the same two stay.
    apply_colour_scheme(light_colour_scheme(), s);
    EXPECT_EQ(s.block_colour, rgb(1, 2, 3));
    // The unchosen colours return to the values of a fresh t_settings, so going dark and back
    // leaves no trace on them.
    EXPECT_EQ(s.crosshair_colour, t_settings{}.crosshair_colour);
    EXPECT_EQ(s.drawing_colours.strip, cl_silver);
}
} // namespace
