// Fonts and text widths kept across paints. Every paint sets the same few fonts again and
// measures the same titles again; resolving a font and shaping a text each time is most of
// the cost of text on the canvas, so both are looked up here instead.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QPaintDevice;

class qt_font_cache
{
public:
    // What tells one canvas font from another.
    struct t_key
    {
        QString family;
        int points = 0;
        std::uint8_t style = 0;
        int dpi = 0;
        friend bool operator==(const t_key&, const t_key&) = default;
    };

    struct t_entry
    {
        t_entry(const QFont& font, QPaintDevice* device)
            : font(font), metrics(font, device), height(metrics.height()), ascent(metrics.ascent())
        {
            latin1_widths.fill(-1);
        }
        int width(const QString& text);
        // The advance of one character (a surrogate pair counts as one), as text is laid
        // out without shaping.
        int char_width(const QString& text, qsizetype at, qsizetype length);
        // The glyphs of text laid out once in this font, positioned from the baseline origin.
        const QList<QGlyphRun>& glyphs(const QString& text, QPaintDevice* device);

        QFont font;
        QFontMetrics metrics;
        int height;
        int ascent;
        QHash<QString, int> widths;
        std::array<int, 256> latin1_widths; // -1 until measured
        QHash<QString, QList<QGlyphRun>> layouts;
    };

    // The entry for key; font is the font that key describes, resolved only when the key is
    // new to the cache.
    static std::shared_ptr<t_entry> entry(const t_key& key, const QFont& font,
                                          QPaintDevice* device);

private:
    // Bounds that keep the cache small however many different fonts and texts pass by.
    static constexpr qsizetype max_fonts = 64;
    static constexpr qsizetype max_widths = 4096;
};

size_t qHash(const qt_font_cache::t_key& key, size_t seed = 0);
