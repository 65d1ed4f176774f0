// One paint of the calendar: see the header.
#include "app/window/t_calendar_paint_adapter.h"

#include "app/window/t_centre_block_display.h"
#include "platform/qt_picture_loader.h"
#include "render/paint_driver.h"

#include <QCoreApplication>
#include <QWidget>

// Gathers the window's state into one context per paint, runs the paint driver on it and passes
// the result on to the centre block display. What lasts from one paint to the next is the reminder
// line and the set of background files already reported.
t_calendar_paint_adapter::t_calendar_paint_adapter(const t_sources& sources,
                                                   t_centre_block_display& display,
                                                   std::function<void(const std::string&)> report)
    : sources_(sources), display_(display), report(std::move(report))
{
}

t_paint_result t_calendar_paint_adapter::paint(t_canvas& canvas, const t_mess_list& mess_list,
                                               t_block_mover& mover, bool zoom_timer_enabled,
                                               t_hinter* hinter)
{
    qt_picture_loader pictures;
    const t_settings& settings = sources_.settings;
    t_paint_context context{canvas,
                            pictures,
                            sources_.paint_box.width(),
                            sources_.paint_box.height(),
                            sources_.panel.width(),
                            sources_.panel.height(),
                            settings,
                            sources_.locale,
                            sources_.clock,
                            mess_list,
                            mover,
                            sources_.centre,
                            zoom_timer_enabled,
                            hinter,
                            &reminder_line_};
    // The context holds references and lives for this call only; the display is updated after the
    // paint because it shows what the paint found.
    const t_paint_result result = paint_calendar(context);
    display_.show(result);
    // insert().second is true only for a name not yet in the set, so repeated paints with the same
    // unreadable file report once, and a second unreadable file reports again. Names are added
    // only on failure and never removed, so a file that fails, recovers and fails again stays
    // silent.
    if (result.background_unreadable &&
        reported_backgrounds_.insert(settings.background_bitmap_file).second)
        report(QCoreApplication::translate("t_calendar_paint_adapter",
                                           "The background picture %1 could not be read; the "
                                           "background colour is used instead.")
                   .arg(QString::fromStdString(settings.background_bitmap_file))
                   .toStdString());
    return result;
}
