// The calls and signals of org.freedesktop.Notifications that a reminder needs.
#include "app/reminders/t_desktop_notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace
{
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString default_action = QStringLiteral("default");
} // namespace

t_desktop_notifier::t_desktop_notifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(bus)
{
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

bool t_desktop_notifier::available() const
{
    if (!bus_.isConnected() || !bus_.interface())
        return false;
    const QDBusReply<bool> registered = bus_.interface()->isServiceRegistered(service);
    if (registered.isValid() && registered.value())
        return true;
    // A service that the bus starts on demand is not registered until it is first called.
    const QDBusReply<QStringList> activatable =
        bus_.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(service);
}

void t_desktop_notifier::notify(const QString& title, const QString& body, const QString& tag)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call << QStringLiteral("Horavex") << uint(0) << QStringLiteral("io.github.horavex.Horavex")
         << title << body << QStringList{default_action, tr("Show")}
         << QVariantMap{{QStringLiteral("desktop-entry"),
                         QStringLiteral("io.github.horavex.Horavex")},
                        {QStringLiteral("category"), QStringLiteral("im.received")}}
         << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, title, body, tag]
            {
                watcher->deleteLater();
                const QDBusPendingReply<uint> reply = *watcher;
                if (reply.isError())
                    emit failed(tag, title, body);
                else
                    tags_.insert(reply.value(), tag);
            });
}

void t_desktop_notifier::ActionInvoked(uint id, const QString& action_key)
{
    const auto found = tags_.constFind(id);
    if (found != tags_.constEnd() && action_key == default_action)
        emit activated(*found);
}

void t_desktop_notifier::NotificationClosed(uint id, uint)
{
    tags_.remove(id);
}
