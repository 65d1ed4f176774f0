// Fonts and text widths kept across paints. Every paint sets the same few fonts again and
// measures the same titles again; resolving a font and shaping a text each time is most of
// the cost of text on the canvas, so both are looked up here instead. Text that needs no
// shaping (Latin, Greek and Cyrillic letters without combining marks) is laid out without the
// shaping engine, which makes it far cheaper; every other text is shaped as the edit line
// shapes it: joined Arabic letters, marks placed on their letters, right-to-left order.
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
        // The paint device's resolution. Its pixel ratio does not matter: widths and layouts
        // are in the canvas's pixels, and the painter puts the glyphs on the device.
        int dpi = 0;
        friend bool operator==(const t_key&, const t_key&) = default;
    };

    // One font of the cache: `font` lays text out without the shaping engine, `shaped`, the
    // same font otherwise, with it.
    struct t_entry
    {
        t_entry(const QFont& font, QPaintDevice* device);
        // The font to draw text in: shaped when the text needs it.
        const QFont& font_for(const QString& text) const
        {
            return needs_shaping(text) ? shaped : font;
        }
        int width(const QString& text);
        // The advance of one character (a surrogate pair counts as one), as text that needs
        // no shaping is laid out.
        int char_width(const QString& text, qsizetype at, qsizetype length);
        // The leading characters of text that needs no shaping that begin less than budget
        // pixels from its start, with the marks that belong to the last of them; width is
        // their advance, or budget when the text is cut.
        QString visible_prefix(const QString& text, qint64 budget, qint64& width);
        // The glyphs of text laid out once in this font, positioned from the baseline origin.
        const QList<QGlyphRun>& glyphs(const QString& text, QPaintDevice* device);

        QFont font;
        QFont shaped;
        QFontMetrics metrics;
        QFontMetrics shaped_metrics;
        int height;
        int ascent;
        QHash<QString, int> widths;
        std::array<int, 256> latin1_widths; // -1 until measured
        QHash<QString, QList<QGlyphRun>> layouts;
    };

    // Whether text needs the shaping engine to show as it should: anything but letters of
    // the Latin, Greek and Cyrillic scripts and the common signs, such as combining marks,
    // right-to-left and complex scripts, joiners and direction marks.
    static bool needs_shaping(const QString& text);
    // The paragraph direction that the edit line gives text: that of its first letter.
    static Qt::LayoutDirection direction(const QString& text)
    {
        return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }

    // The entry for key; font is the font that key describes (with shaping turned off),
    // resolved only when the key is new to the cache.
    static std::shared_ptr<t_entry> entry(const t_key& key, const QFont& font,
                                          QPaintDevice* device);

private:
    // Bounds that keep the cache small however many different fonts and texts pass by.
    static constexpr qsizetype max_fonts = 64;
    static constexpr qsizetype max_widths = 4096;
};

size_t qHash(const qt_font_cache::t_key& key, size_t seed = 0);
