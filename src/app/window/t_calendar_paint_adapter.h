// One paint of the calendar, from the paint box's paint event to the button panel: the paint
// driver's context made of the window's state, a picture loader for the background file, and
// the result handed to the centre block display. A background file that cannot be read as a
// picture is reported once per file, through report, which must not open a dialog at once.
#pragma once

#include "navigation/t_centre_components.h"
#include "platform/t_clock.h"
#include "platform/t_locale_info.h"
#include "render/paint_driver.h"
#include "render/t_reminder_line.h"
#include "settings/t_settings.h"

#include <functional>
#include <set>
#include <string>

class QWidget;
class t_block_mover;
class t_canvas;
class t_centre_block_display;
class t_hinter;
class t_mess_list;

class t_calendar_paint_adapter
{
public:
    // What every paint reads or fills, owned by the window and outliving the adapter.
    struct t_sources
    {
        const t_settings& settings;
        const t_locale_info& locale;
        const t_clock& clock;
        t_centre_components& centre;
        const QWidget& paint_box;
        const QWidget& panel; // the calendar panel: the paint box and its bevel
    };

    t_calendar_paint_adapter(const t_sources& sources, t_centre_block_display& display,
                             std::function<void(const std::string&)> report);

    // Paints the calendar on canvas; hinter is null while hints are off, zoom_timer_enabled while a
    // zoom press is held. Gives what the paint found, once the button panel shows it.
    t_paint_result paint(t_canvas& canvas, const t_mess_list& mess_list, t_block_mover& mover,
                         bool zoom_timer_enabled, t_hinter* hinter);

    // What the hint line shows in place of the hint: the reminders no notification took.
    t_reminder_line& reminder_line() { return reminder_line_; }

private:
    t_sources sources_;
    t_centre_block_display& display_;
    std::function<void(const std::string&)> report;
    std::set<std::string> reported_backgrounds_;
    t_reminder_line reminder_line_;
};
