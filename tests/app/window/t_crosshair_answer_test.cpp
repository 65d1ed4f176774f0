// One answer for the crosshair, on the real main window with the clock pinned at Thursday
// 20 March 2031, 10:40: after every move of a table of positions and levels (Today from each
// level, the find panel's bring to each level, the first-run view then a Level jump, Today then
// in and out again, and the places that gave stale answers: a gap, a title, an empty cell), the
// block whose face a recording canvas saw drawn under the crosshair is the block the status
// panel names, the calendar's description speaks of, the edit line is named after and shown for
// (only where an entry may go), and an entry is stored under.
#include "app/access/t_calendar_accessible.h"
#include "messages/blk_date_time.h"
#include "messages/block_key.h"
#include "platform/t_recording_canvas.h"
#include "platform/t_rounded_box.h"
#include "render/block_face.h"
#include "render/t_block_placement.h"
#include "support/main_form_harness.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <optional>
#include <sstream>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});
const char* const month_names[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// A block face the recording canvas saw: the rounded rectangle filled in the block colour and
// the title drawn after it.
struct seen_face
{
    t_rounded_box box;
    std::string title;
};

std::vector<seen_face> faces_of(const t_recording_canvas& canvas, t_colour block_colour)
{
    std::vector<seen_face> faces;
    bool open = false;
    for (const t_canvas_call& c : canvas.calls)
    {
        if (c.op == t_canvas_op::round_rect && c.brush_colour == block_colour &&
            c.brush_style == t_brush_style::solid)
        {
            faces.push_back({t_rounded_box::rounded(c.points[0].x, c.points[0].y, c.points[1].x,
                                                    c.points[1].y, block_corner, block_corner),
                             ""});
            open = true;
        }
        else if (c.op == t_canvas_op::text_out && open)
        {
            faces.back().title = c.text;
            open = false;
        }
    }
    return faces;
}

// The last face drawn (the innermost, as children are drawn over their parents) that holds the
// pixel (x, y); none when no face does.
std::optional<seen_face> innermost_at(const std::vector<seen_face>& faces, int x, int y)
{
    std::optional<seen_face> found;
    for (const seen_face& f : faces)
        if (face_holds(f.box, x, y))
            found = f;
    return found;
}

QString description_of(TMainForm& f)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.CalendarPaintBox);
    return face ? face->text(QAccessible::Description) : QString("no interface");
}

// How a screen reader is told the date of the block, without its weekday: "20 March 2031",
// "March 2031", "2031", and the time of an hour ("10 am") or quarter hour ("10:00 am").
QStringList spoken_parts(const t_mess_key& k)
{
    QStringList parts;
    const int level = key_level(k);
    if (level == 0)
        parts << QString::number(k.yr);
    if (level == 1)
        parts << QString("%1 %2").arg(month_names[k.mth - 1]).arg(k.yr);
    if (level >= 2)
        parts << QString("%1 %2 %3").arg(k.day).arg(month_names[k.mth - 1]).arg(k.yr);
    if (level >= 3)
    {
        const int h12 = (k.hr + 11) % 12 + 1;
        const QString half = k.hr < 12 ? "am" : "pm";
        parts << (level == 3
                      ? QString("%1 %2").arg(h12).arg(half)
                      : QString("%1:%2 %3").arg(h12).arg(k.qtr_hr, 2, 10, QChar('0')).arg(half));
    }
    return parts;
}

struct step
{
    std::string action; // a Level letter (Y M D H Q), T (Today), + or - (a zoom step), W or w
                        // (a wheel notch in or out), < > ^ v (a shift), or F followed by a key
                        // and a level (the find panel's bring)
    std::optional<t_mess_key> expected; // the block that must then be under the crosshair
};

using steps = std::vector<step>;
} // namespace

Q_DECLARE_METATYPE(steps)

class t_crosshair_answer_test : public QObject
{
    Q_OBJECT

    std::unique_ptr<main_form_harness> h;
    std::unique_ptr<TMainForm> f;

    void act(const std::string& action)
    {
        TMainForm& form = *f;
        const char c = action[0];
        const std::string levels = "YMDHQ";
        if (const auto at = levels.find(c); at != std::string::npos)
            form.LevelItmClick(unsigned(at));
        else if (c == 'T')
            form.TodayItm->trigger();
        else if (c == 'w' || c == 'W') // a wheel notch in (W) or out (w)
            form.CalendarPaintBox->on_wheel(c == 'W' ? 120 : -120);
        else if (c == '+' || c == '-')
            form.FormKeyDown(c == '+' ? Qt::Key_PageUp : Qt::Key_PageDown, Qt::ShiftModifier);
        else if (c == '<' || c == '>' || c == '^' || c == 'v')
        {
            const int key = c == '<'   ? Qt::Key_Left
                            : c == '>' ? Qt::Key_Right
                            : c == '^' ? Qt::Key_Up
                                       : Qt::Key_Down;
            form.FormKeyDown(key, Qt::ShiftModifier);
        }
        else if (c == 'F')
        {
            std::istringstream in(action.substr(1));
            t_mess_key key;
            unsigned level = 0;
            in >> key.yr >> key.mth >> key.day >> key.hr >> key.qtr_hr >> level;
            QVERIFY(bring_block_under_crosshair(
                *form.block_mover, key, level, form.CalendarPaintBox->width(),
                form.CalendarPaintBox->height(), form.settings.messages_font_size, pinned));
            form.CalendarPaintBox->update();
        }
        main_form_harness::paint_now(form);
    }

    // The one answer of the last paint, checked against what was drawn and what every part of
    // the window says of it.
    void check_one_answer(const std::string& after)
    {
        TMainForm& form = *f;
        const t_mess_key key = form.centre.key();
        const int level = key_level(key);
        const QByteArray where = QByteArray::fromStdString(after + ": ") + toString(key);

        // What was drawn under the crosshair.
        t_recording_canvas canvas;
        form.CalendarPaintBoxPaint(canvas);
        QCOMPARE(form.centre.key(), key); // a repaint gives the same answer
        const int cx = form.CalendarPaintBox->width() / 2;
        const int cy = form.CalendarPaintBox->height() / 2;
        const auto seen = innermost_at(faces_of(canvas, form.settings.block_colour), cx, cy);
        const t_block_mover& m = *form.block_mover;
        const t_block_placement top{m.get_pos_x(), m.get_pos_y(), m.get_size_x(), m.get_size_y()};
        if (level < 0)
            QVERIFY2(!seen || seen->title == "Years", where + " drawn: " + seen->title.c_str());
        else
        {
            const auto r = rect_of_block(key, unsigned(level), top, 2031);
            QVERIFY2(r, where);
            if (encloses_area(r->x, r->y, r->w, r->h, form.CalendarPanel->width(),
                              form.CalendarPanel->height()))
                QVERIFY2(!seen, where + " drawn inside a block that covers the calendar: " +
                                    seen->title.c_str());
            else
            {
                QVERIFY2(seen, where + " no face drawn there");
                QCOMPARE(seen->box, block_face(r->x, r->y, r->w, r->h, 1));
            }
        }

        // The status panel names the block by its own title, and nothing finer.
        const QLabel* labels[] = {form.YearLabel, form.MonthLabel, form.DayLabel, form.HourLabel};
        for (int l = 0; l < 4; ++l)
            QVERIFY2(labels[l]->text().isEmpty() == (l > level || (l == 3 && level < 3)),
                     where + " label " + QByteArray::number(l) + ": " + labels[l]->text().toUtf8());
        if (seen && level >= 0)
            QCOMPARE(labels[std::min(level, 3)]->text().toStdString(), seen->title);

        // The description speaks of the same block.
        const QString description = description_of(form);
        if (level < 0)
            QVERIFY2(description.contains("No block under the crosshair"),
                     where + " " + description.toUtf8());
        for (const QString& part : spoken_parts(key))
            QVERIFY2(description.contains(part), where + " " + description.toUtf8());

        // The edit line shows where an entry may go: the block is of the finest level drawn,
        // begins after now, and the calendar is larger than the year size.
        const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        const bool takes = m.get_size_x() > level_size[yr_level] && level >= 0 &&
                           unsigned(level) == drawn_level(m.get_size_x(), m.get_size_y(), 9) &&
                           begins && *begins > pinned;
        QVERIFY2(form.MessageEdit->isVisible() == takes, where);
        QVERIFY2(description.contains("No message can be entered here") == (!takes && level >= 0),
                 where + " " + description.toUtf8());
        if (takes)
            for (const QString& part : spoken_parts(key))
                QVERIFY2(form.MessageEdit->accessibleName().contains(part),
                         where + " " + form.MessageEdit->accessibleName().toUtf8());

        // An entry goes to that block, or nowhere.
        const std::size_t before = form.mess_list->count();
        form.MessageEdit->setText("probe");
        QTest::keyClick(form.MessageEdit, Qt::Key_Return);
        if (!takes)
        {
            QCOMPARE(form.mess_list->count(), before);
            return;
        }
        QCOMPARE(form.mess_list->count(), before + 1);
        const t_list_itm& entered = (*form.mess_list)[before];
        QCOMPARE((t_mess_key{entered.yr, entered.mth, entered.day, entered.hr, entered.qtr_hr}),
                 key);
        // Taken out again, so the next step sees the calendar as it was.
        main_form_harness::paint_now(form);
        form.MessageEdit->clear();
        QTest::keyClick(form.MessageEdit, Qt::Key_Return);
        QCOMPARE(form.mess_list->count(), before);
        main_form_harness::paint_now(form);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        t_calendar_accessible::install();
    }
    void init()
    {
        h = std::make_unique<main_form_harness>(pinned);
        f = h->make_form();
    }
    void cleanup()
    {
        f.reset();
        h.reset();
    }

    void every_part_of_the_window_names_the_block_drawn_under_the_crosshair_data()
    {
        QTest::addColumn<steps>("moves");
        const t_mess_key y31{2031, -1, -1, -1, -1};
        const t_mess_key mar{2031, 3, -1, -1, -1};
        const t_mess_key today{2031, 3, 20, -1, -1};
        const t_mess_key ten{2031, 3, 20, 10, -1};
        const t_mess_key ten_thirty{2031, 3, 20, 10, 30};
        // Today from each level: the present moment's block of that level.
        QTest::newRow("today from the year level") << steps{{"Y", {}}, {"T", y31}};
        QTest::newRow("today from the month level") << steps{{"M", {}}, {"T", mar}};
        QTest::newRow("today from the day level") << steps{{"D", {}}, {"T", today}};
        QTest::newRow("today from the hour level") << steps{{"H", {}}, {"T", ten}};
        QTest::newRow("today from the quarter-hour level") << steps{{"Q", {}}, {"T", ten_thirty}};
        // Today, then every zoom in stays on the present moment, and so does every step out.
        QTest::newRow("today then in and out again")
            << steps{{"Y", {}},         {"T", y31}, {"+", mar},   {"+", today}, {"+", ten},
                     {"+", ten_thirty}, {"-", ten}, {"-", today}, {"-", mar},   {"-", y31}};
        // The run: each zoom in from Today at the year size.
        QTest::newRow("today at the year size then three steps in")
            << steps{{"Y", {}}, {"T", y31}, {"+", mar}, {"+", today}, {"+", ten}};
        // In to a quarter hour and out again gives the hour that holds it.
        QTest::newRow("today at the day level, in twice and out")
            << steps{{"D", {}}, {"T", today}, {"+", ten}, {"+", ten_thirty}, {"-", ten}};
        QTest::newRow("today at the day level, the wheel in twice and out")
            << steps{{"D", {}}, {"T", today}, {"W", ten}, {"W", ten_thirty}, {"w", ten}};
        // The first-run view lies between the four years: nothing at any level.
        QTest::newRow("the first-run view then each level")
            << steps{{"Y", {}}, {"M", {}}, {"D", {}}, {"H", {}}, {"Q", t_mess_key{}}};
        QTest::newRow("the first-run view then the quarter-hour level and out")
            << steps{{"Q", t_mess_key{}}, {"-", t_mess_key{}}};
        // The find panel's bring to each level, corners of the grids included: 31 August 2031
        // is a Sunday in the bottom-left cell of its month, 18:30 the bottom-left quarter of
        // the bottom-left hour.
        QTest::newRow("find to a year") << steps{{"F2032 -1 -1 -1 -1 0", t_mess_key{2032}}};
        QTest::newRow("find to a month")
            << steps{{"F2031 12 -1 -1 -1 1", t_mess_key{2031, 12, -1, -1, -1}}};
        QTest::newRow("find to a day")
            << steps{{"F2031 3 21 -1 -1 2", t_mess_key{2031, 3, 21, -1, -1}}};
        QTest::newRow("find to a day in a corner")
            << steps{{"F2031 8 31 -1 -1 2", t_mess_key{2031, 8, 31, -1, -1}}};
        QTest::newRow("find to an hour")
            << steps{{"F2031 8 31 18 -1 3", t_mess_key{2031, 8, 31, 18, -1}}};
        QTest::newRow("find to a quarter hour")
            << steps{{"F2031 8 31 18 30 4", t_mess_key{2031, 8, 31, 18, 30}}};
        QTest::newRow("find to a quarter hour then out to each level")
            << steps{{"F2034 12 20 14 15 4", t_mess_key{2034, 12, 20, 14, 15}},
                     {"-", t_mess_key{2034, 12, 20, 14, -1}},
                     {"-", t_mess_key{2034, 12, 20, -1, -1}},
                     {"-", t_mess_key{2034, 12, -1, -1, -1}},
                     {"-", t_mess_key{2034, -1, -1, -1, -1}}};
        // 23:45 of 31 December 2034 is the last quarter of the last hour of a day in the
        // bottom-left cell: at the day level its centre lies in the day's cut corner, so the
        // month is the block drawn under the crosshair there.
        QTest::newRow("out from a quarter hour in a corner")
            << steps{{"F2034 12 31 23 45 4", t_mess_key{2034, 12, 31, 23, 45}},
                     {"-", t_mess_key{2034, 12, 31, 23, -1}},
                     {"-", t_mess_key{2034, 12, -1, -1, -1}},
                     {"-", t_mess_key{2034, 12, -1, -1, -1}},
                     {"-", t_mess_key{2034, -1, -1, -1, -1}}};
        // Where the answers were stale: the "Years" title, an empty cell of the day grid, the
        // gap between two months at the hour size, between hours.
        QTest::newRow("the Years title") << steps{{"M", {}}, {"^", {}}, {"^", {}}, {"^", {}}};
        QTest::newRow("an empty cell of the day grid")
            << steps{{"D", {}}, {"T", today}, {"^", {}}, {"^", {}}, {"^", mar}};
        QTest::newRow("shifted about at the hour level")
            << steps{{"H", {}}, {"T", ten}, {">", {}}, {">", {}},
                     {"v", {}}, {"v", {}},  {"<", {}}, {"^", {}}};
        // In the future, where a gap lies inside a block that could take an entry itself.
        QTest::newRow("shifted about at the day level in 2032")
            << steps{{"F2032 6 16 -1 -1 2", t_mess_key{2032, 6, 16, -1, -1}},
                     {">", {}},
                     {">", {}},
                     {"v", {}},
                     {">", {}},
                     {"v", {}},
                     {"v", {}},
                     {"<", {}},
                     {"^", {}}};
        QTest::newRow("shifted about at the hour level in May")
            << steps{{"F2031 5 14 10 -1 3", t_mess_key{2031, 5, 14, 10, -1}},
                     {">", {}},
                     {"v", {}},
                     {">", {}},
                     {"v", {}},
                     {">", {}},
                     {"^", {}}};
        QTest::newRow("shifted about at the quarter-hour level in May")
            << steps{{"F2031 5 14 10 15 4", t_mess_key{2031, 5, 14, 10, 15}},
                     {">", {}},
                     {">", {}},
                     {"v", {}},
                     {">", {}},
                     {"v", {}}};
        QTest::newRow("shifted about at the day level")
            << steps{{"D", {}}, {"T", today}, {">", {}}, {"v", {}}, {">", {}}, {"v", {}}};
    }

    void every_part_of_the_window_names_the_block_drawn_under_the_crosshair()
    {
        QFETCH(steps, moves);
        std::string done;
        for (const step& s : moves)
        {
            act(s.action);
            done += s.action + " ";
            if (s.expected)
                QCOMPARE(f->centre.key(), *s.expected);
            check_one_answer(done);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(t_crosshair_answer_test)
#include "t_crosshair_answer_test.moc"
