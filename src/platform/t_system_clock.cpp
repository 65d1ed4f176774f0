// The machine's local time, through the C library's time zone rules.
#include "platform/t_clock.h"

#include <ctime>

// Reads the system clock once and takes both the calendar fields and the milliseconds from that
// reading, so they belong to the same instant.
t_date_time t_system_clock::now() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    // tm counts years from 1900 and months from 0; a leap second, 60, becomes 59.
    return encode_date_time({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                             int(ms.count() < 0 ? 0 : ms.count())});
}
