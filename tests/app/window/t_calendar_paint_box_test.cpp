// The calendar's paint box marks the keyboard focus: a one-pixel ring in the palette's highlight
// colour just outside it while it has the focus, none once it has lost it, nothing of the calendar
// covered, and no paint of the calendar for gaining or losing the focus.
#include "app/window/t_calendar_paint_box.h"

#include "platform/t_canvas.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class t_calendar_paint_box_test : public QObject
{
    Q_OBJECT

private slots:
    void shows_a_focus_frame_only_while_focused()
    {
        QWidget window;
        auto* panel = new QWidget(&window);
        auto* inside = new QVBoxLayout(panel);
        inside->setContentsMargins(2, 2, 2, 2); // the room of the main window's panel border
        auto* box = new t_calendar_paint_box(panel);
        inside->addWidget(box);
        auto* edit = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel, 1);
        layout->addWidget(edit);
        window.resize(300, 240);
        // The calendar's paint covers the whole box in white.
        box->on_paint = [box](t_canvas& canvas)
        {
            canvas.set_brush_colour(0xFFFFFF);
            canvas.set_brush_style(t_brush_style::solid);
            canvas.set_pen_colour(0xFFFFFF);
            canvas.rectangle(0, 0, box->width(), box->height());
        };
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QColor mark = box->palette().color(QPalette::Highlight);
        const QColor white(255, 255, 255);
        QCoreApplication::processEvents();
        // Around the box, in the panel's coordinates: its ring is the pixel just outside it.
        const QRect g = box->geometry();
        const QPoint ring[] = {{g.left() - 1, g.top() - 1},
                               {g.center().x(), g.top() - 1},
                               {g.right() + 1, g.center().y()},
                               {g.center().x(), g.bottom() + 1},
                               {g.left() - 1, g.bottom() + 1}};
        int paints = 0;
        struct counter : QObject
        {
            int& n;
            explicit counter(int& n) : n(n) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                n += e->type() == QEvent::Paint;
                return false;
            }
        } count(paints);
        box->installEventFilter(&count);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::qWait(20);
        box->removeEventFilter(&count);
        QImage shot = panel->grab().toImage();
        for (const QPoint& p : ring)
            QCOMPARE(shot.pixelColor(p), mark);
        QVERIFY(shot.pixelColor(g.left() - 2, g.center().y()) != mark); // no wider
        QCOMPARE(shot.pixelColor(g.topLeft()), white);
        QCOMPARE(shot.pixelColor(g.bottomRight()), white);
        QCOMPARE(shot.pixelColor(g.center()), white);

        box->installEventFilter(&count);
        edit->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        QTest::qWait(20);
        box->removeEventFilter(&count);
        QCOMPARE(paints, 0); // neither change painted the calendar
        shot = panel->grab().toImage();
        for (const QPoint& p : ring)
            QVERIFY(shot.pixelColor(p) != mark);
    }
};

QTEST_MAIN(t_calendar_paint_box_test)
#include "t_calendar_paint_box_test.moc"
