// A record of the store as its readers see it: the text and the five key components. The text
// points into the store and is valid until the store next changes.
#pragma once

#include "messages/t_list_itm.h"

#include <cstdint>
#include <string>
#include <string_view>

struct t_stored_mess
{
    std::string_view mess;
    std::int32_t yr;
    std::int32_t mth;
    std::int32_t day;
    std::int32_t hr;
    std::int32_t qtr_hr;

    // A record of its own, for a reader that keeps it beyond the next change.
    operator t_list_itm() const { return t_list_itm(std::string(mess), yr, mth, day, hr, qtr_hr); }
};
