// What a screen reader is told of the real main window, in British English with the clock
// pinned at Thursday 20 March 2031, 10:40: the calendar's accessible interface (its name,
// role and focus), its description after each paint (the block under the crosshair, its
// message, the blocks inside holding messages, and why no message can be entered there), the
// edit line named after its block and the status labels named. The change events reach no
// listener on the offscreen platform; the calendar's interface has its own test of them, and
// tests/acceptance/atspi.sh hears them through the desktop's accessibility bus.
#include "app/access/t_calendar_accessible.h"
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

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
             QString("Friday, 21 March 2031. Message: Dentist. 2 more messages inside."));
    centre_on({2031, 3, 21, 9, -1}, hr_level);
    QCOMPARE(description_of(*f), QString("Friday, 21 March 2031, 9 am. Message: Bring the forms."));
    centre_on({2031, 3, -1, -1, -1}, mth_level);
    QCOMPARE(description_of(*f), QString("March 2031. 3 messages inside. No message can be "
                                         "entered here: the block has begun."));
    // A message entered shows in the next description.
    centre_on({2031, 3, 22, -1, -1}, day_level);
    f->MessageEdit->setText("Market");
    QTest::keyClick(f->MessageEdit, Qt::Key_Return);
    main_form_harness::paint_now(*f);
    QCOMPARE(description_of(*f), QString("Saturday, 22 March 2031. Message: Market."));
}

void t_calendar_speech_test::the_edit_line_is_named_after_its_block()
{
    centre_on({2031, 3, 21, 14, 30}, qtr_hr_level);
    QVERIFY(f->MessageEdit->isVisible());
    QCOMPARE(f->MessageEdit->accessibleName(),
             QString("Message for Friday, 21 March 2031, 2:30 pm"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f->MessageEdit);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QString("Message for Friday, 21 March 2031, 2:30 pm"));
    centre_on({2031, 3, 21, -1, -1}, day_level);
    QCOMPARE(f->MessageEdit->accessibleName(), QString("Message for Friday, 21 March 2031"));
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

QTEST_MAIN(t_calendar_speech_test)
#include "t_calendar_speech_test.moc"
