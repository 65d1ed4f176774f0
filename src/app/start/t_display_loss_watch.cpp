// Watching Qt's messages for the moment the display is lost: see the header.
#include "app/start/t_display_loss_watch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace
{
// How long another thread that found the display gone is held back from ending the process,
// so that the window's thread can save first (it ends the process sooner, once it has saved).
constexpr int other_thread_wait_ms = 10000;
constexpr unsigned long wait_step_ms = 10;

t_display_loss_watch* installed = nullptr;
QtMessageHandler previous_handler = nullptr;
} // namespace

struct t_display_loss_handler
{
    static void lost(t_display_loss_watch& watch)
    {
        if (watch.lost_)
            return;
        watch.lost_ = true; // messages printed on the way out pass straight on
        watch.on_lost_();
        watch.handled_ = true; // only when on_lost returns after all
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (previous_handler)
            previous_handler(type, context, text);
        t_display_loss_watch* watch = installed;
        QCoreApplication* app = QCoreApplication::instance();
        if (!watch || !app)
            return;
        if (QThread::currentThread() == app->thread())
        {
            if (!watch->lost_ && watch->broken_(text))
                lost(*watch);
            return;
        }
        // Another thread found the connection broken (the thread that reads the Wayland
        // compositor's events does) and ends the process once this returns: the window's
        // thread runs the ending meanwhile, and ends the process itself.
        if (watch->broken_(text) && !watch->posted_.exchange(true))
        {
            QMetaObject::invokeMethod(
                app, [watch] { lost(*watch); }, Qt::QueuedConnection);
            const QDeadlineTimer deadline(other_thread_wait_ms);
            while (!watch->handled_ && !deadline.hasExpired())
                QThread::msleep(wait_step_ms);
        }
    }
};

t_display_loss_watch::t_display_loss_watch(std::function<void()> on_lost, t_broken broken)
    : on_lost_(std::move(on_lost)), broken_(std::move(broken))
{
    installed = this;
    previous_handler = qInstallMessageHandler(t_display_loss_handler::handle);
}

t_display_loss_watch::~t_display_loss_watch()
{
    qInstallMessageHandler(previous_handler);
    installed = nullptr;
}

bool t_display_loss_watch::x11_connection_broken()
{
#if QT_CONFIG(xcb)
    const auto* app = qGuiApp;
    if (!app)
        return false;
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
#else
    return false;
#endif
}

bool t_display_loss_watch::connection_broken(const QString& message)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return message.startsWith(QLatin1String("The Wayland connection"));
    return x11_connection_broken();
}
