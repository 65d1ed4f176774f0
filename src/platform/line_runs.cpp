// Lines stepped along their major axis: see the header.
#include "platform/line_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

void line_runs(std::int64_t from_x, std::int64_t from_y, std::int64_t to_x, std::int64_t to_y,
               std::int64_t pen_width, const t_pixel_box& area,
               const std::function<void(const t_pixel_box&)>& fill)
{
    using t_px = std::int64_t;
    if (from_x == to_x && from_y == to_y)
        return;
    // Stepping along the major axis a from the first point up to, but not including, the
    // last; the minor axis b follows the exact line, rounded to the nearer pixel. Only the
    // steps that can show are taken, in runs of pixels that share a row or column.
    const bool x_major = std::abs(to_x - from_x) >= std::abs(to_y - from_y);
    const t_px a0 = x_major ? from_x : from_y;
    const t_px b0 = x_major ? from_y : from_x;
    const t_px da = (x_major ? to_x : to_y) - a0;
    const t_px db = (x_major ? to_y : to_x) - b0;
    const t_px steps = std::abs(da);
    const t_px direction = da > 0 ? 1 : -1;

    const t_px width = pen_width;
    const t_px across = width / 2;
    const t_px a_lo = (x_major ? area.left : area.top) - width;
    const t_px a_hi = (x_major ? area.right : area.bottom) + width; // exclusive
    const t_px first = std::max<t_px>(0, direction > 0 ? a_lo - a0 : a0 - (a_hi - 1));
    const t_px last = std::min<t_px>(steps - 1, direction > 0 ? a_hi - 1 - a0 : a0 - a_lo);

    auto minor_at = [&](t_px t)
    {
        const __int128 n = __int128(2) * t * db + steps, d = __int128(2) * steps;
        __int128 q = n / d;
        if (n % d != 0 && n < 0)
            --q;
        return b0 + t_px(q);
    };
    auto put_run = [&](t_px t_begin, t_px t_end, t_px b)
    {
        const t_px a_min = a0 + direction * (direction > 0 ? t_begin : t_end);
        const t_px a_max = a0 + direction * (direction > 0 ? t_end : t_begin);
        const t_px a1 = a_min - across, a2 = a_max - across + width;
        const t_px b1 = b - across, b2 = b - across + width;
        const t_pixel_box run = x_major ? t_pixel_box{a1, b1, a2, b2} : t_pixel_box{b1, a1, b2, a2};
        const t_pixel_box shown = run.intersected(area);
        if (!shown.empty())
            fill(shown);
    };
    if (first > last)
        return;
    t_px run_begin = first;
    t_px run_b = minor_at(first);
    for (t_px t = first + 1; t <= last; ++t)
    {
        const t_px b = minor_at(t);
        if (b != run_b)
        {
            put_run(run_begin, t - 1, run_b);
            run_begin = t;
            run_b = b;
        }
    }
    put_run(run_begin, last, run_b);
}
