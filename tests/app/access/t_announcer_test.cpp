// Announcements to a screen reader: each one raises one event for an object of the window that
// a reader speaks as it shows, a notification named with the words; the events are recorded
// where the announcer raises them, as the offscreen platform has no listener.
#include "app/access/t_announcer.h"

#include <QAccessible>
#include <QWidget>
#include <QtTest>

namespace
{
struct recorded_event
{
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name; // what a reader reading it at once would hear
    QAccessibleInterface* parent;
};
std::vector<recorded_event> events;

void record(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    events.push_back({event->type(), event->object(), face ? face->role() : QAccessible::NoRole,
                      face ? face->text(QAccessible::Name) : QString(),
                      face ? face->parent() : nullptr});
}
} // namespace

class t_announcer_test : public QObject
{
    Q_OBJECT

private slots:
    void init() { events.clear(); }
    void each_announcement_shows_a_notification_named_with_its_words();
};

void t_announcer_test::each_announcement_shows_a_notification_named_with_its_words()
{
    QWidget window;
    t_announcer announcer(window, &record);
    QCOMPARE(announcer.last(), QString());
    announcer.announce(QStringLiteral("Saturday, 22 March 2031, day."));
    announcer.announce(QStringLiteral("Sunday, 20 April 2031, day. Message: Dentist."));
    QCOMPARE(events.size(), std::size_t(2));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(events[0].type, QAccessible::Announcement);
    QCOMPARE(events[0].object, &window);
#else
    for (const recorded_event& e : events)
    {
        QCOMPARE(e.type, QAccessible::ObjectShow);
        QCOMPARE(e.object, announcer.notification());
        QCOMPARE(e.role, QAccessible::Notification);
        QCOMPARE(e.parent, QAccessible::queryAccessibleInterface(&window));
    }
    QCOMPARE(events[0].name, QStringLiteral("Saturday, 22 March 2031, day."));
    QCOMPARE(events[1].name, QStringLiteral("Sunday, 20 April 2031, day. Message: Dentist."));
    // The window's own children are not its: a reader walking the window never meets it.
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->childCount(), 0);
#endif
    QCOMPARE(announcer.last(), QStringLiteral("Sunday, 20 April 2031, day. Message: Dentist."));
}

QTEST_MAIN(t_announcer_test)
#include "t_announcer_test.moc"
