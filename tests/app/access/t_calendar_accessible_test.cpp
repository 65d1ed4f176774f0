// The calendar's accessible interface, on a plain widget standing in for the paint box: what
// a screen reader is told (role, name, focusability, the described block) and that a new
// description raises one change event, a repeated one none. Qt hands events to its update
// handler only while assistive technology listens, which the offscreen platform never does,
// so the events are recorded where the interface raises them.
#include "app/access/t_calendar_accessible.h"

#include <QAccessible>
#include <QtTest>

namespace
{
struct recorded_event
{
    QAccessible::Event type;
    QObject* object;
    QString description; // what a screen reader reading it at once would hear
};
std::vector<recorded_event> events;

void record(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    events.push_back(
        {event->type(), event->object(), face ? face->text(QAccessible::Description) : QString()});
}
} // namespace

class t_calendar_accessible_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tells_role_name_focus_and_the_described_block();
    void a_changed_description_raises_one_event();
    void other_widgets_keep_their_interfaces();
};

void t_calendar_accessible_test::initTestCase()
{
    t_calendar_accessible::install();
}

void t_calendar_accessible_test::init()
{
    events.clear();
}

void t_calendar_accessible_test::tells_role_name_focus_and_the_described_block()
{
    QWidget box;
    t_calendar_accessible::mark(&box);
    t_calendar_accessible::set_description(&box, QStringLiteral("Friday 14 July 2028, 3 pm."));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Canvas);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Calendar"));
    QVERIFY(face->state().focusable);
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Friday 14 July 2028, 3 pm."));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Friday 14 July 2028, 3 pm."));

    t_calendar_accessible::set_description(&box, QStringLiteral("July 2028."));
    QCOMPARE(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description),
             QStringLiteral("July 2028."));
}

void t_calendar_accessible_test::a_changed_description_raises_one_event()
{
    QWidget box;
    t_calendar_accessible::mark(&box);
    QVERIFY(QAccessible::queryAccessibleInterface(&box));
    events.clear();
    t_calendar_accessible::set_description(&box, QStringLiteral("2028. Message: Move house."),
                                           record);
    QCOMPARE(events.size(), std::size_t(1));
    QCOMPARE(events[0].type, QAccessible::DescriptionChanged);
    QCOMPARE(events[0].object, &box);
    QCOMPARE(events[0].description, QStringLiteral("2028. Message: Move house."));
    // The same block again (a repaint that changed nothing) stays quiet.
    t_calendar_accessible::set_description(&box, QStringLiteral("2028. Message: Move house."),
                                           record);
    QCOMPARE(events.size(), std::size_t(1));
    t_calendar_accessible::set_description(&box, QStringLiteral("2029."), record);
    QCOMPARE(events.size(), std::size_t(2));
    QCOMPARE(events[1].type, QAccessible::DescriptionChanged);
    QCOMPARE(events[1].description, QStringLiteral("2029."));
}

void t_calendar_accessible_test::other_widgets_keep_their_interfaces()
{
    QWidget other;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&other);
    QVERIFY(face);
    QVERIFY(face->role() != QAccessible::Canvas);
    QVERIFY(face->text(QAccessible::Name) != QStringLiteral("Calendar"));
}

QTEST_MAIN(t_calendar_accessible_test)
#include "t_calendar_accessible_test.moc"
