// The signal notifier in a running event loop: every signal raised is reported once, by the
// event loop and not by the handler, and the handlers go back when the notifier goes.
#include "platform/qt_signal_notifier.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace
{
bool handler_is(int signal, void (*handler)(int))
{
    struct sigaction action
    {
    };
    sigaction(signal, nullptr, &action);
    return action.sa_handler == handler;
}
} // namespace

class qt_signal_notifier_test : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
            std::signal(s, SIG_DFL);
    }

    void reports_each_signal_once_from_the_event_loop()
    {
        qt_signal_notifier notifier({SIGTERM, SIGHUP, SIGINT, SIGQUIT});
        QSignalSpy received(&notifier, &qt_signal_notifier::signal_received);
        raise(SIGTERM);
        QCOMPARE(received.count(), 0); // nothing happens inside the handler
        raise(SIGINT);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(1).at(0).toInt(), SIGINT);

        raise(SIGQUIT);
        raise(SIGHUP);
        QTRY_COMPARE(received.count(), 4);
        QCOMPARE(received.at(2).at(0).toInt(), SIGQUIT);
        QCOMPARE(received.at(3).at(0).toInt(), SIGHUP);
        QTest::qWait(50);
        QCOMPARE(received.count(), 4); // no report twice
    }

    void handlers_are_put_back()
    {
        {
            const qt_signal_notifier notifier({SIGTERM, SIGHUP});
            QVERIFY(!handler_is(SIGTERM, SIG_DFL));
            QVERIFY(!handler_is(SIGHUP, SIG_DFL));
            QVERIFY(handler_is(SIGINT, SIG_DFL));
        }
        QVERIFY(handler_is(SIGTERM, SIG_DFL));
        QVERIFY(handler_is(SIGHUP, SIG_DFL));
        const qt_signal_notifier again({SIGTERM}); // a new one can be made
        QCOMPARE(again.pipe().caught(), std::vector<int>{SIGTERM});
    }
};

QTEST_GUILESS_MAIN(qt_signal_notifier_test)
#include "qt_signal_notifier_test.moc"
