// The status labels and the edit line after a paint: see the header.
#include "app/window/t_centre_block_display.h"

#include "render/paint_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace
{
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

t_centre_block_display::t_centre_block_display(QLabel& year, QLabel& month, QLabel& day,
                                               QLabel& hour, QLineEdit& edit)
    : year_(year), month_(month), day_(day), hour_(hour), edit_(edit)
{
}

void t_centre_block_display::show(const t_paint_result& result)
{
    year_.setText(qs(result.status.year));
    month_.setText(qs(result.status.month));
    day_.setText(qs(result.status.day));
    hour_.setText(qs(result.status.hour));
    const t_mess_key& key = result.status.edit_key;
    const std::string& mess = result.status.edit;
    if (!text_source_ || !(text_source_->key == key) || text_source_->mess != mess)
    {
        edit_.setText(qs(mess));
        text_source_ = t_text_source{key, mess};
    }
    // Asked before the edit line hides, which passes a focus it had on down the window.
    const bool held_elsewhere = held_elsewhere_ && held_elsewhere_();
    edit_.setVisible(result.edit_visible);
    if (held_elsewhere)
        return;
    if (edit_.isVisible())
        edit_.setFocus();
    else if (calendar_)
        calendar_->setFocus();
}
