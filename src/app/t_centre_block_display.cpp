// The status labels and the edit line after a paint: see the header.
#include "app/t_centre_block_display.h"

#include "render/paint_driver.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
// Copies a paint's result into the four labels and the edit line, comparing the block's key and
// stored message with those last shown to decide whether the line's text is replaced.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

t_centre_block_display::t_centre_block_display(QLabel& year, QLabel& month, QLabel& day,
                                               QLabel& hour, QLineEdit& edit)
    : year(year), month(month), day(day), hour(hour), edit(edit)
{
}

void t_centre_block_display::show(const t_paint_result& result)
{
    year.setText(qs(result.status.year));
    month.setText(qs(result.status.month));
    day.setText(qs(result.status.day));
    hour.setText(qs(result.status.hour));
    const t_mess_key& key = result.status.edit_key;
    const std::string& mess = result.status.edit;
    if (!text_source || !(text_source->key == key) || text_source->mess != mess)
    {
        edit.setText(qs(mess));
        // Recorded with the text, so a repaint with the same key and message leaves the user's
        // typing alone.
        text_source = t_text_source{key, mess};
    }
    edit.setVisible(result.edit_visible);
    // isVisible() is also false while a parent is hidden, and then no focus is requested.
    if (edit.isVisible())
        edit.setFocus();
}
