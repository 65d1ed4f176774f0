// Polygon clipping: see the header.
#include "platform/polygon_clip.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Cuts a polygon to a rectangle by running its corner list through four half-plane cuts, left,
// right, top, then bottom, each working on what the one before left over. The overload for
// whole-pixel corners turns them into doubles, widens the box by a margin and hands both on, while
// reaches_beyond tells a caller whether a polygon has corners far enough out to need this.
std::vector<t_real_point> clip_polygon(std::vector<t_real_point> polygon, double left, double top,
                                       double right, double bottom)
{
    auto clip_side = [&polygon](auto inside, auto cross)
    {
        std::vector<t_real_point> out;
        out.reserve(polygon.size() + 4);
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            const t_real_point a = polygon[i];
            // The modulo joins the last corner to the first; an empty polygon never enters the
            // loop, so it never divides by zero.
            const t_real_point b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
            {
                out.push_back(a);
                if (!inside(b))
                    out.push_back(cross(a, b));
            }
            else if (inside(b))
                out.push_back(cross(a, b));
        }
        // Replaced only after the loop, which still reads the old corners by index.
        polygon = std::move(out);
    };
    auto at_x = [](double x)
    {
        return [x](t_real_point a, t_real_point b) {
            // Called only when a and b lie on different sides of the line, so b.x - a.x is not
            // zero. From (0, 0) to (10, 20) with x = 4, y is 0 + 20 * 4 / 10 = 8.
            return t_real_point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    auto at_y = [](double y)
    {
        return [y](t_real_point a, t_real_point b) {
            return t_real_point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    clip_side([left](t_real_point p) { return p.x >= left; }, at_x(left));
    clip_side([right](t_real_point p) { return p.x <= right; }, at_x(right));
    clip_side([top](t_real_point p) { return p.y >= top; }, at_y(top));
    clip_side([bottom](t_real_point p) { return p.y <= bottom; }, at_y(bottom));
    return polygon;
}

bool reaches_beyond(const std::vector<t_point>& polygon, const t_pixel_box& box,
                    std::int64_t margin)
{
    return std::any_of(polygon.begin(), polygon.end(),
                       [&](t_point p)
                       {
                           return p.x < box.left - margin || p.x > box.right + margin ||
                                  p.y < box.top - margin || p.y > box.bottom + margin;
                       });
}

std::vector<t_real_point> clip_polygon(const std::vector<t_point>& polygon, const t_pixel_box& box,
                                       std::int64_t margin)
{
    std::vector<t_real_point> corners;
    corners.reserve(polygon.size());
    for (t_point p : polygon)
        corners.push_back({double(p.x), double(p.y)});
    return clip_polygon(std::move(corners), double(box.left - margin), double(box.top - margin),
                        double(box.right + margin), double(box.bottom + margin));
}
