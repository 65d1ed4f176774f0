// Typing that is not entered, in the real main window: what the user typed for a block and did
// not enter stays its draft when the crosshair moves on, in the settings file when the window
// closes, and is back in the edit line (and said on the hint line) when the block is under the
// crosshair again; an entry, or the line typed back to the message or emptied, ends it; nothing
// of a draft reaches the store, the data file or the log unless the user enters it.
#include "app/window/t_calendar_paint_adapter.h"
#include "messages/blk_date_time.h"
#include "support/main_form_harness.h"

#include <QLineEdit>
#include <QtTest>

#include <filesystem>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

// What the user does to the edit line after typing in it, before the crosshair moves on.
enum class then
{
    nothing,
    typed_back_to_the_message,
    emptied,
    entered,
};

// Moves the calendar by shift+arrow steps, as the user does, and paints.
void steps(TMainForm& f, Qt::Key key, int count)
{
    for (int i = 0; i < count; ++i)
        f.FormKeyDown(key, Qt::ShiftModifier);
    main_form_harness::paint_now(f);
}

// The day block one step up and left of the first view's crosshair, with a message of its own.
t_mess_key go_to_a_day(TMainForm& f)
{
    f.LevelItmClick(day_level);
    steps(f, Qt::Key_Left, 1);
    steps(f, Qt::Key_Up, 1);
    return f.centre.key();
}

void type(TMainForm& f, const QString& text)
{
    f.MessageEdit->setFocus();
    f.MessageEdit->selectAll();
    QTest::keyClicks(f.MessageEdit, text);
}
} // namespace

class t_centre_block_display_test : public QObject
{
    Q_OBJECT

private slots:
    void typing_not_entered_waits_for_its_block_data();
    void typing_not_entered_waits_for_its_block();
    void drafts_outlive_the_window_and_only_enter_enters_them();
};

void t_centre_block_display_test::typing_not_entered_waits_for_its_block_data()
{
    QTest::addColumn<then>("after");
    QTest::addColumn<QString>("back"); // the edit line when the block is back
    QTest::addColumn<bool>("a_draft"); // ... and whether it is a draft
    QTest::newRow("left as typed") << then::nothing << "typed" << true;
    QTest::newRow("typed back to the message")
        << then::typed_back_to_the_message << "stored" << false;
    QTest::newRow("emptied") << then::emptied << "stored" << false;
    QTest::newRow("entered") << then::entered << "typed" << false;
}

void t_centre_block_display_test::typing_not_entered_waits_for_its_block()
{
    QFETCH(then, after);
    QFETCH(QString, back);
    QFETCH(bool, a_draft);
    main_form_harness h(pinned);
    auto f = h.make_form();
    const t_mess_key day = go_to_a_day(*f);
    f->mess_list->add({"stored", day.yr, day.mth, day.day, -1, -1});
    main_form_harness::paint_now(*f);
    QCOMPARE(f->MessageEdit->text(), QString("stored"));
    type(*f, "typed");
    switch (after)
    {
    case then::nothing:
        break;
    case then::typed_back_to_the_message:
        type(*f, "stored");
        break;
    case then::emptied:
        f->MessageEdit->selectAll();
        QTest::keyClick(f->MessageEdit, Qt::Key_Backspace);
        break;
    case then::entered:
        QTest::keyClick(f->MessageEdit, Qt::Key_Return);
        break;
    }
    const std::size_t stored = f->mess_list->count();

    steps(*f, Qt::Key_Right, 2);
    QVERIFY(!(f->centre.key() == day));
    QVERIFY2(f->MessageEdit->text() != "typed", "another block shows its own message");
    QCOMPARE(f->drafts.find(day) != nullptr, a_draft);
    QVERIFY(!f->paint_adapter().reminder_line().shown());
    steps(*f, Qt::Key_Left, 2);
    QCOMPARE(f->centre.key(), day);
    QCOMPARE(f->MessageEdit->text(), back);
    QCOMPARE(f->MessageEdit->isVisible(), true);
    QCOMPARE(f->paint_adapter().reminder_line().shown(), a_draft);
    QCOMPARE(f->mess_list->count(), stored); // a draft is never a message

    // Left alone, a draft put back stays one; the next visit shows it again.
    steps(*f, Qt::Key_Right, 2);
    steps(*f, Qt::Key_Left, 2);
    QCOMPARE(f->MessageEdit->text(), back);
    QCOMPARE(f->mess_list->count(), stored);
}

void t_centre_block_display_test::drafts_outlive_the_window_and_only_enter_enters_them()
{
    main_form_harness h(pinned);
    t_mess_key day;
    {
        auto f = h.make_form();
        day = go_to_a_day(*f);
        type(*f, "kept for later");
        f->close(); // as Exit, a signal and the loss of the display do
        QVERIFY(!f->isVisible());
    }
    const std::string ini = read_bytes(h.dir.file("horavex.ini"));
    QVERIFY2(ini.find("\r\n[Drafts]\r\n") != std::string::npos, ini.c_str());
    QVERIFY2(ini.find("=kept for later\r\n") != std::string::npos, ini.c_str());
    QVERIFY(!std::filesystem::exists(h.dir.file("horavex.log")));
    QVERIFY(read_bytes(h.dir.file("horavex.dat")).empty());

    auto f = h.make_form(); // opens where it was left, at that day
    QCOMPARE(f->centre.key(), day);
    QCOMPARE(f->MessageEdit->text(), QString("kept for later"));
    QCOMPARE(f->mess_list->count(), std::size_t(0));
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    QCOMPARE(f->mess_list->count(), std::size_t(1));
    QCOMPARE(QString::fromStdString(std::string((*f->mess_list)[0].mess)), QString("kept for later"));
    QVERIFY(f->drafts.find(day) == nullptr);
    f->close();
    QVERIFY(read_bytes(h.dir.file("horavex.ini")).find("[Drafts]") == std::string::npos);

    // The day has begun by the next start: its draft could never be entered, and is gone.
    f.reset();
    {
        auto g = h.make_form();
        type(*g, "too late");
        g->close();
    }
    h.clock.set(blk_date_time(day.yr, day.mth, day.day, -1, -1));
    auto late = h.make_form();
    QCOMPARE(late->drafts.count(), std::size_t(0));
}

QTEST_MAIN(t_centre_block_display_test)
#include "t_centre_block_display_test.moc"
