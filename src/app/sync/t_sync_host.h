// What the sync works on in the window, handed in by the window: its store and how a change
// of it reaches the data file and the other panels, the log, the settings it keeps the
// account in, and where it tells the user how the sync went.
#pragma once

#include "platform/t_clock.h"
#include "platform/t_locale_info.h"

#include <functional>
#include <string>

class QWidget;
class t_mess_list;
struct t_list_itm;
struct t_mess_key;
struct t_settings;

struct t_sync_host
{
    QWidget& window;
    t_settings& settings;
    // The store; null until the data file has been read.
    std::function<t_mess_list*()> store;
    // Before the store changes (the find panel stops reading it), then for each record added
    // and each key removed (the data file follows), then once after all of them.
    std::function<void()> store_changing;
    std::function<void(const t_list_itm& item)> added;
    std::function<void(const t_mess_key& key)> removed;
    std::function<void()> changed;
    // Writes every change to the data file now; empty, or why not.
    std::function<std::string()> save_now;
    // A line for the user on the hint line, and a text to tell once in a box.
    std::function<void(const std::string& text)> status;
    std::function<void(const std::string& text)> tell;
    std::string log_file_name;
    std::string data_file_name;
    const t_clock& clock;
    t_locale_info locale;
};
