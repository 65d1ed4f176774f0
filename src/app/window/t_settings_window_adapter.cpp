// The main window as the settings file sees it: see the header.
#include "app/window/t_settings_window_adapter.h"

#include "app/window/window_placement.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace
{
QList<QRect> available_areas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// The client rectangle whose frame is `frame`, with the frame's present margins.
QRect client_of(const QRect& frame, const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return frame.adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                          inner.right() - outer.right(), inner.bottom() - outer.bottom());
}
} // namespace

t_settings_window_adapter::t_settings_window_adapter(QWidget& window, const QWidget& paint_box,
                                                     QAction& hint_item, bool position_known)
    : window_(window), paint_box_(paint_box), hint_item_(hint_item),
      position_known_(position_known), wanted_(window.frameGeometry())
{
}

bool t_settings_window_adapter::platform_tells_position()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int t_settings_window_adapter::window_state() const
{
    if (window_.isMinimized())
        return 1;
    return window_.isMaximized() ? 2 : 0;
}

void t_settings_window_adapter::set_window_state(int state)
{
    window_.setWindowState(state == 2   ? Qt::WindowMaximized
                           : state == 1 ? Qt::WindowMinimized
                                        : Qt::WindowNoState);
}

void t_settings_window_adapter::set_left(int left)
{
    read_left_ = left;
    wanted_.moveLeft(left);
    place();
}

void t_settings_window_adapter::set_top(int top)
{
    read_top_ = top;
    wanted_.moveTop(top);
    place();
}

void t_settings_window_adapter::set_width(int width)
{
    wanted_.setWidth(width);
    place();
}

void t_settings_window_adapter::set_height(int height)
{
    wanted_.setHeight(height);
    place();
}

// The wanted rectangle, fitted onto a screen, as the window's frame; until the window has a
// frame, as its client area, to be set once more when the frame is known.
void t_settings_window_adapter::place()
{
    window_.setGeometry(client_of(fit_on_screens(wanted_, available_areas()), window_));
    frame_pending_ = window_.frameGeometry() == window_.geometry();
    if (frame_pending_ && !watched_window_ && window_.windowHandle())
    {
        watched_window_ = window_.windowHandle();
        watched_window_->installEventFilter(this);
    }
}

bool t_settings_window_adapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_window_ && event->type() == QEvent::Expose)
        place_frame_once_framed();
    return false;
}

// Called at each exposure: the first one that finds the window framed puts the frame where the
// settings said. A window that is never framed (no window manager) already is where they said.
void t_settings_window_adapter::place_frame_once_framed()
{
    if (!frame_pending_ || window_state() != 0 || window_.frameGeometry() == window_.geometry())
        return;
    frame_pending_ = false;
    window_.setGeometry(client_of(fit_on_screens(wanted_, available_areas()), window_));
}

t_window_bounds t_settings_window_adapter::bounds() const
{
    const QRect frame = window_.frameGeometry();
    t_window_bounds bounds{frame.x(), frame.y(), frame.width(), frame.height()};
    if (!position_known_)
    {
        bounds.left = read_left_.value_or(bounds.left);
        bounds.top = read_top_.value_or(bounds.top);
    }
    return bounds;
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

void t_settings_window_adapter::read_own_sections(const t_profile_file& file)
{
    if (read_own_)
        read_own_(file);
}

void t_settings_window_adapter::write_own_sections(t_profile_file& file) const
{
    if (write_own_)
        write_own_(file);
}
