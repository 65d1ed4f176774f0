// The appearance commands of the Options menu: the titles and messages fonts, the block,
// crosshair and background colours and the graphics dialog. Each asks through the dialogs,
// writes the settings it owns when the user confirms and says whether the calendar needs a
// repaint; Cancel changes nothing. The font and colour dialogs are shared by their commands,
// so what they showed last is kept here for the life of the main window.
#pragma once

#include "platform/t_dialogs.h"
#include "settings/t_settings.h"

class t_appearance_commands
{
public:
    t_appearance_commands(t_settings& settings, t_dialogs& dialogs);

    // Each returns true when a setting was changed and the calendar must be repainted.
    bool titles_font();       // TitlesFontItmClick: face and colour only
    bool messages_font();     // MessagesFontItmClick: face, colour, size and style
    bool blocks_colour();     // BlocksItmClick
    bool crosshair_colour();  // CrossHairItmClick: solid colours only
    bool background_colour(); // BackgroundItmClick: also turns the paint box's own colour black
    bool graphics_level();    // GraphicsLevelItmClick

    // The colour the colour dialog returned last, black at first. (It opens on the colour
    // it is to change.)
    t_colour last_colour() const { return colour_dialog_colour_; }
    // True once a background colour was confirmed: the paint box's own colour, the brush
    // colour each paint starts with, is black from then on instead of aqua.
    bool paint_box_black() const { return paint_box_is_black_; }

private:
    // Both mark the colour as the user's (bit of t_settings::chosen_colours) once it is set.
    // caption: the colour dialog's title, naming the colour it sets.
    bool choose_colour(t_colour& setting, bool solid_only, unsigned bit, const char* caption);
    void take_font_colour(t_colour& setting, t_colour chosen, unsigned bit);

    t_settings& settings_;
    t_dialogs& dialogs_;
    t_colour colour_dialog_colour_ = cl_black;
    // The font dialog's own font; the titles command presets only its face and colour.
    t_font_choice font_dialog_font_{"MS Sans Serif", cl_window_text, 8, 0};
    bool paint_box_is_black_ = false;
};
