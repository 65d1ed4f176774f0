// Whether the program can put up its window at all, answered with one clear line and status 1
// instead of Qt's abort: before the application object, when nothing names a display or a
// platform; while it starts, when Qt cannot start any platform (an unreachable display, a
// missing plugin).
#pragma once

#include <functional>

inline constexpr const char* needs_desktop_text =
    "Horavex needs a graphical desktop: no display could be opened (check DISPLAY, "
    "WAYLAND_DISPLAY or QT_QPA_PLATFORM).";

class t_graphical_start
{
public:
    using t_environment = std::function<const char*(const char*)>;

    // True when neither QT_QPA_PLATFORM, nor a -platform option (names_platform), nor DISPLAY,
    // nor WAYLAND_DISPLAY says where a window could go.
    static bool no_display_named(bool names_platform, const t_environment& environment);

    // From here until started(), Qt's messages are held back; a fatal one, which is how Qt
    // reports that no platform could be started, ends the program at once with
    // needs_desktop_text on standard error and status 1. Nothing has been written by then.
    // One may exist at a time.
    t_graphical_start();
    // As started().
    ~t_graphical_start();
    t_graphical_start(const t_graphical_start&) = delete;
    t_graphical_start& operator=(const t_graphical_start&) = delete;

    // The application object is up: the held messages go on to Qt's usual handler, in order,
    // and later ones go there directly.
    void started();

private:
    bool holding_ = true;
};
