// Watching Qt's messages for the moment the display is lost: see the header.
#include "app/start/t_display_loss_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QtGlobal>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace
{
t_display_loss_watch* installed = nullptr;
QtMessageHandler previous_handler = nullptr;
} // namespace

struct t_display_loss_handler
{
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        t_display_loss_watch* watch = installed;
        const QCoreApplication* app = QCoreApplication::instance();
        if (watch && !watch->lost_ && app && QThread::currentThread() == app->thread() &&
            watch->broken_())
        {
            watch->lost_ = true; // messages printed on the way out pass straight on
            watch->on_lost_();
        }
        if (previous_handler)
            previous_handler(type, context, text);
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
