// Reading and writing the settings file "horavex.ini": window placement, appearance options,
// the hints switch, the expiry period and the last zoom position.
#pragma once

#include "settings/t_settings.h"
#include "settings/t_settings_window.h"
#include "settings/t_top_block_numbers.h"

#include <string>

// Applies every entry (defaults where missing) and gives back the Top Block numbers.
t_top_block_numbers load_settings(const std::string& settings_file_name,
                                  const std::string& program_dir, t_settings& settings,
                                  t_settings_window& window);

// Writes every entry; throws std::runtime_error("Unable to write to <path>") on failure,
// leaving the old file whole.
void save_settings(const std::string& settings_file_name, const t_settings& settings,
                   const t_settings_window& window, const t_top_block_numbers& top);
