// The key of the block under the crosshair after the last paint, the innermost block whose
// face holds it: one component per level down to the block's own, -1 below it (all -1 when no
// block holds the crosshair).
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
