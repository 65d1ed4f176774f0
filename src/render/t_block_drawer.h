// Draws one calendar block (frame, silver title strip, clipped message line and title) in
// the current graphics level, onto the calendar canvas.
#pragma once

#include "platform/t_canvas.h"
#include "settings/t_settings.h"

#include <string>

class t_block_drawer
{
public:
    // panel_width/panel_height: the calendar panel's size in pixels (the skip test uses it).
    t_block_drawer(t_canvas& canvas, const t_settings& settings, int panel_width, int panel_height);

    void draw_block(const std::string& title, const std::string& message, bool current, double x,
                    double y, double width, double height, bool hidden);

private:
    t_canvas& canvas_;
    const t_settings& settings_;
    int panel_width_;
    int panel_height_;
};
