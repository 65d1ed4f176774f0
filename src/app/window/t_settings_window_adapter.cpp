// The main window as the settings file sees it: see the header.
#include "app/window/t_settings_window_adapter.h"

#include "app/window/qt_frame_extents.h"
#include "app/window/window_placement.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

// How long after the window is first shown the frame is still put where the settings say
// once the window manager tells its size: later, a change of place or size is the user's.
constexpr int settle_ms = 3000;
constexpr int extents_request_wait_ms = 200;

// The frame's extents from Qt, where they are plain: the frame holds the client area.
std::optional<QMargins> qt_frame_margins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    if (outer == inner || !outer.contains(inner))
        return std::nullopt;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}
} // namespace

t_settings_window_adapter::t_settings_window_adapter(QWidget& window, const QWidget& paint_box,
                                                     QAction& hint_item, bool position_known)
    : window_(window), paint_box_(paint_box), hint_item_(hint_item),
      position_known_(position_known), wanted_(window.frameGeometry()),
      x11_(QGuiApplication::platformName() == QLatin1String("xcb"))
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

std::optional<QMargins> t_settings_window_adapter::frame_extents() const
{
    if (x11_)
        return x11_frame_extents(window_);
    return qt_frame_margins(window_);
}

// The wanted rectangle, fitted onto a screen, as the window's frame. The client area inside it
// needs the frame's extents: asked of the window manager before the window is mapped; where it
// does not tell them then, the client area is given the frame's rectangle and set once more
// when the window is first shown framed.
void t_settings_window_adapter::place()
{
    if (x11_ && !extents_ && !extents_asked_ && window_.windowHandle() && !window_.isVisible())
    {
        extents_asked_ = true;
        extents_ = request_x11_frame_extents(window_, extents_request_wait_ms);
    }
    const QRect client = client_area(extents_.value_or(QMargins()));
    window_.setGeometry(client);
    requested_ = client;
    frame_pending_ = !extents_;
    if (frame_pending_ && !watched_window_ && window_.windowHandle())
    {
        watched_window_ = window_.windowHandle();
        watched_window_->installEventFilter(this);
    }
}

QRect t_settings_window_adapter::client_area(const QMargins& extents) const
{
    const QRect frame = fit_on_screens(wanted_, available_areas());
    QRect client = frame.marginsRemoved(extents);
    if (client.width() < 1 || client.height() < 1)
        client = frame;
    return client;
}

bool t_settings_window_adapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_window_ && event->type() == QEvent::Expose)
        place_frame_once_framed();
    return false;
}

// At each exposure while the frame is still to be placed: once the window manager tells the
// frame's extents, the frame is put where the settings said, once. Never after the user
// changed the window's size or after the first moments, and never from extents that are not
// final.
void t_settings_window_adapter::place_frame_once_framed()
{
    if (!frame_pending_)
        return;
    if (!shown_.isValid())
    {
        shown_.start();
        first_shown_size_ = window_.size(); // the program's own limits applied
        // The manager may tell the extents only after the first exposure: asked again shortly.
        for (int ms : {100, 300, 700, 1500, 2500})
            QTimer::singleShot(ms, this, [this] { place_frame_once_framed(); });
    }
    if (window_state() != 0 || shown_.elapsed() > settle_ms || window_.size() != first_shown_size_)
    {
        frame_pending_ = false; // the user's, or the state's: left alone
        return;
    }
    const auto extents = frame_extents();
    if (!extents)
        return;
    frame_pending_ = false;
    extents_ = extents;
    const QRect client = client_area(*extents);
    if (client != window_.geometry())
    {
        window_.setGeometry(client);
        requested_ = client;
    }
}

// The frame from the client area and the manager's extents, never from a pair of rectangles
// that may be out of step.
t_window_bounds t_settings_window_adapter::bounds() const
{
    const QRect frame = window_.geometry().marginsAdded(frame_extents().value_or(QMargins()));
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
