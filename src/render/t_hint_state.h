// The rotation of the hints, kept across switching hints off and on: the index of the hint
// drawn by the next paint and the minute at which the hint last moved on.
#pragma once

struct t_hint_state
{
    int hint_index = 0;
    int hint_minute = 0;
};
