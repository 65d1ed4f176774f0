// The main window as the settings file sees it: see the header.
#include "app/t_settings_window_adapter.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Translates what the settings code asks of the main window into Qt calls, in both directions. It
// keeps no values of its own, only references, so the window, paint box and menu item must outlive
// it. Each placement setter changes one value and passes the window's current other one back.
t_settings_window_adapter::t_settings_window_adapter(QWidget& window, const QWidget& paint_box,
                                                     QAction& hint_item)
    : window_(window), paint_box_(paint_box), hint_item_(hint_item)
{
}

int t_settings_window_adapter::window_state() const
{
    // Tested first, as Qt can hold a window both minimised and maximised; such a window gives 1,
    // not 2.
    if (window_.isMinimized())
        return 1;
    return window_.isMaximized() ? 2 : 0;
}

void t_settings_window_adapter::set_window_state(int state)
{
    // Any number but 1 and 2 gives the normal state.
    window_.setWindowState(state == 2   ? Qt::WindowMaximized
                           : state == 1 ? Qt::WindowMinimized
                                        : Qt::WindowNoState);
}

void t_settings_window_adapter::set_left(int left)
{
    window_.move(left, window_.y());
}

void t_settings_window_adapter::set_top(int top)
{
    window_.move(window_.x(), top);
}

void t_settings_window_adapter::set_width(int width)
{
    window_.resize(width, window_.height());
}

void t_settings_window_adapter::set_height(int height)
{
    window_.resize(window_.width(), height);
}

t_window_bounds t_settings_window_adapter::bounds() const
{
    // Position counts the frame and size leaves it out, just as move and resize take them.
    return {window_.x(), window_.y(), window_.width(), window_.height()};
}

int t_settings_window_adapter::screen_width() const
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

int t_settings_window_adapter::screen_height() const
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

int t_settings_window_adapter::paint_box_width() const
{
    return paint_box_.width();
}

int t_settings_window_adapter::paint_box_height() const
{
    return paint_box_.height();
}

bool t_settings_window_adapter::hints_checked() const
{
    return hint_item_.isChecked();
}

void t_settings_window_adapter::set_hints_checked(bool checked)
{
    hint_item_.setChecked(checked);
}
