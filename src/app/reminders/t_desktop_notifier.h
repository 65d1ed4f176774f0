// Desktop notifications through the freedesktop notification service on the session bus.
// A notification carries one default action; the service reports a click on it, and the
// notifier hands back the tag the notification was shown with. The service is asked once for
// what it can do: where it reads the body as markup, the body's text is escaped, so that a
// message shows exactly as it was written.
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class t_desktop_notifier : public QObject
{
    Q_OBJECT
public:
    explicit t_desktop_notifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);

    // True when a notification service answers on the bus.
    bool available() const;

    // Shows a notification; tag comes back through activated when the user clicks it. Emits
    // failed(tag) when no service takes it, from the event loop.
    void notify(const QString& title, const QString& body, const QString& tag);

signals:
    void activated(const QString& tag);
    void failed(const QString& tag, const QString& title, const QString& body);

private slots:
    void ActionInvoked(uint id, const QString& action_key);
    void NotificationClosed(uint id, uint reason);

private:
    struct t_pending
    {
        QString title, body, tag;
    };
    // Sends what waited for the service's capabilities.
    void capabilities_known(bool body_markup);
    void send(const t_pending& notification);

    QDBusConnection bus_;
    bool asked_capabilities_ = false;
    std::optional<bool> body_markup_; // known from the first answer on
    QList<t_pending> waiting_;
    QHash<uint, QString> tags_; // notification id -> tag, while it is shown
};
