// Noticing that the display has gone. When its connection to the X server or the Wayland
// compositor breaks (the server was killed, the session torn down), Qt warns once and then ends
// the process at once with status 1, from inside its event handling: no close runs and no
// destructor of main's runs. The watch sees that warning first: while one exists, every message
// Qt prints on the window's thread asks whether the display's connection is broken, and when it
// is, on_lost runs there, before Qt goes on to end the process; when Qt finds it on another
// thread, that thread waits while on_lost runs on the window's thread. on_lost is expected not
// to return (it ends the process itself, with the window's work saved). Every message goes on
// to Qt's handler first, as usual.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class t_display_loss_watch
{
public:
    // Told each message on the window's thread; true when the display's connection is broken.
    using t_broken = std::function<bool(const QString& message)>;

    // Installs the watch in front of Qt's message handler; broken says whether the display's
    // connection is broken (by default connection_broken). One may exist at a time.
    explicit t_display_loss_watch(std::function<void()> on_lost,
                                  t_broken broken = connection_broken);
    // Puts Qt's previous message handler back.
    ~t_display_loss_watch();
    t_display_loss_watch(const t_display_loss_watch&) = delete;
    t_display_loss_watch& operator=(const t_display_loss_watch&) = delete;

    // True when the application runs on an X server whose connection has broken.
    static bool x11_connection_broken();
    // On X, x11_connection_broken; on Wayland, where Qt gives no way to ask, Qt's own word
    // that the compositor's connection broke (its untranslated message to that effect).
    static bool connection_broken(const QString& message);

private:
    friend struct t_display_loss_handler;

    std::function<void()> on_lost_;
    t_broken broken_;
    bool lost_ = false;                 // on the window's thread
    std::atomic<bool> posted_ = false;  // the ending asked of it by another thread
    std::atomic<bool> handled_ = false; // on_lost returned
};
