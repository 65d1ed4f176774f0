// The key of the block nearest the crosshair at each level after the last paint; -1 where
// no block of that level was drawn.
#pragma once

#include "messages/t_mess_key.h"

#include <cstdint>

struct t_centre_components
{
    std::int32_t centre_yr = -1;
    std::int32_t centre_mth = -1;
    std::int32_t centre_day = -1;
    std::int32_t centre_hr = -1;
    std::int32_t centre_qtr_hr = -1;

    void reset() { *this = t_centre_components{}; }

    // The key that an entry from the edit line goes under.
    t_mess_key key() const { return {centre_yr, centre_mth, centre_day, centre_hr, centre_qtr_hr}; }
};
