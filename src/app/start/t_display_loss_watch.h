// Noticing that the display has gone. When its connection to the X server breaks (the server
// was killed, the session torn down), Qt warns once and then ends the process at once with
// exit(1), from inside its event handling: no close runs and no destructor of main's runs. The
// watch sees that warning first: while one exists, every message Qt prints on the window's
// thread asks whether the display's connection is broken, and when it is, on_lost runs there,
// before Qt goes on to end the process. on_lost is expected not to return (it ends the process
// itself, with the window's work saved); should it return, Qt's message is printed as usual.
#pragma once

#include <functional>

class t_display_loss_watch
{
public:
    using t_broken = std::function<bool()>;

    // Installs the watch in front of Qt's message handler; broken says whether the display's
    // connection is broken (by default, the check of the X server's connection, which is false
    // on any other window system). One may exist at a time.
    explicit t_display_loss_watch(std::function<void()> on_lost,
                                  t_broken broken = x11_connection_broken);
    // Puts Qt's previous message handler back.
    ~t_display_loss_watch();
    t_display_loss_watch(const t_display_loss_watch&) = delete;
    t_display_loss_watch& operator=(const t_display_loss_watch&) = delete;

    // True when the application runs on an X server whose connection has broken.
    static bool x11_connection_broken();

private:
    friend struct t_display_loss_handler;

    std::function<void()> on_lost_;
    t_broken broken_;
    bool lost_ = false;
};
