// What a screen reader is told of the real main window, in British English with the clock
// pinned at Thursday 20 March 2031, 10:40: the calendar's accessible interface (its name,
// role and focus), its description after each paint (the block under the crosshair with its
// level, its message, the blocks inside holding messages, and why no message can be entered
// there), the edit line named and described after its block, the status boxes named and read
// as text, and every move announced whatever has the focus. The events reach no listener on
// the offscreen platform, so the announcements are taken from Qt's update handler; the
// acceptance runs atspi.sh and orca.sh hear them through the desktop's accessibility bus.
#include "app/access/t_calendar_accessible.h"
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

#include "app/find/t_find_dock.h"
#include "app/find/t_find_panel.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

QString description_of(TMainForm& f)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.CalendarPaintBox);
    return face ? face->text(QAccessible::Description) : QString("no interface");
}

// What a reader heard announced last: the name of the window's notification, which shows
// itself with each announcement (Qt before 6.8 has no announcement of its own).
QObject* notification_of(TMainForm& f)
{
    return f.findChild<QObject*>("Announcement", Qt::FindDirectChildrenOnly);
}
QString announced(TMainForm& f)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notification_of(f));
    return face && face->role() == QAccessible::Notification ? face->text(QAccessible::Name)
                                                             : QString("no notification");
}
// Forgets what was heard, to hear whether the same words come again.
void forget_announced(TMainForm& f)
{
    notification_of(f)->setProperty("horavex_announced_words", QString());
}
} // namespace

class t_calendar_speech_test : public QObject
{
    Q_OBJECT

    std::unique_ptr<main_form_harness> h;
    std::unique_ptr<TMainForm> f;

    void centre_on(const t_mess_key& key, unsigned level)
    {
        QVERIFY(bring_block_under_crosshair(
            *f->block_mover, key, level, f->CalendarPaintBox->width(),
            f->CalendarPaintBox->height(), 9, pinned, f->locale().first_day_of_week));
        main_form_harness::paint_now(*f);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        t_calendar_accessible::install(); // as main() does before the window is built
    }
    void init()
    {
        h = std::make_unique<main_form_harness>(pinned);
        h->write_messages({{"Dentist", 2031, 3, 21, -1, -1},
                           {"Bring the forms", 2031, 3, 21, 9, -1},
                           {"Call back", 2031, 3, 21, 14, 30}});
        f = h->make_form();
    }
    void cleanup()
    {
        f.reset();
        h.reset();
    }

    void the_calendar_is_a_focusable_canvas_named_calendar();
    void the_description_names_the_block_its_message_and_what_lies_inside();
    void the_edit_line_is_named_after_its_block();
    void a_hidden_edit_line_is_explained_data();
    void a_hidden_edit_line_is_explained();
    void the_status_labels_are_named();
    void the_status_boxes_give_their_values_as_text();
    void every_move_is_announced_whatever_has_the_focus();
    void a_chosen_find_row_announces_where_the_calendar_went();
};

void t_calendar_speech_test::the_calendar_is_a_focusable_canvas_named_calendar()
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f->CalendarPaintBox);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Canvas);
    QCOMPARE(face->text(QAccessible::Name), QString("Calendar"));
    QVERIFY(face->state().focusable);
    centre_on({2031, 3, 19, -1, -1}, day_level); // a past day: the calendar keeps the focus
    QVERIFY(f->CalendarPaintBox->hasFocus());
    QVERIFY(face->state().focused);
}

void t_calendar_speech_test::the_description_names_the_block_its_message_and_what_lies_inside()
{
    centre_on({2031, 3, 21, -1, -1}, day_level);
    QCOMPARE(description_of(*f),
             QString("Friday, 21 March 2031, day. Message: Dentist. 2 more messages inside."));
    centre_on({2031, 3, 21, 9, -1}, hr_level);
    QCOMPARE(description_of(*f),
             QString("Friday, 21 March 2031, 9 am, hour. Message: Bring the forms."));
    centre_on({2031, 3, -1, -1, -1}, mth_level);
    QCOMPARE(description_of(*f), QString("March 2031, month. 3 messages inside. No message can be "
                                         "entered here: the block has begun."));
    // A message entered shows in the next description.
    centre_on({2031, 3, 22, -1, -1}, day_level);
    f->MessageEdit->setText("Market");
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    main_form_harness::paint_now(*f);
    QCOMPARE(description_of(*f), QString("Saturday, 22 March 2031, day. Message: Market."));
}

void t_calendar_speech_test::the_edit_line_is_named_after_its_block()
{
    centre_on({2031, 3, 21, 14, 30}, qtr_hr_level);
    QVERIFY(f->MessageEdit->isVisible());
    QCOMPARE(f->MessageEdit->accessibleName(),
             QString("Message for Friday, 21 March 2031, 2:30 pm, quarter hour"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f->MessageEdit);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name),
             QString("Message for Friday, 21 March 2031, 2:30 pm, quarter hour"));
    centre_on({2031, 3, 21, -1, -1}, day_level);
    QCOMPARE(f->MessageEdit->accessibleName(), QString("Message for Friday, 21 March 2031, day"));
}

void t_calendar_speech_test::a_hidden_edit_line_is_explained_data()
{
    QTest::addColumn<int>("view"); // 0 the present day, 1 the year size, 2 where months meet
    QTest::addColumn<QString>("reason");
    QTest::newRow("the block has begun") << 0 << QString("the block has begun.");
    QTest::newRow("the year size") << 1 << QString("zoom in to a month or finer.");
    QTest::newRow("between two blocks")
        << 2 << QString("the crosshair is between two blocks; move it a little.");
}

void t_calendar_speech_test::a_hidden_edit_line_is_explained()
{
    QFETCH(int, view);
    QFETCH(QString, reason);
    if (view == 0)
        centre_on({2031, 3, 20, -1, -1}, day_level);
    else if (view == 1)
        centre_on({2032, -1, -1, -1, -1}, yr_level);
    else
    {
        // At the day level, in the gap between January and February 2031.
        const t_block_placement top{0, 0, 4800, 4800};
        const auto jan = rect_of_block({2031, 1, -1, -1, -1}, mth_level, top, 2031);
        const auto feb = rect_of_block({2031, 2, -1, -1, -1}, mth_level, top, 2031);
        QVERIFY(jan && feb);
        const double x = (jan->x + jan->w + feb->x) / 2;
        const double y = jan->y + jan->h / 2;
        const int cx = f->CalendarPaintBox->width() / 2;
        const int cy = f->CalendarPaintBox->height() / 2;
        f->block_mover = std::make_unique<t_block_mover>(cx - x, cy - y, 4800, 4800, cx, cy);
        main_form_harness::paint_now(*f);
    }
    QVERIFY(!f->MessageEdit->isVisible());
    QVERIFY(f->CalendarPaintBox->hasFocus());
    const QString text = description_of(*f);
    QVERIFY2(text.endsWith(" No message can be entered here: " + reason), qPrintable(text));
}

void t_calendar_speech_test::the_status_labels_are_named()
{
    QCOMPARE(f->YearLabel->accessibleName(), QString("Year"));
    QCOMPARE(f->MonthLabel->accessibleName(), QString("Month"));
    QCOMPARE(f->DayLabel->accessibleName(), QString("Day"));
    QCOMPARE(f->HourLabel->accessibleName(), QString("Time"));
}

void t_calendar_speech_test::the_status_boxes_give_their_values_as_text()
{
    centre_on({2031, 3, 21, 14, 30}, qtr_hr_level);
    const struct
    {
        QLabel* label;
        QString name;
        QString value;
    } boxes[] = {{f->YearLabel, "Year", "2031"},
                 {f->MonthLabel, "Month", "Mar"},
                 {f->DayLabel, "Day", "Fri 21"},
                 {f->HourLabel, "Time", "2:30 pm"}};
    for (const auto& box : boxes)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box.label);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), box.name);
        QCOMPARE(face->text(QAccessible::Value), box.value);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY2(text, qPrintable(box.name));
        QCOMPARE(text->characterCount(), int(box.value.size()));
        QCOMPARE(text->text(0, text->characterCount()), box.value);
        QCOMPARE(text->text(1, 3), box.value.mid(1, 2));
        // The cell of each character lies on the label, left to right.
        const QRect first = text->characterRect(0);
        const QRect last = text->characterRect(text->characterCount() - 1);
        QVERIFY(first.isValid() && last.left() > first.left());
        QCOMPARE(text->offsetAtPoint(first.center()), 0);
    }
}

// With the edit line focused (the usual case while writing), a move is announced with the new
// block's description, and the edit line is named and described after it; a paint that moves
// nothing announces nothing again.
void t_calendar_speech_test::every_move_is_announced_whatever_has_the_focus()
{
    centre_on({2031, 3, 21, -1, -1}, day_level);
    QVERIFY(f->MessageEdit->hasFocus());
    centre_on({2031, 3, 22, -1, -1}, day_level);
    QVERIFY(f->MessageEdit->hasFocus());
    QCOMPARE(announced(*f), QString("Saturday, 22 March 2031, day."));
    QCOMPARE(f->MessageEdit->accessibleName(), QString("Message for Saturday, 22 March 2031, day"));
    QCOMPARE(f->MessageEdit->accessibleDescription(), QString("Saturday, 22 March 2031, day."));

    forget_announced(*f);
    main_form_harness::paint_now(*f);
    QCOMPARE(announced(*f), QString());

    // The hour and its first quarter hour begin together: the level tells them apart.
    centre_on({2031, 3, 21, 14, -1}, hr_level);
    QCOMPARE(announced(*f), QString("Friday, 21 March 2031, 2 pm, hour. 1 message inside."));
    centre_on({2031, 3, 21, 14, 0}, qtr_hr_level);
    QCOMPARE(announced(*f), QString("Friday, 21 March 2031, 2:00 pm, quarter hour."));
    // Where the edit line is hidden the calendar has the focus, and the reason is heard too.
    centre_on({2031, 3, 20, -1, -1}, day_level);
    QVERIFY(f->CalendarPaintBox->hasFocus());
    QCOMPARE(announced(*f), QString("Thursday, 20 March 2031, day. No message can be entered "
                                    "here: the block has begun."));
}

// Enter on a find row with the focus in the panel: the calendar goes there and says where,
// also when it is there already.
void t_calendar_speech_test::a_chosen_find_row_announces_where_the_calendar_went()
{
    centre_on({2031, 3, 21, -1, -1}, day_level);
    f->FindItm->trigger();
    t_find_panel* panel = f->findChild<t_find_panel*>();
    QVERIFY(panel && panel->query_edit()->hasFocus());
    QTest::keyClicks(panel->query_edit(), "call");
    QTest::keyClick(panel->query_edit(), Qt::Key_Return);
    QTRY_COMPARE(announced(*f),
                 QString("Friday, 21 March 2031, 2:30 pm, quarter hour. Message: Call back."));
    QVERIFY(panel->query_edit()->hasFocus());
    forget_announced(*f);
    QTest::keyClick(panel->query_edit(), Qt::Key_Return);
    QTRY_COMPARE(announced(*f),
                 QString("Friday, 21 March 2031, 2:30 pm, quarter hour. Message: Call back."));
}

QTEST_MAIN(t_calendar_speech_test)
#include "t_calendar_speech_test.moc"
