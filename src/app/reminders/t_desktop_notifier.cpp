// The calls and signals of org.freedesktop.Notifications that a reminder needs.
#include "app/reminders/t_desktop_notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

namespace
{
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString default_action = QStringLiteral("default");

// The body as a service that reads markup shows it as written: the three characters that
// markup gives a meaning to are written as entities.
QString markup_escaped(const QString& text)
{
    // Each character is looked at once, so the & of an entity just written is not escaped again:
    // "a<b" becomes "a&lt;b".
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text)
    {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}
} // namespace

t_desktop_notifier::t_desktop_notifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(bus)
{
    // The slots are matched by their text at run time, so a changed slot signature must be changed
    // here too. The signals can also tell of other programs' notifications; the ids in tags_ sort
    // out ours.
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

// What counts is whether body_markup_ holds an answer, not which one: a known false also sends at
// once. Until then notifications queue in waiting_, and only the first of them asks the service.
void t_desktop_notifier::notify(const QString& title, const QString& body, const QString& tag)
{
    if (body_markup_)
    {
        send({title, body, tag});
        return;
    }
    waiting_.append({title, body, tag});
    if (asked_capabilities_)
        return;
    asked_capabilities_ = true;
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(QDBusMessage::createMethodCall(service, path, interface,
                                                      QStringLiteral("GetCapabilities"))),
        this);
    // The watcher is a child of this object, so an answer that comes after the notifier is gone
    // calls nothing. An error counts as no markup; the queue is still sent, and each notification
    // then meets its own success or failure.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher]
            {
                watcher->deleteLater();
                const QDBusPendingReply<QStringList> reply = *watcher;
                capabilities_known(!reply.isError() &&
                                   reply.value().contains(QStringLiteral("body-markup")));
            });
}

void t_desktop_notifier::capabilities_known(bool body_markup)
{
    // Set before the loop, since send() reads the value without checking that there is one.
    body_markup_ = body_markup;
    const QList<t_pending> waiting = std::exchange(waiting_, {});
    for (const t_pending& notification : waiting)
        send(notification);
}

void t_desktop_notifier::send(const t_pending& notification)
{
    const QString& title = notification.title;
    const QString& body = notification.body;
    const QString& tag = notification.tag;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The service expects these arguments in this order and with these D-Bus types, hence the uint
    // and int casts. Id 0 asks for a new notification instead of replacing one, and -1 leaves the
    // display time to the service. Only the body is escaped, as markup does not apply to the
    // title.
    call << QStringLiteral("Horavex") << uint(0) << QStringLiteral("io.github.horavex.Horavex")
         << title << (*body_markup_ ? markup_escaped(body) : body)
         << QStringList{default_action, tr("Show")}
         << QVariantMap{{QStringLiteral("desktop-entry"),
                         QStringLiteral("io.github.horavex.Horavex")},
                        {QStringLiteral("category"), QStringLiteral("im.received")}}
         << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The texts are captured by value because the notification passed in may be gone when the
    // reply comes. failed gets the body as it was before escaping. A tag is stored only on
    // success, under the id the service chose.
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
    // An id that is not in tags_ belongs to another program or to a notification already closed,
    // and is ignored.
    const auto found = tags_.constFind(id);
    if (found != tags_.constEnd() && action_key == default_action)
        emit activated(*found);
}

void t_desktop_notifier::NotificationClosed(uint id, uint)
{
    // Drops the tag once its notification is gone, so tags_ does not keep growing; an unknown id
    // changes nothing.
    tags_.remove(id);
}
