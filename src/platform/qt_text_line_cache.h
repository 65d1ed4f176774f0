// Message lines kept as pictures across paints. A message line is a filled rectangle with one
// clipped line of text in it; every paint draws the same lines again, and laying down the
// glyphs costs far more than copying a finished picture of the line. Lines are looked up by
// everything that decides their pixels. A picture is made in device pixels at the device
// pixel ratio of the paint device it is for, so that copied one to one onto the device it is
// what the painter itself would have drawn there.
#pragma once

#include "platform/qt_font_cache.h"

#include <QHash>
#include <QImage>
#include <QRgb>
#include <QString>

class qt_text_line_cache
{
public:
    struct t_key
    {
        qt_font_cache::t_key font;
        QString text;
        QRgb text_colour = 0;
        QRgb fill_colour = 0;
        double scale = 1;  // device pixels per pixel of the canvas
        double text_x = 0; // the text's origin inside the line, in device pixels
        double text_y = 0;
        int width = 0; // in device pixels
        int height = 0;
        friend bool operator==(const t_key&, const t_key&) = default;
    };

    // The picture of the line for key, in device pixels, drawn when the cache does not hold it
    // yet: the text in font (which key describes, ascent its ascent) as the painter draws it
    // on a device of the key's scale and of the resolution of the key's font.
    static const QImage& line(const t_key& key, const QFont& font, int ascent);

private:
    // All pictures together stay below this many bytes.
    static constexpr qsizetype max_bytes = 32 * 1024 * 1024;
};

size_t qHash(const qt_text_line_cache::t_key& key, size_t seed = 0);
