// Turns a message key into the moment its block begins.
#include "messages/blk_date_time.h"

namespace
{
// Replaces only -1; another negative value such as -2 passes through and fails the later range
// checks.
std::int32_t or_default(std::int32_t component, std::int32_t absent)
{
    return component == -1 ? absent : component;
}
} // namespace

t_date_time blk_date_time(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                          std::int32_t qtr_hr)
{
    // For example 2024, 3, -1, -1, -1 gives 1 March 2024, 00:00.
    return encode_date(or_default(yr, 1), or_default(mth, 1), or_default(day, 1)) +
           encode_time(or_default(hr, 0), or_default(qtr_hr, 0));
}

std::optional<t_date_time> try_blk_date_time(std::int32_t yr, std::int32_t mth, std::int32_t day,
                                             std::int32_t hr, std::int32_t qtr_hr)
{
    const std::int32_t y = or_default(yr, 1), m = or_default(mth, 1), d = or_default(day, 1);
    const std::int32_t h = or_default(hr, 0), minute = or_default(qtr_hr, 0);
    // The month is tested before days_in_month is called, so that call gets only a real year and
    // month.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m) || h < 0 ||
        h > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return blk_date_time(yr, mth, day, hr, qtr_hr);
}
