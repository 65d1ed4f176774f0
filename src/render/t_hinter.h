// Draws the current hint at the bottom centre of the calendar and moves on to the next one
// at most every two minutes. Exists exactly while hints are switched on.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_clock.h"
#include "render/t_hint_state.h"
#include "settings/t_settings.h"

#include <array>
#include <string>
#include <string_view>

extern const std::array<const char*, 10> hint_texts; // in English, drawn in the user's language

// Draws text on the hint line: at the bottom centre of the paint box, in the hints' font, on
// a strip of the background colour a little wider than the text.
void draw_hint_line(t_canvas& canvas, int box_width, int box_height, const t_settings& settings,
                    const std::string& text);

class t_hinter
{
public:
    // Notes the present minute in state.hint_minute.
    t_hinter(t_hint_state& state, const t_clock& clock);

    void display_next(t_canvas& canvas, int box_width, int box_height, const t_settings& settings);

private:
    t_hint_state& state_;
    const t_clock& clock_;
};
