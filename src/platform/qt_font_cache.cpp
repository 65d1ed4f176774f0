// Font and text-width cache: see the header.
#include "platform/qt_font_cache.h"

#include <QHashFunctions>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>

// Keeps fonts, and for each font the widths and glyph layouts already worked out, so that repeated
// paints only look them up. The static entry function finds or makes the t_entry for a key, and
// that entry fills its own tables as texts are first asked for. Both measuring and layout let
// needs_shaping choose between the plain and the shaped font, so a text's width comes from the
// font it is laid out in. A table that reaches its bound is emptied whole. The hash covers the
// same four fields that equality compares.
size_t qHash(const qt_font_cache::t_key& key, size_t seed)
{
    return qHashMulti(seed, key.family, key.points, key.style, key.dpi);
}

namespace
{
QFont with_shaping(QFont font)
{
    // Clears this one flag only, so the other strategies set on the font, such as no antialiasing,
    // stay.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    return font;
}
} // namespace

bool qt_font_cache::needs_shaping(const QString& text)
{
    // Latin with its supplements and extensions lies below U+0300: most text is passed over
    // here at a glance.
    const QChar* const end = text.constData() + text.size();
    const QChar* at =
        std::find_if(text.constData(), end, [](QChar c) { return c.unicode() >= 0x300; });
    for (; at != end; ++at)
    {
        const QChar c = *at;
        if (c.unicode() < 0x300)
            continue;
        // Each half of a surrogate pair is looked at alone and says nothing of its script, so
        // characters beyond U+FFFF are always shaped.
        if (c.isSurrogate() || c.isMark())
            return true;
        switch (c.script())
        {
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Common:
            break;
        default: // combining marks and joiners (inherited), right-to-left and complex scripts
            return true;
        }
        // The script alone does not settle it: the right-to-left mark U+200F has the common script
        // and is caught only by its direction.
        switch (c.direction())
        {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
        case QChar::DirB:
        case QChar::DirS:
            break;
        default: // right-to-left marks, embeddings and isolates, invisible format characters
            return true;
        }
    }
    return false;
}

// Members are initialised in the order of their declaration: shaped must stay before
// shaped_metrics, and metrics before height and ascent, which read it.
qt_font_cache::t_entry::t_entry(const QFont& font, QPaintDevice* device)
    : font(font), shaped(with_shaping(font)), metrics(font, device), shaped_metrics(shaped, device),
      height(metrics.height()), ascent(metrics.ascent())
{
    latin1_widths.fill(-1);
}

int qt_font_cache::t_entry::width(const QString& text)
{
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return *found;
    if (widths.size() >= max_widths)
        widths.clear();
    const int w = needs_shaping(text) ? shaped_metrics.horizontalAdvance(text)
                                      : metrics.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

int qt_font_cache::t_entry::char_width(const QString& text, qsizetype at, qsizetype length)
{
    const char16_t c = text[at].unicode();
    // The array covers U+0000 to U+00FF; a measured width of 0 counts as known, since only
    // negative values are measured again.
    if (length == 1 && c < latin1_widths.size())
    {
        int& w = latin1_widths[c];
        if (w < 0)
            w = metrics.horizontalAdvance(text[at]);
        return w;
    }
    return width(text.mid(at, length));
}

// Takes characters while the width so far is below budget, so the last one may run past it: at 10
// pixels each and a budget of 25, three are taken and width becomes 30.
QString qt_font_cache::t_entry::visible_prefix(const QString& text, qint64 budget, qint64& width)
{
    width = 0;
    qsizetype i = 0;
    while (i < text.size() && width < budget)
    {
        // A high surrogate at the very end of the text has no partner and counts as one unit.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        width += char_width(text, i, n);
        i += n;
    }
    while (i < text.size() && (text[i].isMark() || text[i].isLowSurrogate()))
        ++i;
    if (i < text.size())
        width = std::max(width, budget); // cut: it reaches the edge
    return i == text.size() ? text : text.left(i);
}

// The reference points into layouts, and a later call that inserts or clears can invalidate it, so
// it is to be used before the next one.
const QList<QGlyphRun>& qt_font_cache::t_entry::glyphs(const QString& text, QPaintDevice* device)
{
    const auto found = layouts.constFind(text);
    if (found != layouts.constEnd())
        return *found;
    if (layouts.size() >= max_widths)
        layouts.clear();
    QTextLayout layout(text, font_for(text), device);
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
        // positions() returned a copy, so the shifted points have to be stored back in the run.
        run.setPositions(positions);
    }
    return *layouts.insert(text, runs);
}

// On a hit, font and device are ignored. Emptying the table drops only the cache's own share of
// each entry: a canvas still holding one keeps it alive.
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
