// The find panel and its rows, with the clock pinned at Friday 14 July 2028, 15:40 and British
// English words: typing filters without regard to case and accents, rows come in time order
// with one row per block and its newest text, Enter and a double click choose a block, Esc
// closes, an empty query lists the agenda, the rows follow entries and removals, the count
// line says how many there are, and every row is there at once: Ctrl+End reaches the last of
// a million matches.
#include "app/find/t_find_panel.h"

#include "messages/t_mess_list.h"
#include "platform/t_clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace
{
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

void add(t_mess_list& list, const char* text, t_mess_key k)
{
    list.add(t_list_itm(text, k.yr, k.mth, k.day, k.hr, k.qtr_hr));
}

QStringList shown(const t_find_model& model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows << model.index(i).data().toString();
    return rows;
}

const QLocale british(QLocale::English, QLocale::UnitedKingdom);
} // namespace

class t_find_panel_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(british); }
    void init();
    void typing_filters_without_case_and_accents_data();
    void typing_filters_without_case_and_accents();
    void a_block_with_several_records_shows_once_with_the_newest_text();
    void the_empty_query_lists_the_agenda_from_now();
    void the_agenda_drops_what_has_ended_as_time_passes();
    void enter_chooses_the_current_row();
    void double_click_chooses_the_row();
    void esc_hides_the_panel();
    void rows_follow_entries_and_removals();
    void the_count_line_follows_the_rows();
    void every_row_is_there_at_once();
    void a_million_matches_are_counted_and_the_last_is_reached_at_once();

private:
    void type(const QString& text);

    t_fixed_clock clock{at(2028, 7, 14, 15, 40)};
    t_mess_list list;
    std::unique_ptr<t_find_model> model;
    std::unique_ptr<t_find_panel> panel;
};

void t_find_panel_test::init()
{
    clock.set(at(2028, 7, 14, 15, 40)); // a test before may have moved it on
    list = t_mess_list();
    add(list, "Café with Zoë", {2028, 7, 20, -1, -1});
    add(list, "CAFE meeting", {2028, 7, 14, 10, -1});
    add(list, "Dentist", {2028, 7, 14, 15, 30});
    add(list, "Car service", {2028, 8, 1, 9, -1});
    add(list, "Old cafe\u0301 bill", {2028, 1, 5, -1, -1});
    add(list, "Big year", {2029, -1, -1, -1, -1});
    add(list, "Summer", {2028, 7, -1, -1, -1});
    add(list, "Car service moved", {2028, 8, 1, 9, -1});
    add(list, "ﬁnance meeting", {2027, 9, 1, -1, -1});
    add(list, "Straße ﬁnal check", {2027, 9, 6, -1, -1});
    model = std::make_unique<t_find_model>(clock, false, british);
    model->rebuild(list);
    panel = std::make_unique<t_find_panel>(*model);
    panel->resize(500, 300);
    panel->open();
}

void t_find_panel_test::type(const QString& text)
{
    panel->query_edit()->clear();
    // Qt Test types only the keys of ASCII; other text comes as an input method gives it.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(panel->query_edit(), text);
    else
        panel->query_edit()->insert(text);
    QTRY_COMPARE(model->query(), text.trimmed()); // without the outer spaces
}

void t_find_panel_test::typing_filters_without_case_and_accents_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");
    const QStringList cafes{QStringLiteral("Wednesday, 5 January 2028 — Day — Old cafe\u0301 bill"),
                            QStringLiteral("Friday, 14 July 2028 10 am — Hour — CAFE meeting"),
                            QStringLiteral("Thursday, 20 July 2028 — Day — Café with Zoë")};
    QTest::newRow("plain finds accented") << QStringLiteral("cafe") << cafes;
    QTest::newRow("accented finds plain") << QStringLiteral("CAFÉ") << cafes;
    QTest::newRow("inside a word") << QStringLiteral("zoe") << QStringList{cafes[2]};
    QTest::newRow("month and year rows")
        << QStringLiteral("SUMMER") << QStringList{QStringLiteral("July 2028 — Month — Summer")};
    QTest::newRow("quarter hour row")
        << QStringLiteral("dent")
        << QStringList{QStringLiteral("Friday, 14 July 2028 3:30 pm — Quarter hour — Dentist")};
    QTest::newRow("year row") << QStringLiteral("big")
                              << QStringList{QStringLiteral("2029 — Year — Big year")};
    QTest::newRow("full case folding")
        << QStringLiteral("strasse ﬁ")
        << QStringList{QStringLiteral("Monday, 6 September 2027 — Day — Straße ﬁnal check")};
    QTest::newRow("ligature found by its letters")
        << QStringLiteral("finance")
        << QStringList{QStringLiteral("Wednesday, 1 September 2027 — Day — ﬁnance meeting")};
    QTest::newRow("outer spaces go") << QStringLiteral("  zoe ") << QStringList{cafes[2]};
    QTest::newRow("nothing") << QStringLiteral("cafes") << QStringList{};
}

void t_find_panel_test::typing_filters_without_case_and_accents()
{
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    type(query);
    QCOMPARE(shown(*model), rows);
}

void t_find_panel_test::a_block_with_several_records_shows_once_with_the_newest_text()
{
    type(QStringLiteral("car service"));
    QCOMPARE(shown(*model),
             QStringList{QStringLiteral("Tuesday, 1 August 2028 9 am — Hour — Car service moved")});
}

// The panel stays open while the day goes on: at 15:40 the quarter hour from 15:30 shows; at
// 15:46 it has ended and goes, at 1 August 10:00 the month and the 9 am hour go too. The
// rows of a query are not the agenda's and stay.
void t_find_panel_test::the_agenda_drops_what_has_ended_as_time_passes()
{
    type(QStringLiteral("x"));
    panel->query_edit()->clear();
    QTRY_COMPARE(model->query(), QString());
    QCOMPARE(model->rowCount(), 5);
    model->drop_ended();
    QCOMPARE(model->rowCount(), 5); // nothing has ended yet

    clock.set(at(2028, 7, 14, 15, 46));
    model->drop_ended();
    QCOMPARE(shown(*model),
             (QStringList{QStringLiteral("July 2028 — Month — Summer"),
                          QStringLiteral("Thursday, 20 July 2028 — Day — Café with Zoë"),
                          QStringLiteral("Tuesday, 1 August 2028 9 am — Hour — Car service moved"),
                          QStringLiteral("2029 — Year — Big year")}));

    clock.set(at(2028, 8, 1, 10, 0));
    model->drop_ended();
    QCOMPARE(shown(*model), (QStringList{QStringLiteral("2029 — Year — Big year")}));

    type(QStringLiteral("cafe"));
    QTRY_COMPARE(model->query(), QStringLiteral("cafe"));
    const int found = model->rowCount();
    QVERIFY(found > 0);
    model->drop_ended();
    QCOMPARE(model->rowCount(), found);
}

void t_find_panel_test::the_empty_query_lists_the_agenda_from_now()
{
    type(QStringLiteral("x"));
    panel->query_edit()->clear();
    QTRY_COMPARE(model->query(), QString());
    // The month and the quarter hour that hold 15:40 have not ended; 10 am and 5 January have.
    QCOMPARE(shown(*model),
             (QStringList{QStringLiteral("July 2028 — Month — Summer"),
                          QStringLiteral("Friday, 14 July 2028 3:30 pm — Quarter hour — Dentist"),
                          QStringLiteral("Thursday, 20 July 2028 — Day — Café with Zoë"),
                          QStringLiteral("Tuesday, 1 August 2028 9 am — Hour — Car service moved"),
                          QStringLiteral("2029 — Year — Big year")}));
    // A blank query is the agenda too.
    type(QStringLiteral("   "));
    QCOMPARE(model->rowCount(), 5);
}

void t_find_panel_test::enter_chooses_the_current_row()
{
    QSignalSpy chosen(panel.get(), &t_find_panel::block_chosen);
    type(QStringLiteral("cafe"));
    QTest::keyClick(panel->query_edit(), Qt::Key_Down); // from the first row to the second
    QTest::keyClick(panel->query_edit(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<unsigned>(), 3u);
    QCOMPARE(chosen.at(0).at(1).value<t_mess_key>(), (t_mess_key{2028, 7, 14, 10, -1}));

    // Enter straight after typing acts on the new query's first row.
    QTest::keyClicks(panel->query_edit(), QStringLiteral(" with"));
    QTest::keyClick(panel->query_edit(), Qt::Key_Enter);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).value<unsigned>(), 2u);
    QCOMPARE(chosen.at(1).at(1).value<t_mess_key>(), (t_mess_key{2028, 7, 20, -1, -1}));

    // Enter in the list itself.
    type(QStringLiteral("e"));
    panel->result_list()->setCurrentIndex(model->index(model->row_of({2029, -1, -1, -1, -1})));
    QTest::keyClick(panel->result_list(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(chosen.at(2).at(0).value<unsigned>(), 0u);
    QCOMPARE(chosen.at(2).at(1).value<t_mess_key>(), (t_mess_key{2029, -1, -1, -1, -1}));
}

void t_find_panel_test::double_click_chooses_the_row()
{
    QSignalSpy chosen(panel.get(), &t_find_panel::block_chosen);
    type(QStringLiteral("dent"));
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QListView* view = panel->result_list();
    const QRect cell = view->visualRect(model->index(0));
    // A real double click: a press and release, then the double click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<unsigned>(), 4u);
    QCOMPARE(chosen.at(0).at(1).value<t_mess_key>(), (t_mess_key{2028, 7, 14, 15, 30}));
}

void t_find_panel_test::esc_hides_the_panel()
{
    QSignalSpy closed(panel.get(), &t_find_panel::closed);
    QSignalSpy chosen(panel.get(), &t_find_panel::block_chosen);
    QVERIFY(panel->isVisible());
    QTest::keyClick(panel->query_edit(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!panel->isVisible());
    QCOMPARE(chosen.count(), 0);
    panel->open();
    QVERIFY(panel->isVisible());
    QTest::keyClick(panel->result_list(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 2);
    QVERIFY(!panel->isVisible());
}

void t_find_panel_test::rows_follow_entries_and_removals()
{
    type(QStringLiteral("cafe"));
    panel->result_list()->setCurrentIndex(model->index(2)); // Café with Zoë
    add(list, "Cafe\u0301 again", {2028, 7, 1, -1, -1});
    model->added(list[list.count() - 1]);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->key_at(1), (t_mess_key{2028, 7, 1, -1, -1}));
    // The row that was current stays current.
    QCOMPARE(panel->result_list()->currentIndex().row(), 3);

    add(list, "Tea instead", {2028, 7, 14, 10, -1}); // replaces CAFE meeting
    model->added(list[list.count() - 1]);
    QCOMPARE(model->rowCount(), 3);

    delete_mess(list, 2028, 7, 20, -1, -1);
    model->removed({2028, 7, 20, -1, -1});
    QCOMPARE(shown(*model),
             (QStringList{QStringLiteral("Wednesday, 5 January 2028 — Day — Old cafe\u0301 bill"),
                          QStringLiteral("Saturday, 1 July 2028 — Day — Cafe\u0301 again")}));
}

void t_find_panel_test::the_count_line_follows_the_rows()
{
    const auto count_line = [this] { return panel->count_label()->text(); };
    type(QStringLiteral("cafe"));
    QCOMPARE(count_line(), QStringLiteral("3 messages found"));
    type(QStringLiteral("dent"));
    QCOMPARE(count_line(), QStringLiteral("1 message found"));
    add(list, "Dentist again", {2028, 9, 1, -1, -1});
    model->added(list[list.count() - 1]);
    QCOMPARE(count_line(), QStringLiteral("2 messages found"));
    delete_mess(list, 2028, 9, 1, -1, -1);
    model->removed({2028, 9, 1, -1, -1});
    QCOMPARE(count_line(), QStringLiteral("1 message found"));
    type(QStringLiteral("cafes"));
    QCOMPARE(count_line(), QStringLiteral("No messages found"));
    panel->query_edit()->clear();
    QTRY_COMPARE(model->query(), QString());
    QCOMPARE(count_line(), QStringLiteral("5 messages from now on"));
}

void t_find_panel_test::every_row_is_there_at_once()
{
    for (int day = 1; day <= 31; ++day)
        for (int hr = 0; hr < 4; ++hr)
            add(list, "Walk", {2030, 1, day, hr, -1});
    model->rebuild(list);
    type(QStringLiteral("walk"));
    QTRY_VERIFY(model->complete());
    QCOMPARE(model->rowCount(), 124);
    QCOMPARE(model->key_at(123), (t_mess_key{2030, 1, 31, 3, -1}));
    QCOMPARE(model->index(123).data().toString(),
             QStringLiteral("Thursday, 31 January 2030 3 am — Hour — Walk"));
    // The row of any block among them, by its key.
    QCOMPARE(model->row_of({2030, 1, 2, 1, -1}), 5);
    QCOMPARE(model->row_of({2030, 1, 2, 4, -1}), -1);
}

// A million quarter hours from 2030 on, each with a walk: the count and the last row come with
// the query, and Ctrl+End from the query line makes the last one current and scrolls to it.
void t_find_panel_test::a_million_matches_are_counted_and_the_last_is_reached_at_once()
{
    constexpr int count = 1000000;
    list = t_mess_list();
    list.reserve(count);
    t_mess_key last{};
    for (int i = 0; i < count; ++i)
    {
        const t_date_time begin = at(2030, 1, 1) + encode_time(0, 15) * i;
        const t_date_parts d = decode_date_time(begin);
        last = {d.year, d.month, d.day, d.hour, d.minute};
        add(list, i % 2 ? "Walk the dog" : "WALK in the park", last);
    }
    model->rebuild(list);
    panel->query_edit()->clear();
    QTest::keyClicks(panel->query_edit(), QStringLiteral("walk"));
    QTRY_COMPARE(model->query(), QStringLiteral("walk"));
    // The first screen first, then the rest in turns of the event loop: meanwhile the rows are
    // the first ones, in order, and the count line says that finding goes on.
    if (!model->complete())
    {
        const int found = model->rowCount();
        QVERIFY(found >= int(t_find_model::first_screen_rows));
        QVERIFY(found < count);
        const t_date_parts d = decode_date_time(at(2030, 1, 1) + encode_time(0, 15) * (found - 1));
        QCOMPARE(model->key_at(found - 1), (t_mess_key{d.year, d.month, d.day, d.hour, d.minute}));
        QCOMPARE(panel->count_label()->text(), QStringLiteral("Finding messages…"));
    }
    QTRY_VERIFY(model->complete());
    QCOMPARE(model->rowCount(), count);
    QCOMPARE(panel->count_label()->text(), QStringLiteral("1,000,000 messages found"));
    QCOMPARE(model->key_at(count - 1), last);
    QTest::keyClick(panel->query_edit(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(panel->result_list()->currentIndex().row(), count - 1);
    QScrollBar* bar = panel->result_list()->verticalScrollBar();
    QTRY_COMPARE(bar->value(), bar->maximum());
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(model->index(count - 1).data().toString(),
             QStringLiteral("Tuesday, 9 July 2058 3:45 pm — Quarter hour — Walk the dog"));
    QTest::keyClick(panel->query_edit(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(panel->result_list()->currentIndex().row(), 0);
}

QTEST_MAIN(t_find_panel_test)
#include "t_find_panel_test.moc"
