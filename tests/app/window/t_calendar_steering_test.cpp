// The calendar's steering on the real main window, the clock pinned at Thursday 20 March 2031,
// 10:40: the wheel and touchpad pinches step the zoom exactly as Shift+Page Up / Page Down do
// (partial turns gathered, nothing while a zoom press is held), a zoom press held down steps
// again at every tick of the zoom timer until the release or the last level while a click
// stays one step, and Today brings the present moment under the crosshair, on its block at the
// level drawn, also from the edit line, where every menu shortcut wins over the line's keys.
#include "app/find/t_find_panel.h"
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWheelEvent>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

struct mover_state
{
    double pos_x, pos_y, size_x, size_y;
    friend bool operator==(const mover_state&, const mover_state&) = default;
};

mover_state state_of(const TMainForm& f)
{
    const t_block_mover& m = *f.block_mover;
    return {m.get_pos_x(), m.get_pos_y(), m.get_size_x(), m.get_size_y()};
}

char* toString(const mover_state& s)
{
    return QTest::toString(QString("(%1, %2) %3 x %4")
                               .arg(s.pos_x)
                               .arg(s.pos_y)
                               .arg(s.size_x)
                               .arg(s.size_y)
                               .toUtf8()
                               .constData());
}

// Puts the day of key under the crosshair at the day level.
void centre_on_day(TMainForm& f, const t_mess_key& key)
{
    QVERIFY(bring_block_under_crosshair(*f.block_mover, key, day_level, f.CalendarPaintBox->width(),
                                        f.CalendarPaintBox->height(), 9, pinned,
                                        f.locale().first_day_of_week));
    main_form_harness::paint_now(f);
}

void turn_wheel(TMainForm& f, int angle)
{
    const QPointF at = main_form_harness::centre_of(f) + QPoint(30, 20);
    QWheelEvent event(at, f.CalendarPaintBox->mapToGlobal(at), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.CalendarPaintBox, &event);
}

void pinch(TMainForm& f, Qt::NativeGestureType type, double value = 0)
{
    const QPointF at = main_form_harness::centre_of(f);
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              f.CalendarPaintBox->mapToGlobal(at), value, QPointF());
    QApplication::sendEvent(f.CalendarPaintBox, &event);
}

// One tick of the zoom timer, as if its interval had passed.
void tick(TMainForm& f)
{
    QVERIFY(QMetaObject::invokeMethod(f.ZoomTimer, "timeout"));
}
} // namespace

class t_calendar_steering_test : public QObject
{
    Q_OBJECT

    std::unique_ptr<main_form_harness> h;

private slots:
    void init() { h = std::make_unique<main_form_harness>(pinned); }
    void cleanup() { h.reset(); }

    void the_wheel_steps_as_shift_page_up_and_down_data();
    void the_wheel_steps_as_shift_page_up_and_down();
    void a_wheel_turned_while_a_zoom_press_is_held_does_nothing();
    void a_pinch_steps_once_per_quarter_of_scale();
    void a_held_zoom_press_steps_at_every_tick_data();
    void a_held_zoom_press_steps_at_every_tick();
    void a_click_inside_the_circle_stays_one_step();
    void today_centres_the_present_block_at_the_level_drawn_data();
    void today_centres_the_present_block_at_the_level_drawn();
    void today_and_find_act_from_the_edit_line();
    void every_menu_shortcut_wins_in_the_edit_line();
};

void t_calendar_steering_test::the_wheel_steps_as_shift_page_up_and_down_data()
{
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<int>("key"); // what the same zoom takes on the keys, 0 for none
    QTest::addColumn<int>("presses");
    QTest::newRow("one notch away zooms in") << QList<int>{120} << int(Qt::Key_PageUp) << 1;
    QTest::newRow("one notch towards zooms out") << QList<int>{-120} << int(Qt::Key_PageDown) << 1;
    QTest::newRow("three parts of a notch") << QList<int>{40, 40, 40} << int(Qt::Key_PageUp) << 1;
    QTest::newRow("two parts are not yet a notch") << QList<int>{40, 40} << 0 << 0;
    QTest::newRow("two notches at once") << QList<int>{240} << int(Qt::Key_PageUp) << 2;
}

void t_calendar_steering_test::the_wheel_steps_as_shift_page_up_and_down()
{
    QFETCH(QList<int>, angles);
    QFETCH(int, key);
    QFETCH(int, presses);
    auto f = h->make_form();
    f->LevelItmClick(mth_level);
    f->block_mover->click(f->CalendarPaintBox->width() / 2 + 37, 50); // off the middle
    main_form_harness::paint_now(*f);
    const t_block_mover start = *f->block_mover;

    paint_counter counter(f->CalendarPaintBox);
    for (int angle : angles)
        turn_wheel(*f, angle);
    const mover_state by_wheel = state_of(*f);
    QTRY_COMPARE(counter.paints, presses > 0 ? 1 : 0);

    *f->block_mover = start;
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(main_form_harness::key_target(*f), Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(state_of(*f), by_wheel);
    if (presses == 0)
        QCOMPARE(by_wheel.size_x, 500.0);
    else
        QVERIFY(by_wheel.size_x != 500.0);
}

void t_calendar_steering_test::a_wheel_turned_while_a_zoom_press_is_held_does_nothing()
{
    auto f = h->make_form();
    f->LevelItmClick(mth_level);
    main_form_harness::paint_now(*f);
    const QPoint c = main_form_harness::centre_of(*f);
    QTest::mousePress(f->CalendarPaintBox, Qt::LeftButton, {}, c);
    QCOMPARE(f->block_mover->get_size_x(), 4800.0);
    const mover_state held = state_of(*f);
    turn_wheel(*f, 120);
    turn_wheel(*f, -80);
    QCOMPARE(state_of(*f), held);
    QTest::mouseRelease(f->CalendarPaintBox, Qt::LeftButton, {}, c);
    // The turns while held counted for nothing: 40 now is not the rest of a notch.
    turn_wheel(*f, 40);
    QCOMPARE(state_of(*f), held);
    turn_wheel(*f, 80);
    QCOMPARE(f->block_mover->get_size_x(), 26600.0);
}

void t_calendar_steering_test::a_pinch_steps_once_per_quarter_of_scale()
{
    auto f = h->make_form();
    f->LevelItmClick(mth_level);
    main_form_harness::paint_now(*f);
    const t_block_mover start = *f->block_mover;
    pinch(*f, Qt::BeginNativeGesture);
    pinch(*f, Qt::ZoomNativeGesture, 0.1);
    pinch(*f, Qt::ZoomNativeGesture, 0.1);
    QCOMPARE(f->block_mover->get_size_x(), 500.0);
    pinch(*f, Qt::ZoomNativeGesture, 0.1);
    const mover_state by_pinch = state_of(*f);
    pinch(*f, Qt::ZoomNativeGesture, 0.2); // counts afresh after a step
    QCOMPARE(state_of(*f), by_pinch);
    pinch(*f, Qt::EndNativeGesture);
    *f->block_mover = start;
    QTest::keyClick(main_form_harness::key_target(*f), Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(state_of(*f), by_pinch);

    // The next pinch starts from nothing, and closing the fingers zooms out.
    pinch(*f, Qt::BeginNativeGesture);
    pinch(*f, Qt::ZoomNativeGesture, 0.05);
    QCOMPARE(f->block_mover->get_size_x(), 4800.0);
    pinch(*f, Qt::ZoomNativeGesture, -0.25);
    QCOMPARE(f->block_mover->get_size_x(), 4800.0);
    pinch(*f, Qt::ZoomNativeGesture, -0.05);
    QCOMPARE(f->block_mover->get_size_x(), 500.0);
    pinch(*f, Qt::EndNativeGesture);
}

void t_calendar_steering_test::a_held_zoom_press_steps_at_every_tick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<unsigned>("level");      // to start from
    QTest::addColumn<QList<double>>("sizes"); // after the press, then after each tick
    QTest::addColumn<bool>("runs_on");        // the timer still runs after the last tick
    QTest::newRow("left from the year to the quarter hour")
        << Qt::LeftButton << unsigned(yr_level) << QList<double>{500, 4800, 26600, 95000} << false;
    QTest::newRow("left from the month, still held")
        << Qt::LeftButton << unsigned(mth_level) << QList<double>{4800, 26600, 95000} << false;
    QTest::newRow("right from the quarter hour to the year")
        << Qt::RightButton << unsigned(qtr_hr_level) << QList<double>{26600, 4800, 500, 175}
        << false;
    QTest::newRow("right from the quarter hour for two ticks")
        << Qt::RightButton << unsigned(qtr_hr_level) << QList<double>{26600, 4800, 500} << true;
}

// Held for three ticks: the press's step and one at each tick, each tick painting (without
// the crosshair), until the release or the last level stops the timer.
void t_calendar_steering_test::a_held_zoom_press_steps_at_every_tick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(unsigned, level);
    QFETCH(QList<double>, sizes);
    QFETCH(bool, runs_on);
    auto f = h->make_form();
    f->LevelItmClick(level);
    main_form_harness::paint_now(*f);
    QCOMPARE(f->ZoomTimer->interval(), 500);
    QVERIFY(!f->ZoomTimer->isActive());
    paint_counter counter(f->CalendarPaintBox);
    const QPoint c = main_form_harness::centre_of(*f);

    QTest::mousePress(f->CalendarPaintBox, button, {}, c);
    QCOMPARE(f->block_mover->get_size_x(), sizes[0]);
    QVERIFY(f->zoom_timer_enabled);
    QVERIFY(f->ZoomTimer->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0); // the press itself paints nothing
    for (qsizetype i = 1; i < sizes.size(); ++i)
    {
        tick(*f);
        QCOMPARE(f->block_mover->get_size_x(), sizes[i]);
        QTRY_COMPARE(counter.paints, int(i));
        QVERIFY(f->zoom_timer_enabled); // painted without the crosshair
    }
    QCOMPARE(f->ZoomTimer->isActive(), runs_on);
    QTest::mouseRelease(f->CalendarPaintBox, button, {}, c);
    QVERIFY(!f->ZoomTimer->isActive());
    QVERIFY(!f->zoom_timer_enabled);
    // A tick that was already on its way when the button came up changes nothing.
    tick(*f);
    QCOMPARE(f->block_mover->get_size_x(), sizes.back());
}

void t_calendar_steering_test::a_click_inside_the_circle_stays_one_step()
{
    auto f = h->make_form();
    f->LevelItmClick(yr_level);
    main_form_harness::paint_now(*f);
    paint_counter counter(f->CalendarPaintBox);
    const QPoint c = main_form_harness::centre_of(*f);
    QTest::mousePress(f->CalendarPaintBox, Qt::LeftButton, {}, c);
    QTest::qWait(50);
    QCOMPARE(counter.paints, 0);
    QTest::mouseRelease(f->CalendarPaintBox, Qt::LeftButton, {}, c);
    QVERIFY(!f->ZoomTimer->isActive());
    QTRY_COMPARE(counter.paints, 1);
    QTest::qWait(600); // longer than the timer's interval: no second step comes
    QCOMPARE(f->block_mover->get_size_x(), 500.0);
    QCOMPARE(counter.paints, 1);
}

void t_calendar_steering_test::today_centres_the_present_block_at_the_level_drawn_data()
{
    QTest::addColumn<unsigned>("level");
    QTest::addColumn<t_mess_key>("centre");
    QTest::addColumn<QString>("day_label");
    QTest::newRow("year size: this year")
        << unsigned(yr_level) << t_mess_key{2031, -1, -1, -1, -1} << QString();
    QTest::newRow("month") << unsigned(mth_level) << t_mess_key{2031, 3, -1, -1, -1} << QString();
    QTest::newRow("day") << unsigned(day_level) << t_mess_key{2031, 3, 20, -1, -1}
                         << QString("Thu 20");
    QTest::newRow("hour") << unsigned(hr_level) << t_mess_key{2031, 3, 20, 10, -1}
                          << QString("Thu 20");
    QTest::newRow("quarter hour") << unsigned(qtr_hr_level) << t_mess_key{2031, 3, 20, 10, 30}
                                  << QString("Thu 20");
}

void t_calendar_steering_test::today_centres_the_present_block_at_the_level_drawn()
{
    QFETCH(unsigned, level);
    QFETCH(t_mess_key, centre);
    QFETCH(QString, day_label);
    auto f = h->make_form();
    f->LevelItmClick(level);
    // Far from today: eight fifths of the calendar to the right and down.
    for (int i = 0; i < 8; ++i)
    {
        f->FormKeyDown(Qt::Key_Right, Qt::ShiftModifier);
        f->FormKeyDown(Qt::Key_Down, Qt::ShiftModifier);
    }
    main_form_harness::paint_now(*f);
    QVERIFY(!(f->centre.key() == centre));
    const double size = f->block_mover->get_size_x();

    f->TodayItm->trigger();
    main_form_harness::paint_now(*f);
    QCOMPARE(f->centre.key(), centre);
    QCOMPARE(f->block_mover->get_size_x(), size);
    QCOMPARE(f->YearLabel->text(), QString("2031"));
    QCOMPARE(f->DayLabel->text(), day_label);
    QVERIFY(!f->MessageEdit->isVisible()); // the present block has begun
}

void t_calendar_steering_test::today_and_find_act_from_the_edit_line()
{
    auto f = h->make_form();
    centre_on_day(*f, {2031, 3, 25, -1, -1});
    QVERIFY(f->MessageEdit->isVisible());
    QVERIFY(f->MessageEdit->hasFocus());
    f->MessageEdit->setText("some text");
    f->MessageEdit->setCursorPosition(4);

    QTest::keyClick(f->MessageEdit, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f->MessageEdit->cursorPosition(), 4); // the line did not take the key
    main_form_harness::paint_now(*f);
    QCOMPARE(f->centre.key(), (t_mess_key{2031, 3, 20, -1, -1}));

    centre_on_day(*f, {2031, 3, 25, -1, -1});
    QVERIFY(f->MessageEdit->hasFocus());
    QTest::keyClick(f->MessageEdit, Qt::Key_F, Qt::ControlModifier);
    auto* dock = f->findChild<QDockWidget*>("FindDock");
    QVERIFY(dock);
    QTRY_VERIFY(dock->isVisible());
}

// The edit line claims many keys for itself (Ctrl+Home, Ctrl+C, Ctrl+X, ...); the key
// preview gives every shortcut of the menus to the menu instead.
void t_calendar_steering_test::every_menu_shortcut_wins_in_the_edit_line()
{
    auto f = h->make_form();
    f->MessageEdit->show();
    f->MessageEdit->setFocus();
    int checked = 0;
    for (QAction* item : f->menuBar()->findChildren<QAction*>())
    {
        if (item->shortcut().isEmpty() || !item->isEnabled())
            continue;
        const QKeyCombination key = item->shortcut()[0];
        QKeyEvent event(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
        event.ignore();
        QApplication::sendEvent(f->MessageEdit, &event);
        QVERIFY2(!event.isAccepted(), qPrintable(item->objectName()));
        ++checked;
    }
    QVERIFY(checked >= 15);
    QVERIFY(!f->TodayItm->shortcut().isEmpty() && !f->FindItm->shortcut().isEmpty());
}

QTEST_MAIN(t_calendar_steering_test)
#include "t_calendar_steering_test.moc"
