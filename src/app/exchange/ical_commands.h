// The File menu's iCalendar commands of the main window. "Export to iCalendar..." writes the
// store, as the calendar shows it, to a file the user names; "Import iCalendar..." adds the
// events of a file the user picks as messages, each exactly as an entry adds one, and says
// what it added and what it skipped.
#pragma once

#include "app/exchange/t_exchange_host.h"
#include "platform/t_clock.h"
#include "platform/t_dialogs.h"
#include "platform/t_locale_info.h"

#include <cstddef>

// Asks for a file name and writes the store there as iCalendar, with the local time zone and
// the clock's present moment. A file that cannot be written is told in an error box and left
// as it was; nothing else is written. Does nothing while the data file is still being read.
void export_messages(const t_exchange_host& host, t_dialogs& dialogs, const t_clock& clock);

// Asks for an iCalendar file and adds its events to host's store for the years the calendar
// shows (this year and the three after it): each one added, told to the data file and logged
// as an entry is, then a repaint and a summary box of what was added and what was skipped
// and why. A file that cannot be read, or is not iCalendar, is told in an error box and
// changes nothing. Gives the number of messages added.
std::size_t import_messages(const t_exchange_host& host, t_dialogs& dialogs, const t_clock& clock,
                            const t_locale_info& locale);
