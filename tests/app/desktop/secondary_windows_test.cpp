// The help and log windows' first placement: never larger than the screen's free area leaves
// room for, centred on the point asked for and moved, not cut, at the area's edges; and the
// help window of a real main window opens that way over the calendar's crosshair.
#include "app/desktop/secondary_windows.h"

#include "app/desktop/qt_desktop.h"
#include "app/desktop/t_help_window.h"

#include <QScreen>
#include <QtTest>

class secondary_windows_test : public QObject
{
    Q_OBJECT

private slots:
    void fitted_rect_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect full_hd(0, 0, 1920, 1080);
        QTest::newRow("fits, centred")
            << QSize(680, 600) << QPoint(960, 540) << full_hd << QRect(620, 240, 680, 600);
        // Scale 2 on a 1080 pixel screen: 1200 pixels tall asked for, the free height given.
        QTest::newRow("too tall") << QSize(680, 1200) << QPoint(960, 540) << full_hd
                                  << QRect(620, 48, 680, 984);
        QTest::newRow("too wide and tall")
            << QSize(4000, 3000) << QPoint(100, 100) << full_hd << QRect(48, 48, 1824, 984);
        QTest::newRow("near the right edge, moved in")
            << QSize(680, 600) << QPoint(1900, 540) << full_hd << QRect(1192, 240, 680, 600);
        QTest::newRow("near the top, moved down")
            << QSize(680, 600) << QPoint(960, 10) << full_hd << QRect(620, 48, 680, 600);
        // A panel at the top and a second screen to the left: the area's own origin.
        QTest::newRow("area with an offset")
            << QSize(680, 600) << QPoint(-1000, 300) << QRect(-1280, 30, 1280, 994)
            << QRect(-1232, 78, 680, 600);
    }

    void fitted_rect()
    {
        QFETCH(QSize, wanted);
        QFETCH(QPoint, centre);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(fitted_window_rect(wanted, centre, available, 48), expected);
    }

    void help_opens_over_the_calendar_and_inside_the_screen()
    {
        QWidget main_window;
        main_window.resize(500, 400);
        auto* box = new QWidget(&main_window);
        box->setObjectName(QStringLiteral("CalendarPaintBox"));
        box->setGeometry(0, 20, 500, 300);
        main_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main_window));
        const QString help =
            qEnvironmentVariable("HORAVEX_BUILD_DIR") + QStringLiteral("/horavex-help.html");
        qt_desktop desktop(help, &main_window, QStringLiteral("true"));
        QVERIFY(desktop.show_help(""));
        auto* window = main_window.findChild<t_help_window*>();
        QVERIFY(window);
        const QRect available = main_window.screen()->availableGeometry();
        QVERIFY2(available.contains(window->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(window->x())
                                                                        .arg(window->y())
                                                                        .arg(window->width())
                                                                        .arg(window->height())));
        const QPoint crosshair = box->mapToGlobal(box->rect().center());
        // Centred on the crosshair unless the screen's edge moved it: the frame's corner is
        // where the placement put it.
        const QRect frame = window->frameGeometry();
        QVERIFY(std::abs(frame.center().x() - crosshair.x()) <= 2 ||
                frame.left() == available.left() + 48 || frame.right() == available.right() - 48);
        QVERIFY(std::abs(frame.center().y() - crosshair.y()) <= 2 ||
                frame.top() == available.top() + 48 || frame.bottom() == available.bottom() - 48);
        QVERIFY(window->height() <= available.height() - 96);
    }
};

QTEST_MAIN(secondary_windows_test)
#include "secondary_windows_test.moc"
