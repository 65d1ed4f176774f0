// What the status panel below the calendar and the edit line show after a paint: the year,
// month, day and hour of the blocks under the crosshair and the finest such block's message.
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
    // The whole key of the block whose message edit is (all -1 when no block is under the
    // crosshair). Each level's centre block is chosen on its own, so near a block's edge this
    // block can lie outside the centre block of a coarser level, and the centre components
    // then name another block than this one.
    t_mess_key edit_key{};
};
