// What the settings file reads from and applies to the main window: its placement and state,
// the screen and paint box sizes, and the hints switch.
#pragma once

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
