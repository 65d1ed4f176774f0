// What the find panel's dock works on in the window, handed in by the window: where it docks,
// the item that opens it, the two widgets that take the focus back when it closes, how a
// chosen row's block comes under the crosshair, and how a screen reader hears where it went.
#pragma once

#include "messages/t_mess_key.h"

#include <functional>

class QAction;
class QLineEdit;
class QMainWindow;
class QWidget;

struct t_find_host
{
    QMainWindow& window;  // the dock is docked below its central widget
    QAction& find_item;   // opens the panel
    QWidget& calendar;    // repainted when the counts change; takes the focus back
    QLineEdit& edit_line; // takes the focus back while it shows
    // Brings the block of key at level under the crosshair and repaints; false when the
    // calendar did not move (no such block shown, or it is already there).
    std::function<bool(const t_mess_key& key, unsigned level)> show_block;
    // The calendar's next paint is announced to a screen reader, also when it did not move.
    std::function<void()> announce_calendar;
};
