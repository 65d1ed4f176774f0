// What the status panel below the calendar and the edit line show after a paint: the year,
// month, day and hour of the blocks under the crosshair and the finest such block's message.
#pragma once

#include <string>

struct t_status_texts
{
    std::string year;
    std::string month;
    std::string day;
    std::string hour;
    std::string edit;
};
