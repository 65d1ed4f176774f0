// The main window as the settings file sees it: its placement and state, the screen's size,
// the calendar paint box's size, the hints switch and the window's own sections (the edit
// line's drafts), read at close and applied at start-up.
//
// The settings file keeps the window's outer rectangle, frame and title bar included. The
// frame's extents are taken from the window manager (on X11 its _NET_FRAME_EXTENTS, asked for
// before the window is mapped; elsewhere Qt's frame margins once the frame holds the client
// area), never from a pair of rectangles that may be out of step. Where the manager tells
// them only once the window is shown, the window is placed once more then, in its first
// moments and only while its size is still the one it was shown with. A saved rectangle that
// would not lie wholly on a screen's free area is moved onto the nearest screen and shrunk to
// fit. Where the windowing system tells a client nothing of its position (Wayland), the
// position read is the position written back.
#pragma once

#include "settings/settings_file.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>
#include <optional>

class QAction;
class QWidget;
class QWindow;

class t_settings_window_adapter : public QObject, public t_settings_window
{
    Q_OBJECT
public:
    // hint_item is the checkable Hints menu item. position_known is false where the
    // windowing system does not tell a window where it is.
    t_settings_window_adapter(QWidget& window, const QWidget& paint_box, QAction& hint_item,
                              bool position_known = platform_tells_position());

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

    void read_own_sections(const t_profile_file& file) override;
    void write_own_sections(t_profile_file& file) const override;
    // What reads and writes the window's own sections (the edit line's drafts).
    void set_own_sections(std::function<void(const t_profile_file&)> read,
                          std::function<void(t_profile_file&)> write)
    {
        read_own_ = std::move(read);
        write_own_ = std::move(write);
    }

    // False on Wayland, where a client learns nothing of its window's position.
    static bool platform_tells_position();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void place_frame_once_framed();
    // The frame's extents as far as they are known now.
    std::optional<QMargins> frame_extents() const;
    // The client area of the wanted frame, fitted onto a screen, inside extents.
    QRect client_area(const QMargins& extents) const;

    QWidget& window_;
    const QWidget& paint_box_;
    QAction& hint_item_;
    bool position_known_;
    // The outer rectangle the settings asked for, as read, before it is fitted onto a screen.
    QRect wanted_;
    std::optional<int> read_left_;
    std::optional<int> read_top_;
    bool x11_;
    // The frame's extents once the window manager told them.
    std::optional<QMargins> extents_;
    bool extents_asked_ = false;
    // The client area last given to the window.
    QRect requested_;
    // Until the frame's extents are known (or the moment has passed), its place is still to
    // be set.
    bool frame_pending_ = false;
    QElapsedTimer shown_; // from the first exposure
    QSize first_shown_size_;
    QWindow* watched_window_ = nullptr;
    std::function<void(const t_profile_file&)> read_own_;
    std::function<void(t_profile_file&)> write_own_;
};
