// The watch for a lost display: Qt's messages on the window's thread ask whether the display's
// connection is broken, and the first that finds it broken runs the ending there, before Qt
// goes on (when another thread finds it, that thread waits while the window's thread ends);
// messages while the display is fine change nothing, and every message still reaches Qt's own
// handler.
#include "app/start/t_display_loss_watch.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace
{
std::vector<QString> printed;
void recording_handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    printed.push_back(text);
}
} // namespace

class t_display_loss_watch_test : public QObject
{
    Q_OBJECT

private slots:
    void the_first_message_with_the_display_gone_ends_it();
    void another_thread_finding_it_waits_for_the_windows_thread();
    void on_the_offscreen_platform_there_is_no_display_to_lose();
};

void t_display_loss_watch_test::the_first_message_with_the_display_gone_ends_it()
{
    const QtMessageHandler qt_own = qInstallMessageHandler(recording_handler);
    printed.clear();
    bool broken = false;
    int endings = 0;
    {
        const t_display_loss_watch watch([&] { ++endings; },
                                         [&](const QString&) { return broken; });
        qWarning("while the display is there");
        std::thread([] { qWarning("from another thread, while it is there"); }).join();
        QCoreApplication::processEvents();
        QCOMPARE(endings, 0);
        broken = true;
        qWarning("The X11 connection broke");
        QCOMPARE(endings, 1);
        qWarning("on the way out");
        QCOMPARE(endings, 1);
    }
    qWarning("after the watch");
    QCOMPARE(endings, 1);
    qInstallMessageHandler(qt_own);
    QCOMPARE(printed, (std::vector<QString>{
                          "while the display is there", "from another thread, while it is there",
                          "The X11 connection broke", "on the way out", "after the watch"}));
}

// Qt's thread that reads the compositor's events finds the connection broken and would end
// the process as soon as its message is out: it waits while the window's thread ends instead.
void t_display_loss_watch_test::another_thread_finding_it_waits_for_the_windows_thread()
{
    std::atomic<int> endings = 0;
    std::atomic<bool> on_the_windows_thread = false;
    std::atomic<bool> returned = false;
    const t_display_loss_watch watch(
        [&]
        {
            on_the_windows_thread = QThread::currentThread() == qApp->thread();
            ++endings;
        },
        [](const QString& message) { return message.startsWith("The Wayland connection"); });
    std::thread reader(
        [&]
        {
            qWarning("The Wayland connection broke. Did the Wayland compositor die?");
            returned = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // no events handled meanwhile
    QCOMPARE(int(endings), 0);
    QVERIFY2(!returned, "the thread goes on only once the window's thread has ended");
    QTRY_COMPARE(int(endings), 1);
    reader.join();
    QVERIFY(returned);
    QVERIFY(on_the_windows_thread);
}

void t_display_loss_watch_test::on_the_offscreen_platform_there_is_no_display_to_lose()
{
    QVERIFY(!t_display_loss_watch::x11_connection_broken());
    QVERIFY(!t_display_loss_watch::connection_broken("The Wayland connection broke."));
}

QTEST_MAIN(t_display_loss_watch_test)
#include "t_display_loss_watch_test.moc"
