// Message lines kept as pictures across paints. A message line is a filled rectangle with one
// clipped line of text in it; every paint draws the same lines again, and laying down the
// glyphs costs far more than copying a finished picture of the line. Lines are looked up by
// everything that decides their pixels.
#pragma once

#include "platform/qt_font_cache.h"

#include <QHash>
#include <QImage>
#include <QRgb>
#include <QString>

#include <functional>

class qt_text_line_cache
{
public:
    struct t_key
    {
        qt_font_cache::t_key font;
        QString text;
        QRgb text_colour = 0;
        QRgb fill_colour = 0;
        int text_x = 0; // the text's origin inside the line
        int text_y = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const t_key&, const t_key&) = default;
    };

    // The picture of the line for key, made by draw (given a painter on a picture of the
    // line's size, filled with the fill colour) when the cache does not hold it yet.
    static const QImage& line(const t_key& key, const std::function<void(QPainter&)>& draw);

private:
    // All pictures together stay below this many bytes.
    static constexpr qsizetype max_bytes = 32 * 1024 * 1024;
};

size_t qHash(const qt_text_line_cache::t_key& key, size_t seed = 0);
