// The main window as the settings file sees it: see the header.
#include "app/t_settings_window_adapter.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

t_settings_window_adapter::t_settings_window_adapter(QWidget& window, const QWidget& paint_box,
                                                     QAction& hint_item)
    : window(window), paint_box(paint_box), hint_item(hint_item)
{
}

int t_settings_window_adapter::window_state() const
{
    if (window.isMinimized())
        return 1;
    return window.isMaximized() ? 2 : 0;
}

void t_settings_window_adapter::set_window_state(int state)
{
    window.setWindowState(state == 2   ? Qt::WindowMaximized
                          : state == 1 ? Qt::WindowMinimized
                                       : Qt::WindowNoState);
}

void t_settings_window_adapter::set_left(int left)
{
    window.move(left, window.y());
}

void t_settings_window_adapter::set_top(int top)
{
    window.move(window.x(), top);
}

void t_settings_window_adapter::set_width(int width)
{
    window.resize(width, window.height());
}

void t_settings_window_adapter::set_height(int height)
{
    window.resize(window.width(), height);
}

t_window_bounds t_settings_window_adapter::bounds() const
{
    return {window.x(), window.y(), window.width(), window.height()};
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
    return paint_box.width();
}

int t_settings_window_adapter::paint_box_height() const
{
    return paint_box.height();
}

bool t_settings_window_adapter::hints_checked() const
{
    return hint_item.isChecked();
}

void t_settings_window_adapter::set_hints_checked(bool checked)
{
    hint_item.setChecked(checked);
}
