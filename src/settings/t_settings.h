// The setting variables of the program, with their initial values, which are also the
// defaults of the settings file. The main window owns the one instance; rendering, message
// expiry and the option commands read or change it.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_colour.h"
#include "settings/t_drawing_colours.h"

#include <cstdint>
#include <string>

// The bits of t_settings::chosen_colours.
enum : unsigned
{
    chosen_block_colour = 1,
    chosen_crosshair_colour = 2,
    chosen_background_colour = 4,
    chosen_titles_font_colour = 8,
    chosen_messages_font_colour = 16,
};

struct t_settings
{
    t_colour block_colour = 65535;         // yellow
    t_colour crosshair_colour = 0;         // black
    t_colour background_colour = 16776960; // aqua
    std::string titles_font_name = "Arial";
    t_colour titles_font_colour = 8388736; // purple
    std::string messages_font_name = "Arial";
    t_colour messages_font_colour = 16711680; // blue
    std::uint16_t messages_font_size = 9;
    t_font_style messages_font_style = 0;
    bool bitmapped_background = true;
    std::string background_bitmap_file; // program directory + "jade.bmp"
    std::uint8_t graphics_level = 1;    // 0 minimal, 1 2D, 2 3D
    std::int32_t expiry_days = 7;
    // Our own: desktop notifications as blocks with messages begin (the Options menu's
    // "Reminders" item).
    bool reminders = true;
    // Our own: the calendar server the messages are synced with (section "Sync"); the
    // password is never here but in the desktop's secret store.
    std::string sync_url; // the calendar collection's full URL
    std::string sync_user;
    bool sync_enabled = false;
    bool sync_allow_unencrypted = false; // plain http to an address that is not this machine
    // Our own: which of the five colours above the user chose (read from the settings file or
    // set by a command, chosen_* bits). Only those are written back; the others follow the
    // desktop's colour set at every start.
    unsigned chosen_colours = 0;
    // Our own: the colours the user does not set (the desktop's colour set gives them).
    t_drawing_colours drawing_colours;
};
