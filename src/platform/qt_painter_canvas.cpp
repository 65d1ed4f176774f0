// Qt painter canvas: see the header. Rectangles, rounded rectangles and ellipses are laid
// down as the rows of a rounded box (t_rounded_box), lines as the runs of a stepped line
// (line_runs), both as filled rectangles of what shows. Polygons are left to the painter, with
// its antialiasing off and their far-away corners cut off first (clip_polygon). At a device
// pixel ratio other than 1 every figure is laid down in device pixels as t_pixel_grid snaps it,
// polygons as their canvas pixels (fill_outlined_polygon) on the device pixels under them; text
// is drawn by the painter as it draws it itself.
#include "platform/qt_painter_canvas.h"

#include "platform/line_runs.h"
#include "platform/polygon_clip.h"
#include "platform/polygon_fill.h"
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
} // namespace

qt_painter_canvas::qt_painter_canvas(QPainter& painter) : painter_(painter), font_(painter.font())
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // Text that needs no shaping is laid out without the shaping engine (see the font cache).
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

qt_painter_canvas::t_surface qt_painter_canvas::surface() const
{
    const QPaintDevice* device = painter_.device();
    // An image's size is in device pixels, a widget's in its own.
    const int type = device->devType();
    const double ratio =
        type == QInternal::Image || type == QInternal::Pixmap ? device->devicePixelRatioF() : 1;
    QRectF area(0, 0, device->width() / ratio, device->height() / ratio);
    if (!painter_.worldTransform().isIdentity())
        area = painter_.worldTransform().inverted().mapRect(area);
    if (painter_.hasClipping())
        area &= painter_.clipBoundingRect();
    const QRect r = area.toAlignedRect();
    t_surface out;
    out.area = {r.left(), r.top(), t_px(r.left()) + r.width(), t_px(r.top()) + r.height()};
    const QTransform& to_device = painter_.deviceTransform();
    if (to_device.type() <= QTransform::TxScale)
        out.grid = t_pixel_grid::of_device(to_device.m11(), to_device.m22(), to_device.dx(),
                                           to_device.dy());
    out.device_area = out.grid.area(out.area);
    return out;
}

void qt_painter_canvas::use_device_pixels(bool on)
{
    if (on)
    {
        // A world transform that undoes the device's own scale: coordinates are device pixels.
        world_ = painter_.worldTransform();
        painter_.setWorldTransform(painter_.deviceTransform().inverted() * world_);
    }
    else
        painter_.setWorldTransform(world_);
}

void qt_painter_canvas::fill(const t_pixel_box& box, t_colour colour, const t_surface& surface)
{
    const t_pixel_box shown = box.intersected(surface.device_area);
    if (!shown.empty())
        painter_.fillRect(QRect(int(shown.left), int(shown.top), int(shown.right - shown.left),
                                int(shown.bottom - shown.top)),
                          colour_of(colour));
}

void qt_painter_canvas::shape(const t_rounded_box& box)
{
    if (box.empty())
        return;
    const t_surface s = surface();
    const auto [outer, inner] = s.grid.outline(box, pen_width_);
    on_device(s,
              [&]
              {
                  fill_outlined_box(
                      outer, inner, brush_style_ == t_brush_style::solid, s.device_area,
                      [&](const t_pixel_box& run, t_fill_part part) {
                          fill(run, part == t_fill_part::outline ? pen_colour_ : brush_colour_, s);
                      });
              });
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

void qt_painter_canvas::segment(const t_surface& s, t_point from, t_point to)
{
    s.grid.line(from, to, pen_width_, s.device_area,
                [&](const t_pixel_box& run) { fill(run, pen_colour_, s); });
}

void qt_painter_canvas::line_to(int x, int y)
{
    const t_surface s = surface();
    on_device(s, [&] { segment(s, pen_pos_, {x, y}); });
    pen_pos_ = {x, y};
}

void qt_painter_canvas::polyline(const std::vector<t_point>& points)
{
    const t_surface s = surface();
    on_device(s,
              [&]
              {
                  for (std::size_t i = 1; i < points.size(); ++i)
                      segment(s, points[i - 1], points[i]);
              });
}

void qt_painter_canvas::polygon(const std::vector<t_point>& points)
{
    if (points.size() < 2)
        return;
    const t_surface s = surface();
    const bool solid = brush_style_ == t_brush_style::solid;
    if (!s.grid.identity())
    {
        // Laid down in canvas pixels, each covering the device pixels under it, so that
        // sides that touch in canvas pixels touch on the device as well.
        on_device(s,
                  [&]
                  {
                      fill_outlined_polygon(
                          points, pen_width_, solid, s.area,
                          [&](const t_pixel_box& run, t_fill_part part) {
                              fill(s.grid.area(run),
                                   part == t_fill_part::outline ? pen_colour_ : brush_colour_, s);
                          });
                  });
        return;
    }
    QPen pen(colour_of(pen_colour_), pen_width_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(pen_width_ == 1);
    painter_.setPen(pen);
    painter_.setBrush(solid ? QBrush(colour_of(brush_colour_)) : QBrush(Qt::NoBrush));
    // Far-away corners are cut off well outside the visible area, where the painter's
    // fixed-point arithmetic is still exact; edges inside keep their slopes.
    constexpr t_px margin = 4096;
    if (!reaches_beyond(points, s.area, margin))
    {
        QPolygon shape;
        for (t_point p : points)
            shape << QPoint(p.x, p.y);
        painter_.drawPolygon(shape, Qt::OddEvenFill);
        return;
    }
    QPolygonF shape;
    for (t_real_point p : clip_polygon(points, s.area, margin))
        shape << QPointF(p.x, p.y);
    if (shape.size() >= 2)
        painter_.drawPolygon(shape, Qt::OddEvenFill);
}

void qt_painter_canvas::set_pixel(int x, int y, t_colour colour)
{
    const t_surface s = surface();
    on_device(s, [&] { fill(s.grid.pixel(x, y), colour, s); });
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
    const QFont& wanted = font.font_for(s);
    if (painter_font_ != &wanted)
    {
        painter_.setFont(wanted);
        painter_font_ = &wanted;
    }
    painter_.setLayoutDirection(qt_font_cache::direction(s));
    painter_.drawText(QPoint(x, y + font.ascent), s);
}

void qt_painter_canvas::text_out(int x, int y, const std::string& text)
{
    const t_surface s = surface();
    const QString q = QString::fromStdString(text);
    if (brush_style_ == t_brush_style::solid && !text.empty())
    {
        auto& font = font_entry();
        const t_pixel_box cell{x, y, t_px(x) + font.width(q), t_px(y) + font.height};
        on_device(s, [&] { fill(s.grid.area(cell), brush_colour_, s); });
    }
    draw_text(x, y, q, s.area);
}

void qt_painter_canvas::text_rect(const t_rect& clip, int x, int y, const std::string& text)
{
    const t_surface surface = this->surface();
    const t_pixel_box limit =
        t_pixel_box{clip.left, clip.top, clip.right, clip.bottom}.intersected(surface.area);
    if (limit.empty())
        return;
    auto& font = font_entry();
    // Only the characters that begin before the right edge can show; the rest are not laid
    // out at all, which matters for long messages in narrow blocks. Shaped text is laid out
    // whole: a letter's shape, and the order of right-to-left text, depend on what follows.
    const t_px overhang = font.height / 2;
    const QString whole = QString::fromStdString(text);
    const bool shaped = qt_font_cache::needs_shaping(whole);
    qint64 width = shaped ? font.width(whole) : 0;
    const QString s =
        shaped ? whole : font.visible_prefix(whole, limit.right - x + overhang, width);
    const t_pixel_grid& grid = surface.grid;
    const t_pixel_box device_limit = grid.area(limit);
    if (brush_style_ == t_brush_style::solid)
    {
        // A filled line is the same picture from paint to paint: copy it whole.
        const qt_text_line_cache::t_key key{key_,
                                            s,
                                            colour_of(font_colour_).rgb(),
                                            colour_of(brush_colour_).rgb(),
                                            grid.scale,
                                            grid.exact_x(x) - double(device_limit.left),
                                            grid.exact_y(y) - double(device_limit.top),
                                            int(device_limit.right - device_limit.left),
                                            int(device_limit.bottom - device_limit.top)};
        const QImage& line = qt_text_line_cache::line(key, font.font_for(s), font.ascent);
        on_device(
            surface, [&]
            { painter_.drawImage(QPoint(int(device_limit.left), int(device_limit.top)), line); });
        return;
    }
    if (x >= limit.left && t_px(x) + width + overhang <= limit.right && y >= limit.top &&
        t_px(y) + font.height <= limit.bottom)
    {
        draw_text(x, y, s, limit); // wholly inside: no clipping needed
        return;
    }
    // Clipped at the device pixels that the line's fill would cover.
    const QRect clip_rect(int(device_limit.left), int(device_limit.top),
                          int(device_limit.right - device_limit.left),
                          int(device_limit.bottom - device_limit.top));
    if (!painter_.hasClipping())
    {
        // The common case, without the cost of saving the whole painter state.
        on_device(surface, [&] { painter_.setClipRect(clip_rect); });
        draw_text(x, y, s, limit);
        painter_.setClipping(false);
        return;
    }
    painter_.save();
    on_device(surface, [&] { painter_.setClipRect(clip_rect, Qt::IntersectClip); });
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
    const t_pixel_box area = surface().area;
    if (t_px(x) + qt->width() <= area.left || x >= area.right ||
        t_px(y) + qt->height() <= area.top || y >= area.bottom)
        return;
    painter_.drawImage(QPoint(x, y), qt->image());
}

bool qt_painter_canvas::reads_right_to_left(const std::string& text)
{
    // Most messages are plain ASCII: no right-to-left letter, and no conversion at every paint.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        return false;
    return QString::fromStdString(text).isRightToLeft();
}
