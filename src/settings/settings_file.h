// Reading and writing the settings file "horavex.ini": window placement, appearance options,
// the hints switch, the expiry period, the last zoom position and, after those, our own
// entries (section "Extras": the reminders switch), and last the window's own sections.
#pragma once

#include "settings/t_settings.h"
#include "settings/t_settings_window.h"
#include "settings/t_top_block_numbers.h"

#include <string>

// Applies every entry (defaults where missing) and gives back the Top Block numbers. Sets
// settings.chosen_colours to the colours the file holds.
t_top_block_numbers load_settings(const std::string& settings_file_name,
                                  const std::string& program_dir, t_settings& settings,
                                  t_settings_window& window);

// The expiry period alone, as load_settings reads it (default 7, kept within 0 to 60); for
// readers of the data file that do not open the window. Reads the file and writes nothing.
std::int32_t read_expiry_days(const std::string& settings_file_name);

// The [Sync] section alone, as load_settings reads it, into settings; for the command line's
// sync, which opens no window. Reads the file and writes nothing.
void read_sync_settings(const std::string& settings_file_name, t_settings& settings);

// Writes every entry, of the five colours only those the user chose (chosen_colours), so that
// the others follow the desktop's colour set at the next start; throws std::runtime_error("Unable
// to write to <path>") on failure, leaving the old file whole.
void save_settings(const std::string& settings_file_name, const t_settings& settings,
                   const t_settings_window& window, const t_top_block_numbers& top);
