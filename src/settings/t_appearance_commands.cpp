// The appearance commands: what each one presets, and what it takes back on confirmation.
#include "settings/t_appearance_commands.h"

#include "platform/translatable.h"

// Runs each appearance command in the same way: a dialog opens on the current setting, and only a
// confirmed answer is written back. Block, crosshair and background colours pass through
// choose_colour, font colours through take_font_colour; both set the bit in chosen_colours that
// makes a colour count as the user's own. Settings and dialogs are held by reference, so both must
// outlive this object.
t_appearance_commands::t_appearance_commands(t_settings& settings, t_dialogs& dialogs)
    : settings_(settings), dialogs_(dialogs)
{
}

bool t_appearance_commands::titles_font()
{
    // Size and style stay as the shared font dialog last had them: after a messages font confirmed
    // at 12 points bold, the titles dialog opens at 12 bold.
    font_dialog_font_.name = settings_.titles_font_name;
    font_dialog_font_.colour = settings_.titles_font_colour;
    const auto chosen = dialogs_.choose_font(font_dialog_font_, t_font_dialog_kind::titles);
    if (!chosen)
        return false;
    font_dialog_font_ = *chosen;
    settings_.titles_font_name = chosen->name;
    take_font_colour(settings_.titles_font_colour, chosen->colour, chosen_titles_font_colour);
    return true;
}

bool t_appearance_commands::messages_font()
{
    // All four fields are replaced, so nothing from an earlier titles dialog shows here.
    font_dialog_font_ = {settings_.messages_font_name, settings_.messages_font_colour,
                         settings_.messages_font_size, settings_.messages_font_style};
    const auto chosen = dialogs_.choose_font(font_dialog_font_, t_font_dialog_kind::messages);
    if (!chosen)
        return false;
    font_dialog_font_ = *chosen;
    settings_.messages_font_name = chosen->name;
    take_font_colour(settings_.messages_font_colour, chosen->colour, chosen_messages_font_colour);
    settings_.messages_font_size = static_cast<std::uint16_t>(chosen->size);
    // Keeps the four known style bits and drops any other the dialog returns.
    settings_.messages_font_style =
        chosen->style & (fs_bold | fs_italic | fs_underline | fs_strike_out);
    return true;
}

bool t_appearance_commands::blocks_colour()
{
    return choose_colour(settings_.block_colour, false, chosen_block_colour,
                         HORAVEX_TRANSLATABLE("t_dialogs", "Block Color"));
}

bool t_appearance_commands::crosshair_colour()
{
    return choose_colour(settings_.crosshair_colour, true, chosen_crosshair_colour,
                         HORAVEX_TRANSLATABLE("t_dialogs", "Crosshair Color"));
}

bool t_appearance_commands::background_colour()
{
    if (!choose_colour(settings_.background_colour, false, chosen_background_colour,
                       HORAVEX_TRANSLATABLE("t_dialogs", "Background Color")))
        return false;
    // Set only after a confirmed choice and not cleared again, even when the colour picked equals
    // the old one.
    paint_box_is_black_ = true;
    return true;
}

bool t_appearance_commands::graphics_level()
{
    // The dialog edits this copy, so Cancel drops its changes by leaving before the three
    // assignments below.
    t_graphics_options options{settings_.bitmapped_background, settings_.background_bitmap_file,
                               settings_.graphics_level};
    if (!dialogs_.graphics_form(options))
        return false;
    settings_.bitmapped_background = options.bitmapped_background;
    settings_.background_bitmap_file = options.background_bitmap_file;
    settings_.graphics_level = static_cast<std::uint8_t>(options.graphics_level);
    return true;
}

// Confirming marks the colour even when it is unchanged: accepting block colour 65535 as shown
// still sets bit 1, unlike take_font_colour.
bool t_appearance_commands::choose_colour(t_colour& setting, bool solid_only, unsigned bit,
                                          const char* caption)
{
    // The dialog opens on the colour it is to change.
    const auto chosen = dialogs_.choose_colour(setting, solid_only, caption);
    if (!chosen)
        return false;
    colour_dialog_colour_ = *chosen;
    setting = *chosen;
    // Or-ing keeps earlier choices: block (1) and then background (4) give 5.
    settings_.chosen_colours |= bit;
    return true;
}

// Must run while setting still holds the old colour, since it compares the two. An equal colour
// leaves the bit as it was, so one set earlier stays set.
void t_appearance_commands::take_font_colour(t_colour& setting, t_colour chosen, unsigned bit)
{
    // A font confirmed with the colour it showed leaves that colour to the desktop's set.
    if (chosen == setting)
        return;
    setting = chosen;
    settings_.chosen_colours |= bit;
}
