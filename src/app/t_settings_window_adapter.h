// The main window as the settings file sees it: its placement and state, the screen's size,
// the calendar paint box's size and the hints switch, read at close and applied at start-up.
#pragma once

#include "settings/settings_file.h"

class QAction;
class QWidget;

class t_settings_window_adapter : public t_settings_window
{
public:
    // hint_item is the checkable Hints menu item.
    t_settings_window_adapter(QWidget& window, const QWidget& paint_box, QAction& hint_item);

    int window_state() const override;
    void set_window_state(int state) override;
    void set_left(int left) override;
    void set_top(int top) override;
    void set_width(int width) override;
    void set_height(int height) override;
    t_window_bounds bounds() const override;
    int screen_width() const override;
    int screen_height() const override;
    int paint_box_width() const override;
    int paint_box_height() const override;
    bool hints_checked() const override;
    void set_hints_checked(bool checked) override;

private:
    QWidget& window_;
    const QWidget& paint_box_;
    QAction& hint_item_;
};
