// What the status panel below the calendar and the edit line show after a paint: the year,
// month, day and hour of the block under the crosshair and that block's message.
#pragma once

#include "messages/t_mess_key.h"

#include <string>

struct t_status_texts
{
    std::string year;
    std::string month;
    std::string day;
    std::string hour;
    std::string edit;
    // The whole key of the block under the crosshair, the innermost block whose face holds it
    // (all -1 when none does): the block the texts above name and edit is the message of.
    t_mess_key edit_key{};
    // The crosshair lies inside that block on a finer block too small to be drawn.
    bool too_small = false;
};
