// What the settings file reads from and applies to the main window: its placement and state,
// the screen and paint box sizes, and the hints switch.
#pragma once

class t_profile_file;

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
    // Sections of the window's own after all the others (the edit line's drafts): read once
    // the rest has been read, and written after the rest, into the same file.
    virtual void read_own_sections(const t_profile_file&) {}
    virtual void write_own_sections(t_profile_file&) const {}
};
