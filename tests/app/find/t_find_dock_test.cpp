// The find panel in the real main window, the clock pinned at Thursday 20 March 2031, 10:40:
// Ctrl+F opens it docked and focused, a query lists the matching messages, Enter brings the
// chosen block under the crosshair (and the panel keeps the focus through the paints), keys
// typed in it never steer the calendar, Esc closes it and hands the focus back, entries and
// removals show in the rows at once, and a large store's rows are made aside.
#include "app/find/t_find_dock.h"
#include "app/find/t_find_panel.h"
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

QStringList rows_of(const t_find_panel& panel)
{
    QStringList rows;
    const QAbstractItemModel* model = panel.result_list()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    return rows;
}

} // namespace

class t_find_dock_test : public QObject
{
    Q_OBJECT

    std::unique_ptr<main_form_harness> h;
    std::unique_ptr<TMainForm> f;
    QDockWidget* dock = nullptr;
    t_find_panel* panel = nullptr;

    void start(const std::vector<t_list_itm>& messages)
    {
        h->write_messages(messages);
        f = h->make_form();
        dock = f->findChild<QDockWidget*>("FindDock");
        panel = f->findChild<t_find_panel*>("FindPanel");
        QVERIFY(dock && panel);
    }
    void open_with_ctrl_f()
    {
        QTest::keyClick(main_form_harness::key_target(*f), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(dock->isVisible());
    }
    void type(const QString& query)
    {
        panel->query_edit()->selectAll();
        QTest::keyClicks(panel->query_edit(), query);
        QTRY_COMPARE(panel->query_edit()->text(), query);
        QTest::qWait(20); // the query runs once the keys stop coming
    }
    void centre_on_day(const t_mess_key& key)
    {
        QVERIFY(bring_block_under_crosshair(
            *f->block_mover, key, day_level, f->CalendarPaintBox->width(),
            f->CalendarPaintBox->height(), 9, pinned, f->locale().first_day_of_week));
        main_form_harness::paint_now(*f);
    }

private slots:
    void init() { h = std::make_unique<main_form_harness>(pinned); }
    void cleanup()
    {
        f.reset();
        h.reset();
    }

    void ctrl_f_opens_the_panel_docked_and_focused();
    void enter_brings_the_chosen_block_under_the_crosshair();
    void keys_typed_in_the_panel_never_steer_the_calendar();
    void esc_closes_and_hands_the_focus_back_data();
    void esc_closes_and_hands_the_focus_back();
    void entries_and_removals_show_in_the_rows();
    void a_large_store_is_rebuilt_aside_and_keeps_entries_made_meanwhile();
};

void t_find_dock_test::ctrl_f_opens_the_panel_docked_and_focused()
{
    start({{"Car service", 2031, 3, 21, 9, -1}, {"Dentist", 2031, 3, 25, -1, -1}});
    QVERIFY(!dock->isVisible());
    open_with_ctrl_f();
    QCOMPARE(f->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QVERIFY(!dock->isFloating());
    QVERIFY(panel->query_edit()->hasFocus());
    // The empty query lists the agenda: both messages lie ahead.
    QCOMPARE(rows_of(*panel).size(), 2);
    type("car");
    const QStringList rows = rows_of(*panel);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].endsWith(QString::fromUtf8("— Hour — Car service")), qPrintable(rows[0]));
}

void t_find_dock_test::enter_brings_the_chosen_block_under_the_crosshair()
{
    start({{"Car service", 2031, 3, 21, 9, -1},
           {"Dentist", 2032, 6, 14, -1, -1},
           {"Dentist again", 2033, 2, -1, -1, -1}});
    f->LevelItmClick(yr_level);
    open_with_ctrl_f();
    type("dentist");
    QCOMPARE(rows_of(*panel).size(), 2);
    QTest::keyClick(panel->query_edit(), Qt::Key_Return);
    main_form_harness::paint_now(*f);
    QCOMPARE(f->centre.key(), (t_mess_key{2032, 6, 14, -1, -1}));
    QCOMPARE(f->block_mover->get_size_x(), level_zoom_size(day_level, 9));
    QCOMPARE(f->MessageEdit->text(), QString("Dentist"));
    // The edit line shows, but the panel keeps the focus through the paints.
    QVERIFY(f->MessageEdit->isVisible());
    QVERIFY(panel->query_edit()->hasFocus());

    QTest::keyClick(panel->query_edit(), Qt::Key_Down); // the month row
    QTest::keyClick(panel->query_edit(), Qt::Key_Enter);
    main_form_harness::paint_now(*f);
    QCOMPARE(f->centre.key(), (t_mess_key{2033, 2, -1, -1, -1}));
    QCOMPARE(f->MonthLabel->text(), QString("Feb"));
    QVERIFY(panel->query_edit()->hasFocus());

    // A double click on a row chooses it too.
    const QModelIndex first = panel->result_list()->model()->index(0, 0);
    const QRect place = panel->result_list()->visualRect(first);
    QTest::mouseClick(panel->result_list()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(panel->result_list()->viewport(), Qt::LeftButton, {}, place.center());
    main_form_harness::paint_now(*f);
    QCOMPARE(f->centre.key(), (t_mess_key{2032, 6, 14, -1, -1}));
}

void t_find_dock_test::keys_typed_in_the_panel_never_steer_the_calendar()
{
    start({{"Car service", 2031, 3, 21, 9, -1}});
    f->LevelItmClick(mth_level);
    main_form_harness::paint_now(*f);
    open_with_ctrl_f();
    type("service");
    const double x0 = f->block_mover->get_pos_x(), size0 = f->block_mover->get_size_x();
    QTest::keyClick(panel->query_edit(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(panel->query_edit(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(panel->query_edit(), Qt::Key_PageUp, Qt::ShiftModifier);
    QTest::keyClick(panel->result_list(), Qt::Key_Right, Qt::ShiftModifier);
    main_form_harness::paint_now(*f);
    QCOMPARE(f->block_mover->get_pos_x(), x0);
    QCOMPARE(f->block_mover->get_size_x(), size0);
    // Shift+Left edited the query's selection instead.
    QCOMPARE(panel->query_edit()->selectedText(), QString("ce"));
}

void t_find_dock_test::esc_closes_and_hands_the_focus_back_data()
{
    QTest::addColumn<bool>("future_block"); // under the crosshair: the edit line shows
    QTest::newRow("to the edit line") << true;
    QTest::newRow("to the calendar while the edit line is hidden") << false;
}

void t_find_dock_test::esc_closes_and_hands_the_focus_back()
{
    QFETCH(bool, future_block);
    start({{"Car service", 2031, 3, 21, 9, -1}});
    centre_on_day(future_block ? t_mess_key{2031, 3, 26, -1, -1} : t_mess_key{2031, 3, 19, -1, -1});
    QCOMPARE(f->MessageEdit->isVisible(), future_block);
    open_with_ctrl_f();
    QVERIFY(panel->query_edit()->hasFocus());
    QTest::keyClick(panel->query_edit(), Qt::Key_Escape);
    QTRY_VERIFY(!dock->isVisible());
    QWidget* expected = future_block ? static_cast<QWidget*>(f->MessageEdit) : f->CalendarPaintBox;
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    main_form_harness::paint_now(*f);
    QCOMPARE(QApplication::focusWidget(), expected);
    // Opened again, it comes back with its query selected.
    open_with_ctrl_f();
    QVERIFY(panel->query_edit()->hasFocus());
}

void t_find_dock_test::entries_and_removals_show_in_the_rows()
{
    start({{"Car service", 2031, 3, 21, 9, -1}});
    open_with_ctrl_f();
    type("dentist");
    QVERIFY(rows_of(*panel).isEmpty());
    centre_on_day({2031, 3, 26, -1, -1});
    f->MessageEdit->setFocus();
    f->MessageEdit->setText("Dentist at nine");
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    QStringList rows = rows_of(*panel);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].endsWith(QString::fromUtf8("— Day — Dentist at nine")), qPrintable(rows[0]));
    main_form_harness::paint_now(*f);
    f->MessageEdit->clear();
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    QVERIFY(rows_of(*panel).isEmpty());
}

// Twelve thousand messages: the rows are made on a thread of their own after the start-up
// read; an entry made at once waits for them and is among them.
void t_find_dock_test::a_large_store_is_rebuilt_aside_and_keeps_entries_made_meanwhile()
{
    std::vector<t_list_itm> many;
    for (int i = 0; many.size() < t_find_dock::rebuild_aside_from + 2000; ++i)
        many.emplace_back("Lesson " + std::to_string(i), 2032, 1 + i % 12, 1 + i / 12 % 28,
                          i / 336 % 24, i / 8064 % 4 * 15);
    many.emplace_back("Piano recital", 2033, 5, -1, -1, -1);
    start(many);
    centre_on_day({2031, 3, 26, -1, -1});
    f->MessageEdit->setFocus();
    f->MessageEdit->setText("Piano tuning");
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    open_with_ctrl_f();
    type("piano");
    QTRY_COMPARE(rows_of(*panel).size(), 2);
    const QStringList rows = rows_of(*panel);
    QVERIFY2(rows[0].endsWith(QString::fromUtf8("— Piano tuning")), qPrintable(rows[0]));
    QVERIFY2(rows[1].endsWith(QString::fromUtf8("— Piano recital")), qPrintable(rows[1]));
    type("lesson 11999");
    QCOMPARE(rows_of(*panel).size(), 1);
}

QTEST_MAIN(t_find_dock_test)
#include "t_find_dock_test.moc"
