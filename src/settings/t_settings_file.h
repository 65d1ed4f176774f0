// Reading and writing the settings file "horavex.ini": window placement, appearance options,
// the hints switch, the expiry period and the last zoom position.
#pragma once

#include "settings/t_settings.h"
#include "settings/t_top_block_numbers.h"

#include <string>

struct t_window_bounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the settings file reads from and applies to the main window.
class t_settings_window
{
public:
    virtual ~t_settings_window() = default;
    virtual int window_state() const = 0; // 0 normal, 1 minimised, 2 maximised
    virtual void set_window_state(int state) = 0;
    virtual void set_left(int left) = 0;
    virtual void set_top(int top) = 0;
    virtual void set_width(int width) = 0;
    virtual void set_height(int height) = 0;
    virtual t_window_bounds bounds() const = 0;
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    virtual int paint_box_width() const = 0;
    virtual int paint_box_height() const = 0;
    virtual bool hints_checked() const = 0;
    virtual void set_hints_checked(bool checked) = 0;
};

// Applies every entry (defaults where missing) and gives back the Top Block numbers.
t_top_block_numbers load_settings(const std::string& settings_file_name,
                                  const std::string& program_dir, t_settings& settings,
                                  t_settings_window& window);

// Writes every entry; throws std::runtime_error("Unable to write to <path>") on failure,
// leaving the old file whole.
void save_settings(const std::string& settings_file_name, const t_settings& settings,
                   const t_settings_window& window, const t_top_block_numbers& top);
