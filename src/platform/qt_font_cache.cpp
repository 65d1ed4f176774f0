// Font and text-width cache: see the header.
#include "platform/qt_font_cache.h"

#include <QHashFunctions>
#include <QPaintDevice>
#include <QTextLayout>

size_t qHash(const qt_font_cache::t_key& key, size_t seed)
{
    return qHashMulti(seed, key.family, key.points, key.style, key.dpi);
}

int qt_font_cache::t_entry::width(const QString& text)
{
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return *found;
    if (widths.size() >= max_widths)
        widths.clear();
    const int w = metrics.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

int qt_font_cache::t_entry::char_width(const QString& text, qsizetype at, qsizetype length)
{
    const char16_t c = text[at].unicode();
    if (length == 1 && c < latin1_widths.size())
    {
        int& w = latin1_widths[c];
        if (w < 0)
            w = metrics.horizontalAdvance(text[at]);
        return w;
    }
    return width(text.mid(at, length));
}

const QList<QGlyphRun>& qt_font_cache::t_entry::glyphs(const QString& text, QPaintDevice* device)
{
    const auto found = layouts.constFind(text);
    if (found != layouts.constEnd())
        return *found;
    if (layouts.size() >= max_widths)
        layouts.clear();
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
    // Positions relative to the baseline origin of the text.
    const QPointF origin(0, line.isValid() ? line.ascent() : 0);
    for (auto& run : runs)
    {
        QList<QPointF> positions = run.positions();
        for (auto& p : positions)
            p -= origin;
        run.setPositions(positions);
    }
    return *layouts.insert(text, runs);
}

std::shared_ptr<qt_font_cache::t_entry> qt_font_cache::entry(const t_key& key, const QFont& font,
                                                             QPaintDevice* device)
{
    static QHash<t_key, std::shared_ptr<t_entry>> entries;
    const auto found = entries.constFind(key);
    if (found != entries.constEnd())
        return *found;
    if (entries.size() >= max_fonts)
        entries.clear();
    auto made = std::make_shared<t_entry>(font, device);
    entries.insert(key, made);
    return made;
}
