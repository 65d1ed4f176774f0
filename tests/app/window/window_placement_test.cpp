// Fitting a saved window onto the screens: a window inside a screen's free area stays where it
// is; one partly or wholly off every screen goes onto the screen it overlaps most or the
// nearest one, moved just far enough; one larger than that area is cut to it.
#include "app/window/window_placement.h"

#include <QtTest>

namespace
{
// Two screens side by side, of different sizes; a panel 30 pixels high at the top of the left
// one, and a gap of nothing beyond the right one.
const QRect left_area(0, 30, 1024, 738);
const QRect right_area(1024, 0, 1920, 1080);
} // namespace

class window_placement_test : public QObject
{
    Q_OBJECT

private slots:
    void fit_on_screens_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("fitted");
        const QList<QRect> both{left_area, right_area};
        QTest::newRow("inside the left screen stays")
            << QRect(100, 80, 642, 446) << both << QRect(100, 80, 642, 446);
        QTest::newRow("inside the right screen stays")
            << QRect(2000, 500, 642, 446) << both << QRect(2000, 500, 642, 446);
        QTest::newRow("filling an area exactly stays") << left_area << both << left_area;
        QTest::newRow("under the panel: moved down below it")
            << QRect(100, 10, 642, 446) << both << QRect(100, 30, 642, 446);
        QTest::newRow("across both, mostly on the right: onto the right one")
            << QRect(900, 100, 642, 446) << both << QRect(1024, 100, 642, 446);
        QTest::newRow("across both, mostly on the left: onto the left one")
            << QRect(600, 100, 642, 446) << both << QRect(382, 100, 642, 446);
        QTest::newRow("far right of every screen: to the right one's edge")
            << QRect(5000, 4000, 642, 446) << both << QRect(2302, 634, 642, 446);
        QTest::newRow("far left and above: to the left one's corner")
            << QRect(-3000, -2000, 500, 300) << both << QRect(0, 30, 500, 300);
        QTest::newRow("below the left screen's corner: onto the left one")
            << QRect(0, 1500, 642, 446) << both << QRect(0, 322, 642, 446);
        QTest::newRow("below the left screen but nearer the right one's corner: onto the right")
            << QRect(200, 1500, 642, 446) << both << QRect(1024, 634, 642, 446);
        QTest::newRow("larger than the left screen, placed on it: cut to it")
            << QRect(10, 40, 32767, 32767) << QList<QRect>{left_area} << left_area;
        QTest::newRow("larger than every screen, mostly on the right: cut to it")
            << QRect(1100, 10, 32767, 32767) << both << right_area;
        QTest::newRow("one pixel too wide: cut by one, at the left edge")
            << QRect(5, 30, 1025, 100) << QList<QRect>{left_area} << QRect(0, 30, 1024, 100);
        QTest::newRow("no screen at all: as it was")
            << QRect(-5, -5, 70000, 70000) << QList<QRect>{} << QRect(-5, -5, 70000, 70000);
    }

    void fit_on_screens()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, fitted);
        QCOMPARE(::fit_on_screens(frame, areas), fitted);
    }
};

QTEST_APPLESS_MAIN(window_placement_test)
#include "window_placement_test.moc"
