// One message: a line of text attached to one time block, named by its five key components
// (-1 for every component finer than the block's level).
#pragma once

#include <cstdint>
#include <string>

struct t_list_itm
{
    t_list_itm(std::string mess, std::int32_t yr, std::int32_t mth, std::int32_t day,
               std::int32_t hr, std::int32_t qtr_hr)
        : mess(std::move(mess)), yr(yr), mth(mth), day(day), hr(hr), qtr_hr(qtr_hr)
    {
    }

    std::string mess;
    std::int32_t yr;
    std::int32_t mth;
    std::int32_t day;
    std::int32_t hr;
    std::int32_t qtr_hr;
};
