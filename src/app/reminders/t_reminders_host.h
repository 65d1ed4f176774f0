// What the reminders work on in the window, handed in by the window: the window they bring to
// the front, the Options item that switches them, the calendar they repaint, the store they
// read, the hint line that shows a reminder no notification service took, and how a block
// comes under the crosshair.
#pragma once

#include "messages/t_mess_key.h"

#include <functional>

class QAction;
class QWidget;
class t_mess_list;
class t_reminder_line;

struct t_reminders_host
{
    QWidget& window;
    QAction& switch_item; // checked while the reminders are on
    QWidget& calendar;
    bool& switched_on; // the setting the switch keeps
    // The store; null until the data file has been read.
    std::function<const t_mess_list*()> store;
    t_reminder_line& fallback_line;
    // Brings the block of key at level under the crosshair and repaints.
    std::function<bool(const t_mess_key& key, unsigned level)> show_block;
    bool time_24_hour;
};
