// The notifier against a fake notification service on a private session bus of its own.
#include "app/reminders/t_desktop_notifier.h"
#include "support/t_private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Records every Notify call and answers with increasing ids, as a desktop's service would.
class t_fake_notification_service : public QObject
{
    Q_OBJECT
public:
    struct t_call
    {
        QString app_name, icon, summary, body;
        QStringList actions;
    };
    // The list doubles as the id counter, so clearing it would make Notify hand out the same ids
    // again.
    QList<t_call> calls;
    // Without "body-markup" the fake stands for a plain text service. A test that wants another
    // answer sets this before it creates the notifier.
    QStringList capabilities{"actions", "body"};

public slots:
    QStringList GetCapabilities() { return capabilities; }
    // The unnamed parameters are unused but have to stay: QtDBus picks the slot by its argument
    // types, and a call with the full Notify signature would no longer find it.
    uint Notify(const QString& app_name, uint, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int)
    {
        calls.append({app_name, icon, summary, body, actions});
        // The size is read after the append, so the first call gets id 1 and the second id 2. The
        // click test relies on that 1.
        return uint(calls.size());
    }
};

class t_desktop_notifier_test : public QObject
{
    Q_OBJECT
    t_private_bus bus_daemon;
    QString address;

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the other slots and skips them if it fails, so they can
        // all rely on a usable address.
        address = QString::fromUtf8(bus_daemon.start());
        QVERIFY2(!address.isEmpty(), "dbus-daemon is needed for this test");
    }

    void a_reminder_reaches_the_service_and_its_click_comes_back_with_the_tag()
    {
        // Service and client use differently named connections, because connectToBus returns the
        // existing connection when a name is reused. Their messages thus pass through the daemon
        // as they would between two programs.
        QDBusConnection service_bus = QDBusConnection::connectToBus(address, "service");
        t_fake_notification_service fake;
        // Name and object are registered before the notifier exists, since its availability is
        // checked straight after construction, without waiting.
        QVERIFY(service_bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(service_bus.registerObject("/org/freedesktop/Notifications",
                                           "org.freedesktop.Notifications", &fake,
                                           QDBusConnection::ExportAllSlots));

        t_desktop_notifier notifier(QDBusConnection::connectToBus(address, "client"));
        QVERIFY(notifier.available());
        QSignalSpy activated(&notifier, &t_desktop_notifier::activated);
        QSignalSpy failed(&notifier, &t_desktop_notifier::failed);
        notifier.notify("Thursday 20 March 2031, 10:45", "Call the garage", "2031 3 20 10 45");
        // The fake lives in this same thread, so its slots run only while the event loop turns.
        // The waiting macro turns it; a plain compare here would see no call yet.
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls[0].app_name, QString("Horavex"));
        QCOMPARE(fake.calls[0].summary, QString("Thursday 20 March 2031, 10:45"));
        QCOMPARE(fake.calls[0].body, QString("Call the garage"));
        // The action list alternates keys and labels, so entry 0 is the key that the service sends
        // back in ActionInvoked.
        QCOMPARE(fake.calls[0].actions.value(0), QString("default"));

        // A click on another program's notification, then on ours.
        for (uint id : {uint(77), uint(1)})
        {
            // Id 77 was never handed out, while 1 is the id of the reminder above. Since 77 is
            // sent first, it has already been delivered when the signal for 1 arrives.
            QDBusMessage click = QDBusMessage::createSignal(
                "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
            click << id << QString("default");
            QVERIFY(service_bus.send(click));
        }
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated[0][0].toString(), QString("2031 3 20 10 45"));
        QCOMPARE(failed.size(), 0);
        // The local service_bus still holds the connection when disconnectFromBus is called, so
        // the name is given up explicitly. The later tests need it free, either to register it
        // themselves or to find no service at all.
        service_bus.unregisterService("org.freedesktop.Notifications");
        QDBusConnection::disconnectFromBus("service");
    }

    void the_body_is_shown_as_written_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        // With "body-markup" the characters &, < and > have to arrive escaped, while quotes stay
        // as they are. The text already contains a literal "&amp;", which becomes "&amp;amp;" so
        // that the reader still sees "&amp;".
        QTest::newRow("a service that reads markup")
            << QStringList{"actions", "body", "body-markup"}
            << "Tom &amp; Jerry &lt;b&gt;bold&lt;/b&gt; &amp;amp; \"quoted\"";
        QTest::newRow("a service that shows plain text")
            << QStringList{"actions", "body"} << "Tom & Jerry <b>bold</b> &amp; \"quoted\"";
    }
    void the_body_is_shown_as_written()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, body);
        // The row tag keeps the connection names distinct, so the second row does not pick up a
        // connection left from the first.
        const QString service_name = QStringLiteral("service ") + QTest::currentDataTag();
        const QString client_name = QStringLiteral("client ") + QTest::currentDataTag();
        QDBusConnection service_bus = QDBusConnection::connectToBus(address, service_name);
        t_fake_notification_service fake;
        fake.capabilities = capabilities;
        QVERIFY(service_bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(service_bus.registerObject("/org/freedesktop/Notifications",
                                           "org.freedesktop.Notifications", &fake,
                                           QDBusConnection::ExportAllSlots));
        t_desktop_notifier notifier(QDBusConnection::connectToBus(address, client_name));
        // Two at once: the second waits for the same answer about the service.
        notifier.notify("Friday 21 March 2031", "Tom & Jerry <b>bold</b> &amp; \"quoted\"", "a");
        notifier.notify("Friday 21 March 2031", "Tom & Jerry <b>bold</b> &amp; \"quoted\"", "b");
        QTRY_COMPARE(fake.calls.size(), 2);
        // Both reminders carry the same text, so the check holds whichever of them arrives first.
        QCOMPARE(fake.calls[0].body, body);
        QCOMPARE(fake.calls[1].body, body);
        QCOMPARE(fake.calls[0].summary, QString("Friday 21 March 2031"));
        service_bus.unregisterObject("/org/freedesktop/Notifications");
        service_bus.unregisterService("org.freedesktop.Notifications");
        QDBusConnection::disconnectFromBus(service_name);
    }

    void without_a_service_the_reminder_is_handed_back()
    {
        t_desktop_notifier notifier(QDBusConnection::connectToBus(address, "lonely"));
        // No test slot holds the service name at this point, and the private bus keeps a real
        // desktop's service out of reach. The answer is polled because it may not be settled right
        // after construction.
        QTRY_VERIFY(!notifier.available());
        QSignalSpy failed(&notifier, &t_desktop_notifier::failed);
        notifier.notify("Friday 21 March 2031", "Car service", "2031 3 21 -1 -1");
        QTRY_COMPARE(failed.size(), 1);
        // The failed signal carries the tag as its first argument and the body as its third,
        // enough for a receiver to tell which reminder was not shown and what it said.
        QCOMPARE(failed[0][0].toString(), QString("2031 3 21 -1 -1"));
        QCOMPARE(failed[0][2].toString(), QString("Car service"));
    }
};

// No widgets are used, so a core application suffices: it supplies the event loop that D-Bus
// delivery needs and runs without a display.
QTEST_GUILESS_MAIN(t_desktop_notifier_test)
#include "t_desktop_notifier_test.moc"
