// Announcements to a screen reader: see the header.
#include "app/access/t_announcer.h"

#include <QAccessibleObject>
#include <QVariant>
#include <QWidget>

namespace
{
// Does two jobs: it holds the words, and its presence on an object is how the factory knows the
// notification.
constexpr const char* words_property = "horavex_announced_words";

// The notification that carries the words: a child of the window, with no children of its own.
class t_notification_accessible : public QAccessibleObject
{
public:
    explicit t_notification_accessible(QObject* object) : QAccessibleObject(object) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Reads the property at each query, so the interface keeps no copy that could fall behind the
    // latest announcement.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(words_property).toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

// Returns null for other objects, which leaves them to Qt's other factories. An empty string still
// makes a valid property, so the notification is recognised before its first words.
QAccessibleInterface* notification_factory(const QString&, QObject* object)
{
    if (object && !object->isWidgetType() && object->property(words_property).isValid())
        return new t_notification_accessible(object);
    return nullptr;
}
} // namespace

t_announcer::t_announcer(QWidget& window, t_notify notify) : window_(window), notify_(notify)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The factory and the property must both be in place before the notification's interface is
    // first asked for; otherwise it would not be a t_notification_accessible.
    install();
    notification_ = new QObject(&window_);
    notification_->setObjectName(QStringLiteral("Announcement"));
    notification_->setProperty(words_property, QString());
#endif
}

t_announcer::~t_announcer() = default; // the notification goes with the window

void t_announcer::install()
{
    static const bool installed = []
    {
        QAccessible::installFactory(&notification_factory);
        return true;
    }();
    (void)installed;
}

void t_announcer::announce(const QString& words)
{
    last_ = words;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&window_, words);
    notify_(&event);
#else
    // The words are stored before the event goes out, because a listener handling it asks the
    // interface for its name. The event is sent even when the words repeat, so the same text can
    // be announced twice. It lives on the stack, so notify must not keep the pointer.
    notification_->setProperty(words_property, words);
    QAccessibleEvent event(notification_, QAccessible::ObjectShow);
    notify_(&event);
#endif
}
