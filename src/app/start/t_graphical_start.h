// Whether the program can put up its window at all, answered with one clear line and status 1
// instead of Qt's abort: before the application object, when nothing names a display or a
// platform; while it starts, when Qt cannot start any platform (an unreachable display, a
// missing plugin).
#pragma once

#include <QtGlobal>

#include <functional>
#include <string>

// In English; the line printed is its translation (context "t_graphical_start").
inline constexpr const char* needs_desktop_text = QT_TRANSLATE_NOOP(
    "t_graphical_start", "Horavex needs a graphical desktop: no display could be opened (check "
                         "DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).");

class t_graphical_start
{
public:
    using t_environment = std::function<const char*(const char*)>;

    // True when neither QT_QPA_PLATFORM, nor a -platform option (names_platform), nor DISPLAY,
    // nor WAYLAND_DISPLAY says where a window could go.
    static bool no_display_named(bool names_platform, const t_environment& environment);

    // From here until started(), Qt's messages are held back; a fatal one, which is how Qt
    // reports that no platform could be started, ends the program at once with
    // needs_desktop_line (needs_desktop_text in the user's language, looked up before the
    // application object exists) on standard error and status 1. Nothing has been written by
    // then. One may exist at a time.
    explicit t_graphical_start(std::string needs_desktop_line);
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
