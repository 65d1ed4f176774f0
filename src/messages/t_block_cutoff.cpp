// The moment turned into the ordinal of its minute once, so that each key is told by comparing
// two numbers.
#include "messages/t_block_cutoff.h"

#include <chrono>
#include <limits>

t_block_cutoff::t_block_cutoff(t_date_time moment)
{
    using std::chrono::floor;
    using std::chrono::minutes;
    const t_date_time first = encode_date(1, 1, 1);
    const t_date_time last = encode_date(9999, 12, 31) + encode_time(23, 59);
    if (moment < first)
        last_not_after_ = std::numeric_limits<std::int64_t>::min(); // every block begins after
    else if (moment >= last)
        last_not_after_ = std::numeric_limits<std::int64_t>::max(); // none does
    else
    {
        // A block begins at a whole minute, so it begins after the moment exactly when it
        // begins after the start of the moment's minute.
        const t_date_parts p = decode_date_time(floor<minutes>(moment));
        last_not_after_ = ordinal(p.year, p.month, p.day, p.hour, p.minute);
    }
}
