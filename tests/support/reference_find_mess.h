// The message lookup as a plain walk over every record, the way the store answered before it
// had an index. Tests compare the indexed store with it; the paint benchmark measures against it.
#pragma once

#include "messages/t_list_itm.h"

#include <cstdint>
#include <string>
#include <vector>

inline void reference_find_mess(const std::vector<t_list_itm>& items, std::int32_t yr,
                                std::int32_t mth, std::int32_t day, std::int32_t hr,
                                std::int32_t qtr_hr, bool& mess_below, std::string& mess)
{
    mess_below = false;
    mess.clear();
    for (const auto& r : items)
    {
        if (r.yr == yr && r.mth == mth && r.day == day && r.hr == hr && r.qtr_hr == qtr_hr)
            mess = r.mess; // the last exact match wins
        if (qtr_hr != -1)
            continue; // nothing lies below a quarter hour
        bool below = false;
        if (hr != -1)
            below = r.yr == yr && r.mth == mth && r.day == day && r.hr == hr && r.qtr_hr != -1;
        else if (day != -1)
            below = r.yr == yr && r.mth == mth && r.day == day && (r.hr != -1 || r.qtr_hr != -1);
        else if (mth != -1)
            below = r.yr == yr && r.mth == mth && (r.day != -1 || r.hr != -1 || r.qtr_hr != -1);
        else if (yr != -1)
            below = r.yr == yr && (r.mth != -1 || r.day != -1 || r.hr != -1 || r.qtr_hr != -1);
        mess_below = mess_below || below;
    }
}
