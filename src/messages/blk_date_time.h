// The first moment of the block that a message key names: -1 is read as 1 for the year, month
// and day and as 0 for the hour and minute.
#pragma once

#include "platform/t_date_time.h"

#include <cstdint>
#include <optional>

// Accepts years 1..9999, real dates, hours 0..23 and minutes 0..59 (qtr_hr is the minute);
// raises t_date_error for anything else, e.g. a month 13, 30 February, an hour 24 or a year 0.
t_date_time blk_date_time(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                          std::int32_t qtr_hr);

// The same without raising: empty for a key that names no real moment.
std::optional<t_date_time> try_blk_date_time(std::int32_t yr, std::int32_t mth, std::int32_t day,
                                             std::int32_t hr, std::int32_t qtr_hr);
