// The colours the calendar draws with that the user does not set: the frames and shadows, the
// strip behind titles and messages, the light side of a sunken message, the title of the
// present and the text of a hint. A dark desktop changes them with the rest of the colours.
#pragma once

#include "platform/t_colour.h"

struct t_drawing_colours
{
    t_colour frame = cl_gray; // outlines, the 2D shadow, the bevel's dark side, the 3D title's copy
    t_colour strip = cl_silver;      // behind the title and the message line
    t_colour bevel_light = cl_white; // the right side of a 3D message's bevel
    t_colour present = cl_red;       // titles of the blocks holding the present moment
    t_colour hint_text = cl_window_text;
};
