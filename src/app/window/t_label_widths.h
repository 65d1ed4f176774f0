// The widths the status panel's labels need so that no text they can show is ever cut: the
// year (four digits), the locale's short month names, its short weekday names each followed
// by a blank and a day number from 1 to 31, and every hour and quarter-hour caption in the
// locale's time form. The texts are formed as the centre block tracking forms them.
#pragma once

#include "platform/t_locale_info.h"

class QFontMetrics;
class QString;

struct t_label_widths
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
};

// The widths, in pixels, of the widest text each label can show in the font the metrics
// describe. They are the text alone: a label's contents margins, margin and indent come on
// top. Measure with the labels' own font (QLabel::fontMetrics()). A width covers the text's
// advance and any ink past either end (a J's tail before the first letter, an italic's
// overhang after the last); a left-aligned label shows such a left tail only when it has a
// pixel of margin or indent, a centred one always.
t_label_widths status_label_widths(const QFontMetrics& metrics, const t_locale_info& locale);

// The pixels one line of text needs so that none of it is cut: its advance, widened where a
// glyph's ink reaches past either end, rounded up.
int text_width(const QFontMetrics& metrics, const QString& text);
