// The status labels and the edit line after a paint: see the header.
#include "app/t_centre_block_display.h"

#include "render/t_paint_driver.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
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
    edit.setText(qs(result.status.edit));
    edit.setVisible(result.edit_visible);
    if (edit.isVisible())
        edit.setFocus();
}
