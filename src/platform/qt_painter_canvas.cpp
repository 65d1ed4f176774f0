// Qt painter canvas: see the header. Rectangles, rounded rectangles and ellipses are one
// shape, a box whose corners are quarters of an ellipse: a pixel belongs to it when its
// centre lies inside, its outline is the pixels of the shape that touch a pixel outside it,
// and each row is drawn as at most three runs. Wider pens widen the outline half outwards,
// half inwards. Lines are stepped along their major axis and drawn as runs as well; polygons
// are left to the painter, with its antialiasing off.
#include "platform/qt_painter_canvas.h"

#include "platform/qt_picture.h"
#include "platform/qt_text_line_cache.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace
{
using t_px = std::int64_t;

QColor colour_of(t_colour c)
{
    return QColor(int(red_of(c)), int(green_of(c)), int(blue_of(c)));
}

// A run of pixels in one row, both ends included; empty when left > right.
struct t_span
{
    t_px left = 0;
    t_px right = -1;
    bool empty() const { return left > right; }
    friend bool operator==(const t_span&, const t_span&) = default;
};

// A box (right and bottom exclusive) with corners rounded by an ellipse of the given radii.
struct t_rounded_box
{
    t_px left, top, right, bottom;
    double radius_x, radius_y;

    t_span row(t_px y) const
    {
        if (y < top || y >= bottom || left >= right)
            return {};
        double inset = 0;
        if (radius_x > 0 && radius_y > 0)
        {
            const double centre = double(y) + 0.5;
            double dy = 0;
            if (centre < double(top) + radius_y)
                dy = double(top) + radius_y - centre;
            else if (centre > double(bottom) - radius_y)
                dy = centre - (double(bottom) - radius_y);
            const double q = dy / radius_y;
            inset = radius_x - radius_x * std::sqrt(std::max(0.0, 1 - q * q));
        }
        constexpr double tolerance = 1e-9;
        return {t_px(std::ceil(double(left) + inset - 0.5 - tolerance)),
                t_px(std::floor(double(right) - inset - 0.5 + tolerance))};
    }

    // The rows whose ends lie on the straight sides.
    t_px first_straight_row() const
    {
        return radius_x > 0 && radius_y > 0 ? t_px(std::ceil(double(top) + radius_y - 0.5)) : top;
    }
    t_px last_straight_row() const
    {
        return radius_x > 0 && radius_y > 0 ? t_px(std::floor(double(bottom) - radius_y - 0.5))
                                            : bottom - 1;
    }

    // The pixels of the row whose four neighbours all belong to the shape.
    t_span interior(t_px y) const
    {
        const t_span here = row(y), above = row(y - 1), below = row(y + 1);
        if (here.empty() || above.empty() || below.empty())
            return {};
        return {std::max({here.left + 1, above.left, below.left}),
                std::min({here.right - 1, above.right, below.right})};
    }

    t_rounded_box grown(t_px by) const
    {
        const bool round = radius_x > 0 && radius_y > 0;
        return {left - by,
                top - by,
                right + by,
                bottom + by,
                round ? std::max(0.0, radius_x + double(by)) : 0.0,
                round ? std::max(0.0, radius_y + double(by)) : 0.0};
    }
};

// The leading characters of text that begin less than budget pixels from its start, with the
// marks that belong to the last of them; width is their advance.
QString visible_prefix(const QString& text, qt_font_cache::t_entry& font, t_px budget, t_px& width)
{
    width = 0;
    qsizetype i = 0;
    while (i < text.size() && width < budget)
    {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        width += font.char_width(text, i, n);
        i += n;
    }
    while (i < text.size() && (text[i].isMark() || text[i].isLowSurrogate()))
        ++i;
    if (i < text.size())
        width = std::max(width, budget); // cut: it reaches the edge
    return i == text.size() ? text : text.left(i);
}

// Sutherland-Hodgman clipping of a polygon to a rectangle, one edge of it at a time.
QPolygonF clipped(QPolygonF polygon, double left, double top, double right, double bottom)
{
    auto clip_edge = [&polygon](auto inside, auto cross)
    {
        QPolygonF out;
        for (qsizetype i = 0; i < polygon.size(); ++i)
        {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
            {
                out << a;
                if (!inside(b))
                    out << cross(a, b);
            }
            else if (inside(b))
                out << cross(a, b);
        }
        polygon = out;
    };
    auto at_x = [](double x)
    {
        return [x](QPointF a, QPointF b)
        { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    auto at_y = [](double y)
    {
        return [y](QPointF a, QPointF b)
        { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    clip_edge([left](QPointF p) { return p.x() >= left; }, at_x(left));
    clip_edge([right](QPointF p) { return p.x() <= right; }, at_x(right));
    clip_edge([top](QPointF p) { return p.y() >= top; }, at_y(top));
    clip_edge([bottom](QPointF p) { return p.y() <= bottom; }, at_y(bottom));
    return polygon;
}
} // namespace

qt_painter_canvas::qt_painter_canvas(QPainter& painter) : painter_(painter), font_(painter.font())
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // Plain left-to-right text needs no shaping engine; skipping it makes text far cheaper.
    font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    key_ = {font_.family(), font_.pointSize(),
            std::uint8_t((font_.bold() ? fs_bold : 0) | (font_.italic() ? fs_italic : 0) |
                         (font_.underline() ? fs_underline : 0) |
                         (font_.strikeOut() ? fs_strike_out : 0)),
            painter.device() ? painter.device()->logicalDpiY() : 0};
}

void qt_painter_canvas::set_brush_colour(t_colour colour)
{
    brush_colour_ = colour;
    brush_style_ = t_brush_style::solid;
}

void qt_painter_canvas::set_font_name(const std::string& name)
{
    font_.setFamily(QString::fromStdString(name));
    key_.family = font_.family();
    font_changed();
}

void qt_painter_canvas::set_font_size(int points)
{
    font_.setPointSize(std::clamp(points, min_font_points, max_font_points));
    key_.points = font_.pointSize();
    font_changed();
}

void qt_painter_canvas::set_font_style(t_font_style style)
{
    font_.setBold((style & fs_bold) != 0);
    font_.setItalic((style & fs_italic) != 0);
    font_.setUnderline((style & fs_underline) != 0);
    font_.setStrikeOut((style & fs_strike_out) != 0);
    key_.style = style & (fs_bold | fs_italic | fs_underline | fs_strike_out);
    font_changed();
}

qt_font_cache::t_entry& qt_painter_canvas::font_entry()
{
    if (!entry_)
        entry_ = qt_font_cache::entry(key_, font_, painter_.device());
    return *entry_;
}

qt_painter_canvas::t_area qt_painter_canvas::visible_area() const
{
    const QPaintDevice* device = painter_.device();
    QRectF area(0, 0, device->width(), device->height());
    if (!painter_.worldTransform().isIdentity())
        area = painter_.worldTransform().inverted().mapRect(area);
    if (painter_.hasClipping())
        area &= painter_.clipBoundingRect();
    const QRect r = area.toAlignedRect();
    return {r.left(), r.top(), t_px(r.left()) + r.width(), t_px(r.top()) + r.height()};
}

void qt_painter_canvas::fill(t_px left, t_px top, t_px right, t_px bottom, t_colour colour,
                             const t_area& area)
{
    left = std::max(left, area.left);
    top = std::max(top, area.top);
    right = std::min(right, area.right);
    bottom = std::min(bottom, area.bottom);
    if (left < right && top < bottom)
        painter_.fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)),
                          colour_of(colour));
}

void qt_painter_canvas::shape(int left, int top, int right, int bottom, double radius_x,
                              double radius_y)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    const t_rounded_box box{left, top, right, bottom, radius_x, radius_y};
    const t_px outwards = pen_width_ / 2;
    const t_px inwards = pen_width_ - 1 - outwards;
    const t_rounded_box outer = box.grown(outwards);
    const t_rounded_box inner = box.grown(-inwards);
    const bool filled = brush_style_ == t_brush_style::solid;

    const t_area area = visible_area();
    const t_px first = std::max(outer.top, area.top);
    const t_px last = std::min(outer.bottom, area.bottom); // exclusive
    // Between the corners of both outlines every row is alike.
    const t_px straight_first =
        std::max(outer.first_straight_row(), inner.first_straight_row() + 1);
    const t_px straight_last = std::min(outer.last_straight_row(), inner.last_straight_row() - 1);
    // Rows that look alike are drawn together as one band.
    t_px band = first;
    t_span band_outline, band_inside;
    auto draw_band = [&](t_px end)
    {
        if (end <= band || band_outline.empty())
            return;
        if (band_inside.empty())
            fill(band_outline.left, band, band_outline.right + 1, end, pen_colour_, area);
        else
        {
            fill(band_outline.left, band, band_inside.left, end, pen_colour_, area);
            fill(band_inside.right + 1, band, band_outline.right + 1, end, pen_colour_, area);
            if (filled)
                fill(band_inside.left, band, band_inside.right + 1, end, brush_colour_, area);
        }
    };
    for (t_px y = first; y < last; ++y)
    {
        const t_span outline = outer.row(y);
        const t_span inside = inner.interior(y);
        if (y == first || !(outline == band_outline && inside == band_inside))
        {
            draw_band(y);
            band = y;
            band_outline = outline;
            band_inside = inside;
        }
        if (y >= straight_first && y < straight_last)
            y = straight_last; // the rows between the corners are all alike
    }
    draw_band(last);
}

void qt_painter_canvas::rectangle(int left, int top, int right, int bottom)
{
    shape(left, top, right, bottom, 0, 0);
}

void qt_painter_canvas::round_rect(int left, int top, int right, int bottom, int ellipse_w,
                                   int ellipse_h)
{
    const double w = std::abs(double(right) - left), h = std::abs(double(bottom) - top);
    shape(left, top, right, bottom, std::clamp(double(ellipse_w), 0.0, w) / 2,
          std::clamp(double(ellipse_h), 0.0, h) / 2);
}

void qt_painter_canvas::ellipse(int left, int top, int right, int bottom)
{
    shape(left, top, right, bottom, std::abs(double(right) - left) / 2,
          std::abs(double(bottom) - top) / 2);
}

void qt_painter_canvas::segment(t_point from, t_point to)
{
    if (from == to)
        return;
    // Stepping along the major axis a from the first point up to, but not including, the
    // last; the minor axis b follows the exact line, rounded to the nearer pixel. Only the
    // steps that can show are taken, in runs of pixels that share a row or column.
    const bool x_major = std::abs(t_px(to.x) - from.x) >= std::abs(t_px(to.y) - from.y);
    const t_px a0 = x_major ? from.x : from.y;
    const t_px b0 = x_major ? from.y : from.x;
    const t_px da = (x_major ? t_px(to.x) : t_px(to.y)) - a0;
    const t_px db = (x_major ? t_px(to.y) : t_px(to.x)) - b0;
    const t_px steps = std::abs(da);
    const t_px direction = da > 0 ? 1 : -1;

    const t_area area = visible_area();
    const t_px width = pen_width_;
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
    auto draw_run = [&](t_px t_begin, t_px t_end, t_px b)
    {
        const t_px a_min = a0 + direction * (direction > 0 ? t_begin : t_end);
        const t_px a_max = a0 + direction * (direction > 0 ? t_end : t_begin);
        const t_px a1 = a_min - across, a2 = a_max - across + width;
        const t_px b1 = b - across, b2 = b - across + width;
        if (x_major)
            fill(a1, b1, a2, b2, pen_colour_, area);
        else
            fill(b1, a1, b2, a2, pen_colour_, area);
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
            draw_run(run_begin, t - 1, run_b);
            run_begin = t;
            run_b = b;
        }
    }
    draw_run(run_begin, last, run_b);
}

void qt_painter_canvas::line_to(int x, int y)
{
    segment(pen_pos_, {x, y});
    pen_pos_ = {x, y};
}

void qt_painter_canvas::polyline(const std::vector<t_point>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i]);
}

void qt_painter_canvas::polygon(const std::vector<t_point>& points)
{
    if (points.size() < 2)
        return;
    QPen pen(colour_of(pen_colour_), pen_width_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(pen_width_ == 1);
    painter_.setPen(pen);
    if (brush_style_ == t_brush_style::solid)
        painter_.setBrush(colour_of(brush_colour_));
    else
        painter_.setBrush(Qt::NoBrush);

    // Far-away corners are cut off well outside the visible area, where the painter's
    // fixed-point arithmetic is still exact; edges inside keep their slopes.
    const t_area area = visible_area();
    constexpr t_px margin = 4096;
    const bool far = std::any_of(points.begin(), points.end(),
                                 [&](t_point p)
                                 {
                                     return p.x < area.left - margin || p.x > area.right + margin ||
                                            p.y < area.top - margin || p.y > area.bottom + margin;
                                 });
    if (!far)
    {
        QPolygon shape;
        for (t_point p : points)
            shape << QPoint(p.x, p.y);
        painter_.drawPolygon(shape, Qt::OddEvenFill);
        return;
    }
    QPolygonF shape;
    for (t_point p : points)
        shape << QPointF(p.x, p.y);
    shape = clipped(shape, double(area.left - margin), double(area.top - margin),
                    double(area.right + margin), double(area.bottom + margin));
    if (shape.size() >= 2)
        painter_.drawPolygon(shape, Qt::OddEvenFill);
}

void qt_painter_canvas::set_pixel(int x, int y, t_colour colour)
{
    fill(x, y, t_px(x) + 1, t_px(y) + 1, colour, visible_area());
}

void qt_painter_canvas::draw_text(int x, int y, const QString& s, const t_area& limit)
{
    if (s.isEmpty())
        return;
    auto& font = font_entry();
    const t_px bottom = t_px(y) + font.height;
    // Text wholly outside is not handed to the painter, whose glyph positions would overflow
    // far away.
    if (x >= limit.right || bottom <= limit.top || y >= limit.bottom ||
        (x < limit.left && t_px(x) + font.width(s) <= limit.left))
        return;
    painter_.setPen(colour_of(font_colour_));
    if (!font.font.underline() && !font.font.strikeOut())
    {
        // Laid out once and drawn as glyphs, without making it the painter's font: changing
        // the painter's font costs a font lookup each time.
        const QPointF baseline(x, y + font.ascent);
        for (const auto& run : font.glyphs(s, painter_.device()))
            painter_.drawGlyphRun(baseline, run);
        return;
    }
    if (painter_font_ != &font)
    {
        painter_.setFont(font.font);
        painter_font_ = &font;
    }
    painter_.drawText(QPoint(x, y + font.ascent), s);
}

void qt_painter_canvas::text_out(int x, int y, const std::string& text)
{
    const t_area area = visible_area();
    if (brush_style_ == t_brush_style::solid && !text.empty())
    {
        auto& font = font_entry();
        fill(x, y, t_px(x) + font.width(QString::fromStdString(text)), t_px(y) + font.height,
             brush_colour_, area);
    }
    draw_text(x, y, QString::fromStdString(text), area);
}

void qt_painter_canvas::text_rect(const t_rect& clip, int x, int y, const std::string& text)
{
    const t_area area = visible_area();
    const t_area limit{std::max<t_px>(clip.left, area.left), std::max<t_px>(clip.top, area.top),
                       std::min<t_px>(clip.right, area.right),
                       std::min<t_px>(clip.bottom, area.bottom)};
    if (limit.left >= limit.right || limit.top >= limit.bottom)
        return;
    auto& font = font_entry();
    // Only the characters that begin before the right edge can show; the rest are not laid
    // out at all, which matters for long messages in narrow blocks.
    const t_px overhang = font.height / 2;
    t_px width = 0;
    const QString s =
        visible_prefix(QString::fromStdString(text), font, limit.right - x + overhang, width);
    if (brush_style_ == t_brush_style::solid)
    {
        // A filled line is the same picture from paint to paint: copy it whole.
        const qt_text_line_cache::t_key key{key_,
                                            s,
                                            colour_of(font_colour_).rgb(),
                                            colour_of(brush_colour_).rgb(),
                                            int(t_px(x) - limit.left),
                                            int(t_px(y) - limit.top),
                                            int(limit.right - limit.left),
                                            int(limit.bottom - limit.top)};
        const QImage& line = qt_text_line_cache::line(
            key,
            [&](QPainter& p)
            {
                p.setFont(font.font);
                p.setPen(colour_of(font_colour_));
                p.drawText(QPoint(key.text_x, key.text_y + font.ascent), s);
            });
        painter_.drawImage(QPoint(int(limit.left), int(limit.top)), line);
        return;
    }
    if (x >= limit.left && t_px(x) + width + overhang <= limit.right && y >= limit.top &&
        t_px(y) + font.height <= limit.bottom)
    {
        draw_text(x, y, s, limit); // wholly inside: no clipping needed
        return;
    }
    const QRect clip_rect(int(limit.left), int(limit.top), int(limit.right - limit.left),
                          int(limit.bottom - limit.top));
    if (!painter_.hasClipping())
    {
        // The common case, without the cost of saving the whole painter state.
        painter_.setClipRect(clip_rect);
        draw_text(x, y, s, limit);
        painter_.setClipping(false);
        return;
    }
    painter_.save();
    painter_.setClipRect(clip_rect, Qt::IntersectClip);
    draw_text(x, y, s, limit);
    painter_.restore();
    painter_font_ = nullptr; // the restore gave the painter its earlier font back
}

int qt_painter_canvas::text_width(const std::string& text)
{
    return font_entry().width(QString::fromStdString(text));
}

int qt_painter_canvas::text_height(const std::string&)
{
    return font_entry().height;
}

void qt_painter_canvas::draw(int x, int y, const t_picture& picture)
{
    const auto* qt = dynamic_cast<const qt_picture*>(&picture);
    if (qt == nullptr || qt->image().isNull())
        return;
    const t_area area = visible_area();
    if (t_px(x) + qt->width() <= area.left || x >= area.right ||
        t_px(y) + qt->height() <= area.top || y >= area.bottom)
        return;
    painter_.drawImage(QPoint(x, y), qt->image());
}
