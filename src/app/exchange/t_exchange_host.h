// What the iCalendar commands work on in the window, handed in by the window: its store, what
// must happen before the store changes, how an added message reaches the data file, the log the
// additions are written to, what the window does once the store changed, and the window itself
// as the parent of the import's progress dialog.
#pragma once

#include <functional>
#include <string>

class QWidget;
class t_mess_list;
struct t_list_itm;

struct t_exchange_host
{
    // The store; null while the data file is still being read (nothing is exported or
    // imported then).
    std::function<t_mess_list*()> store;
    // Called before the import changes the store, as before an entry: no other thread (the
    // find panel's rebuild) reads it from then on.
    std::function<void()> store_changing;
    // Tells the data file of a record just added to the store, as an entry does.
    std::function<void(const t_list_itm& item)> added;
    // The log that every added message is written to, as an entry is.
    std::string log_file_name;
    // After messages were added and logged: the window shows them.
    std::function<void()> changed;
    QWidget* window = nullptr;
};
