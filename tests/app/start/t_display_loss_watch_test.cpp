// The watch for a lost display: Qt's messages on the window's thread ask whether the display's
// connection is broken, and the first that finds it broken runs the ending there, before Qt
// goes on; messages from other threads, and those while the display is fine, change nothing,
// and every message still reaches Qt's own handler.
#include "app/start/t_display_loss_watch.h"

#include <QtTest>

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
    void on_the_offscreen_platform_there_is_no_display_to_lose();
};

void t_display_loss_watch_test::the_first_message_with_the_display_gone_ends_it()
{
    const QtMessageHandler qt_own = qInstallMessageHandler(recording_handler);
    printed.clear();
    bool broken = false;
    int endings = 0;
    {
        const t_display_loss_watch watch([&] { ++endings; }, [&] { return broken; });
        qWarning("while the display is there");
        QCOMPARE(endings, 0);
        broken = true;
        std::thread([] { qWarning("from another thread"); }).join();
        QCOMPARE(endings, 0);
        qWarning("The X11 connection broke");
        QCOMPARE(endings, 1);
        qWarning("on the way out");
        QCOMPARE(endings, 1);
    }
    qWarning("after the watch");
    QCOMPARE(endings, 1);
    qInstallMessageHandler(qt_own);
    QCOMPARE(printed, (std::vector<QString>{"while the display is there", "from another thread",
                                            "The X11 connection broke", "on the way out",
                                            "after the watch"}));
}

void t_display_loss_watch_test::on_the_offscreen_platform_there_is_no_display_to_lose()
{
    QVERIFY(!t_display_loss_watch::x11_connection_broken());
}

QTEST_MAIN(t_display_loss_watch_test)
#include "t_display_loss_watch_test.moc"
