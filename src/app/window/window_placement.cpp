// Fitting a window onto the screens: see the header.
#include "app/window/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
std::int64_t overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : std::int64_t(both.width()) * both.height();
}

// How far apart two rectangles are, along x plus along y; 0 when they touch or overlap.
std::int64_t gap(const QRect& a, const QRect& b)
{
    const auto apart = [](std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) {
        return std::max<std::int64_t>({0, lo2 - hi1, lo1 - hi2});
    };
    return apart(a.left(), a.right(), b.left(), b.right()) +
           apart(a.top(), a.bottom(), b.top(), b.bottom());
}

const QRect& nearest_area(const QRect& frame, const QList<QRect>& areas)
{
    const QRect* best = &areas.front();
    std::int64_t best_overlap = -1;
    std::int64_t best_gap = std::numeric_limits<std::int64_t>::max();
    for (const QRect& area : areas)
    {
        const std::int64_t shared = overlap(frame, area);
        const std::int64_t apart = gap(frame, area);
        if (shared > best_overlap || (shared == 0 && best_overlap == 0 && apart < best_gap))
        {
            best = &area;
            best_overlap = shared;
            best_gap = apart;
        }
    }
    return *best;
}

// Start and length along one axis, moved and cut to lie inside the area's span.
void fit_span(int& start, int& length, int area_start, int area_length)
{
    length = std::clamp(length, 1, std::max(1, area_length));
    start = std::clamp(start, area_start, area_start + area_length - length);
}
} // namespace

QRect fit_on_screens(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return frame;
    const QRect& area = nearest_area(frame, areas);
    int x = frame.x(), y = frame.y(), width = frame.width(), height = frame.height();
    fit_span(x, width, area.x(), area.width());
    fit_span(y, height, area.y(), area.height());
    return {x, y, width, height};
}
