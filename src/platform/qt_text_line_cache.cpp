// Message-line picture cache: see the header.
#include "platform/qt_text_line_cache.h"

#include <QHashFunctions>
#include <QPainter>

// Keeps finished line pictures in one table shared by all callers: line looks the key up, and on a
// miss paints the picture and stores it. The hash takes in the fields that equality compares. The
// returned reference points into the table, so use or copy it before the next call, which may
// insert or clear.
size_t qHash(const qt_text_line_cache::t_key& key, size_t seed)
{
    return qHashMulti(seed, key.font, key.text, key.text_colour, key.fill_colour, key.scale,
                      key.text_x, key.text_y, key.width, key.height);
}

const QImage& qt_text_line_cache::line(const t_key& key, const QFont& font, int ascent)
{
    static QHash<t_key, QImage> lines;
    static qsizetype bytes = 0;
    const auto found = lines.constFind(key);
    if (found != lines.constEnd())
        return *found;
    QImage image(key.width, key.height, QImage::Format_RGB32);
    image.fill(key.fill_colour);
    if (key.font.dpi > 0)
    {
        // An inch is 0.0254 m, so 96 dpi gives 3780 dots per metre.
        const int dots_per_metre = qRound(key.font.dpi / 0.0254);
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
    }
    image.setDevicePixelRatio(key.scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor(key.text_colour));
        painter.setLayoutDirection(qt_font_cache::direction(key.text));
        // The painter works in canvas pixels here: at scale 2 a text_x of 6 becomes 3, while
        // ascent is added undivided.
        painter.drawText(QPointF(key.text_x / key.scale, key.text_y / key.scale + ascent),
                         key.text);
    }
    image.setDevicePixelRatio(1); // copied one to one
    if (bytes + image.sizeInBytes() > max_bytes)
    {
        lines.clear();
        bytes = 0;
    }
    bytes += image.sizeInBytes();
    return *lines.insert(key, image);
}
