// Polygon insides as runs of pixels: see the header.
#include "platform/polygon_fill.h"

#include "platform/line_runs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

void fill_polygon(const std::vector<t_real_point>& polygon, const t_pixel_box& area,
                  const std::function<void(const t_pixel_box&)>& fill)
{
    using t_px = std::int64_t;
    using t_run = std::pair<t_px, t_px>; // left, right, both included
    if (polygon.size() < 3 || area.empty())
        return;
    double lowest = polygon[0].y, highest = polygon[0].y;
    for (const auto& p : polygon)
    {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    const t_px first = std::max(area.top, t_px(std::floor(std::max(lowest, double(area.top)))));
    const t_px last =
        std::min(area.bottom, t_px(std::ceil(std::min(highest, double(area.bottom)))));

    // Rows that look alike are laid down together as one band.
    std::vector<t_run> band, runs;
    t_px band_top = first;
    auto put_band = [&](t_px end)
    {
        for (const auto& [left, right] : band)
            fill({left, band_top, right + 1, end});
    };
    std::vector<double> crossings;
    for (t_px y = first; y < last; ++y)
    {
        // Where the edges cross the row's centre line, each edge taken from its upper end to
        // just before its lower end so that a corner counts once.
        const double centre = double(y) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            const t_real_point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= centre) != (b.y <= centre))
                crossings.push_back(a.x + (b.x - a.x) * (centre - a.y) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        runs.clear();
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // The pixels whose centres lie from one crossing to the next, edges included.
            const double from = std::max(crossings[i] - 0.5, double(area.left) - 1);
            const double to = std::min(crossings[i + 1] - 0.5, double(area.right));
            const t_px left = std::max(area.left, t_px(std::ceil(from)));
            const t_px right = std::min(area.right - 1, t_px(std::floor(to)));
            if (left > right)
                continue;
            if (!runs.empty() && left <= runs.back().second + 1)
                runs.back().second = std::max(runs.back().second, right);
            else
                runs.push_back({left, right});
        }
        if (runs != band)
        {
            put_band(y);
            band.swap(runs);
            band_top = y;
        }
    }
    put_band(last);
}

void fill_outlined_polygon(const std::vector<t_point>& polygon, int pen_width, bool filled,
                           const t_pixel_box& area,
                           const std::function<void(const t_pixel_box&, t_fill_part)>& fill)
{
    if (filled)
    {
        std::vector<t_real_point> corners;
        corners.reserve(polygon.size());
        for (t_point p : polygon)
            corners.push_back({double(p.x), double(p.y)});
        fill_polygon(corners, area,
                     [&](const t_pixel_box& run) { fill(run, t_fill_part::inside); });
    }
    for (std::size_t i = 0; i < polygon.size(); ++i)
        line_runs(polygon[i], polygon[(i + 1) % polygon.size()], pen_width, area,
                  [&](const t_pixel_box& run) { fill(run, t_fill_part::outline); });
}
