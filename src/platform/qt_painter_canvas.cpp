// Qt painter canvas: see the header. Rectangles, rounded rectangles and ellipses are laid
// down as the rows of a rounded box (t_rounded_box), lines as the runs of a stepped line
// (line_runs), both as filled rectangles of what shows; polygons are left to the painter, with
// its antialiasing off, their far-away corners cut off first (clip_polygon).
#include "platform/qt_painter_canvas.h"

#include "platform/line_runs.h"
#include "platform/polygon_clip.h"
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

namespace
{
using t_px = std::int64_t;

QColor colour_of(t_colour c)
{
    return QColor(int(red_of(c)), int(green_of(c)), int(blue_of(c)));
}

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

t_pixel_box qt_painter_canvas::visible_area() const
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

void qt_painter_canvas::fill(const t_pixel_box& box, t_colour colour, const t_pixel_box& area)
{
    const t_pixel_box shown = box.intersected(area);
    if (!shown.empty())
        painter_.fillRect(QRect(int(shown.left), int(shown.top), int(shown.right - shown.left),
                                int(shown.bottom - shown.top)),
                          colour_of(colour));
}

void qt_painter_canvas::shape(const t_rounded_box& box)
{
    if (box.empty())
        return;
    const t_pixel_box area = visible_area();
    fill_outlined_box(
        box.outer_edge(pen_width_), box.inner_edge(pen_width_),
        brush_style_ == t_brush_style::solid, area,
        [&](const t_pixel_box& run, t_box_part part)
        { fill(run, part == t_box_part::outline ? pen_colour_ : brush_colour_, area); });
}

void qt_painter_canvas::rectangle(int left, int top, int right, int bottom)
{
    shape(t_rounded_box::rectangle(left, top, right, bottom));
}

void qt_painter_canvas::round_rect(int left, int top, int right, int bottom, int ellipse_w,
                                   int ellipse_h)
{
    shape(t_rounded_box::rounded(left, top, right, bottom, ellipse_w, ellipse_h));
}

void qt_painter_canvas::ellipse(int left, int top, int right, int bottom)
{
    shape(t_rounded_box::ellipse(left, top, right, bottom));
}

void qt_painter_canvas::segment(t_point from, t_point to)
{
    const t_pixel_box area = visible_area();
    line_runs(from, to, pen_width_, area,
              [&](const t_pixel_box& run) { fill(run, pen_colour_, area); });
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
    const t_pixel_box area = visible_area();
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
    std::vector<t_real_point> corners;
    corners.reserve(points.size());
    for (t_point p : points)
        corners.push_back({double(p.x), double(p.y)});
    corners =
        clip_polygon(std::move(corners), double(area.left - margin), double(area.top - margin),
                     double(area.right + margin), double(area.bottom + margin));
    QPolygonF shape;
    for (t_real_point p : corners)
        shape << QPointF(p.x, p.y);
    if (shape.size() >= 2)
        painter_.drawPolygon(shape, Qt::OddEvenFill);
}

void qt_painter_canvas::set_pixel(int x, int y, t_colour colour)
{
    fill({x, y, t_px(x) + 1, t_px(y) + 1}, colour, visible_area());
}

void qt_painter_canvas::draw_text(int x, int y, const QString& s, const t_pixel_box& limit)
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
    const t_pixel_box area = visible_area();
    if (brush_style_ == t_brush_style::solid && !text.empty())
    {
        auto& font = font_entry();
        fill({x, y, t_px(x) + font.width(QString::fromStdString(text)), t_px(y) + font.height},
             brush_colour_, area);
    }
    draw_text(x, y, QString::fromStdString(text), area);
}

void qt_painter_canvas::text_rect(const t_rect& clip, int x, int y, const std::string& text)
{
    const t_pixel_box area = visible_area();
    const t_pixel_box limit{
        std::max<t_px>(clip.left, area.left), std::max<t_px>(clip.top, area.top),
        std::min<t_px>(clip.right, area.right), std::min<t_px>(clip.bottom, area.bottom)};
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
    const t_pixel_box area = visible_area();
    if (t_px(x) + qt->width() <= area.left || x >= area.right ||
        t_px(y) + qt->height() <= area.top || y >= area.bottom)
        return;
    painter_.drawImage(QPoint(x, y), qt->image());
}
