// The tooltip over the calendar on the real main window, the clock pinned at Thursday 20 March
// 2031, 10:40: over a block it gives the block's date and time, its whole message (which the
// picture cuts to the block) and how many blocks inside hold messages; over the background it
// gives nothing, and showing it leaves the picture as it was.
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

#include <QHelpEvent>
#include <QImage>
#include <QLocale>
#include <QTextDocument>
#include <QToolTip>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});
const std::string long_message =
    "Dentist at the clinic on the far side of the river, bring the forms and the old X-rays";

// The tooltip that the paint box shows at (x, y), as plain text; empty for none.
QString tool_tip_at(TMainForm& f, QPoint at)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, f.CalendarPaintBox->mapToGlobal(at));
    QApplication::sendEvent(f.CalendarPaintBox, &help);
    if (!QToolTip::isVisible())
        return {};
    QTextDocument text;
    text.setHtml(QToolTip::text());
    return text.toPlainText();
}
} // namespace

class t_block_tool_tip_test : public QObject
{
    Q_OBJECT

    std::unique_ptr<main_form_harness> h;
    std::unique_ptr<TMainForm> f;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init()
    {
        h = std::make_unique<main_form_harness>(pinned);
        h->write_messages({{long_message, 2031, 3, 21, -1, -1},
                           {"Bring the forms", 2031, 3, 21, 9, -1},
                           {"Call back", 2031, 3, 21, 14, 30}});
        f = h->make_form();
    }
    void cleanup()
    {
        QToolTip::hideText();
        f.reset();
        h.reset();
    }

    void over_a_block_it_gives_the_date_the_whole_message_and_what_lies_inside()
    {
        QVERIFY(bring_block_under_crosshair(*f->block_mover, {2031, 3, 21, -1, -1}, day_level,
                                            f->CalendarPaintBox->width(),
                                            f->CalendarPaintBox->height(), 9, pinned));
        main_form_harness::paint_now(*f);
        const QImage before = f->CalendarPaintBox->grab().toImage();
        const QString text = tool_tip_at(*f, main_form_harness::centre_of(*f));
        QVERIFY2(text.contains("21 March 2031"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString(long_message)), qPrintable(text));
        QVERIFY2(text.contains("2 messages inside"), qPrintable(text));
        main_form_harness::paint_now(*f);
        QCOMPARE(f->CalendarPaintBox->grab().toImage(), before);
    }

    void over_an_hour_it_names_the_time()
    {
        QVERIFY(bring_block_under_crosshair(*f->block_mover, {2031, 3, 21, 14, 30}, qtr_hr_level,
                                            f->CalendarPaintBox->width(),
                                            f->CalendarPaintBox->height(), 9, pinned));
        main_form_harness::paint_now(*f);
        const QString text = tool_tip_at(*f, main_form_harness::centre_of(*f));
        QVERIFY2(text.contains("21 March 2031") && text.contains("2:30") &&
                     text.contains("Call back") && !text.contains("inside"),
                 qPrintable(text));
    }

    void over_the_background_it_gives_nothing()
    {
        // The first-run view: the crosshair between the four years, and a corner far off.
        QCOMPARE(tool_tip_at(*f, main_form_harness::centre_of(*f)), QString());
        QCOMPARE(tool_tip_at(*f, QPoint(3, 3)), QString());
    }
};

QTEST_MAIN(t_block_tool_tip_test)
#include "t_block_tool_tip_test.moc"
