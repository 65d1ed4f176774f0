// Widget tests of the real main window on the offscreen platform: start-up defaults, mouse
// and keyboard navigation, shortcuts from the edit line, message entry, and shut-down order.
#include "app/diary/t_data_file_keeper.h"
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/blk_date_time.h"
#include "platform/t_recording_canvas.h"
#include "render/month_weekdays.h"
#include "render/t_block_placement.h"
#include "support/fake_dialogs.h"
#include "support/main_form_harness.h"
#include "support/t_temp_folder.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
struct rect
{
    double x, y, w, h;
};

// The cell of a cols x rows grid inside a parent block, as the calendar lays it out.
rect cell_of(const rect& parent, int cols, int rows, int index)
{
    const double title = parent.h * 0.2, gx = parent.w * 0.016, gy = parent.h * 0.016;
    const double w = (parent.w - gx * (cols + 1)) / cols;
    const double h = (parent.h - title - gy * (rows + 2)) / rows;
    return {parent.x + gx + (w + gx) * (index % cols),
            parent.y + 2 * gy + title + (h + gy) * (index / cols), w, h};
}

// 20 March 2031 (a Thursday), 10:40.
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

// What happens between typing in the edit line and the next look at it.
enum class after_typing
{
    repaint,
    resize,
    hints_switched,
    another_centre_block,
    stored_message_changed,
    entry,
    entry_with_a_line_break,
};

// A day's key as a message text, so that the edit line's text names its block.
std::string day_name(const t_mess_key& k)
{
    return std::to_string(k.yr) + "-" + std::to_string(k.mth) + "-" + std::to_string(k.day);
}
} // namespace

class TMainForm_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;
    t_fixed_clock clock{pinned};
    fake_dialogs dialogs;
    recording_desktop desktop;

    std::string folder() const { return dir.name(); }
    std::unique_ptr<TMainForm> make_form(bool wait_for_messages = true)
    {
        t_main_form_services services{clock, t_program_files{folder(), folder(), folder()},
                                      t_locale_info{}, &dialogs, &desktop};
        auto form = std::make_unique<TMainForm>(services);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("main window not active");
        if (wait_for_messages && !QTest::qWaitFor([&] { return form->messages_loaded(); }))
            qWarning("messages not loaded");
        return form;
    }
    // Puts the middle of day cell `cell` of the month `mth` in the second year under the
    // crosshair, at the day level, and gives that day's key.
    static t_centre_components centre_on_day(TMainForm& f, int mth, int cell)
    {
        const rect years{0, 0, level_size[day_level], level_size[day_level]};
        const rect day = cell_of(cell_of(cell_of(years, 2, 2, 1), 4, 3, mth - 1), 7, 6, cell);
        const QPoint c = centre_of(f);
        f.block_mover = std::make_unique<t_block_mover>(c.x() - (day.x + day.w / 2),
                                                        c.y() - (day.y + day.h / 2), years.w,
                                                        years.h, c.x(), c.y());
        std::uint16_t first = 0, last = 0;
        month_weekdays(first, last, 2032, mth, f.locale().first_day_of_week);
        return {2032, mth, cell - first + 1, -1, -1};
    }
    static QPoint centre_of(const TMainForm& f)
    {
        return {f.CalendarPaintBox->width() / 2, f.CalendarPaintBox->height() / 2};
    }
    static void paint_now(TMainForm& f)
    {
        f.CalendarPaintBox->repaint();
        QCoreApplication::processEvents();
    }
    void write_settings(const std::string& text)
    {
        std::ofstream(folder() + "horavex.ini", std::ios::binary) << text;
    }

private slots:
    void init()
    {
        for (const auto& e : fs::directory_iterator(folder()))
            fs::remove_all(e.path());
        dialogs = fake_dialogs{};
        desktop = recording_desktop{};
        clock.set(pinned);
    }

    void first_run_gives_the_stated_defaults()
    {
        auto f = make_form();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = f->frameGeometry();
        QCOMPARE(frame.x(), screen.width() / 4);
        QCOMPARE(frame.y(), screen.height() / 4);
        // Half the screen, frame included, but never below the window's minimum of 410 x 171.
        const QSize border = frame.size() - f->size();
        QCOMPARE(frame.width(), std::max(410 + border.width(), screen.width() / 2));
        QCOMPARE(frame.height(), std::max(171 + border.height(), screen.height() / 2));
        QVERIFY(f->HintItm->isChecked());
        QVERIFY(f->hinter);
        QVERIFY(!f->ViewItm->isEnabled());
        QCOMPARE(f->settings.block_colour, t_colour(65535));
        QCOMPARE(f->settings.background_bitmap_file, folder() + "jade.bmp");
        QCOMPARE(f->block_mover->get_size_x(), 100.0);
        const QPoint c = centre_of(*f);
        paint_now(*f);
        QCOMPARE(f->block_mover->get_cen_x(), double(c.x()));
        QCOMPARE(f->block_mover->get_pos_x(), f->CalendarPaintBox->width() * 0.5 - 50);
        QCOMPARE(f->block_mover->get_pos_y(), f->CalendarPaintBox->height() * 0.5 - 50);
        QCOMPARE(f->mess_list->count(), std::size_t(0));
    }

    void press_inside_the_circle_zooms_and_outside_shifts_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<double>("size_after");
        QTest::newRow("left +7 +7 zooms in") << 7 << 7 << Qt::LeftButton << true << 175.0;
        QTest::newRow("left at the centre") << 0 << 0 << Qt::LeftButton << true << 175.0;
        QTest::newRow("right +7 +7 zooms out") << 7 << 7 << Qt::RightButton << true << 100.0;
        QTest::newRow("left +8 +7 shifts") << 8 << 7 << Qt::LeftButton << false << 100.0;
        QTest::newRow("middle -30 +2 shifts") << -30 << 2 << Qt::MiddleButton << false << 100.0;
    }

    void press_inside_the_circle_zooms_and_outside_shifts()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, zooms);
        QFETCH(double, size_after);
        auto f = make_form();
        paint_now(*f);
        const double x0 = f->block_mover->get_pos_x(), y0 = f->block_mover->get_pos_y();
        paint_counter counter(f->CalendarPaintBox);
        const QPoint c = centre_of(*f);
        QTest::mousePress(f->CalendarPaintBox, button, {}, c + QPoint(dx, dy));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        QCOMPARE(f->zoom_timer_enabled, zooms);
        QTest::mouseRelease(f->CalendarPaintBox, button, {}, c + QPoint(dx, dy));
        QTRY_COMPARE(counter.paints, 1);
        QVERIFY(!f->zoom_timer_enabled);
        QCOMPARE(f->block_mover->get_size_x(), size_after);
        if (!zooms)
        {
            QCOMPARE(f->block_mover->get_pos_x(), x0 - dx);
            QCOMPARE(f->block_mover->get_pos_y(), y0 - dy);
        }
    }

    void shift_keys_zoom_and_shift_and_plain_keys_do_nothing()
    {
        auto f = make_form();
        paint_now(*f);
        // Keys go where a real key goes: to the focused control, or to the window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QTest::keyClick(target, Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(f->block_mover->get_size_x(), 175.0);
        QTest::keyClick(target, Qt::Key_PageUp);
        QCOMPARE(f->block_mover->get_size_x(), 175.0);
        const double x0 = f->block_mover->get_pos_x();
        QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(f->block_mover->get_pos_x(), x0 + f->CalendarPaintBox->width() * 0.2);
        QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f->block_mover->get_pos_x(), x0 + 2 * f->CalendarPaintBox->width() * 0.2);
        QTest::keyClick(target, Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(f->block_mover->get_size_x(), 500.0);
        QTest::keyClick(target, Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(f->block_mover->get_size_x(), 175.0);
        QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(f->block_mover->get_size_x(), 175.0);
    }

    void level_shortcuts_act_from_the_edit_line()
    {
        auto f = make_form();
        f->MessageEdit->show();
        f->MessageEdit->setFocus();
        QTest::keyClick(f->MessageEdit, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(f->block_mover->get_size_x(), 95000.0);
        QTest::keyClick(f->MessageEdit, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(f->block_mover->get_size_x(), 500.0);
        QVERIFY(dialogs.font_calls.empty()); // Ctrl+M never opens the messages font dialog
        QTest::keyClick(f->MessageEdit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f->block_mover->get_size_x(), 175.0);
        f->MessageEdit->setText("abc");
        f->MessageEdit->selectAll();
        dialogs.colour_answers.push_back(std::nullopt);
        QTest::keyClick(f->MessageEdit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(dialogs.colour_calls.size(), std::size_t(1));
        QVERIFY(dialogs.colour_calls[0].solid_only); // the crosshair colour dialog
    }

    // A screen reader reads a menu item's caption without its access mark, and the shortcut
    // apart (the menu shows it beside the caption), never a literal tab and key in the name.
    void menu_items_are_named_by_their_captions_alone()
    {
        auto f = make_form();
        int items = 0;
        for (QMenu* menu : f->findChildren<QMenu*>())
        {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(face);
            for (int i = 0; i < face->childCount(); ++i)
            {
                const QString name = face->child(i)->text(QAccessible::Name);
                if (name.isEmpty())
                    continue; // a separator
                ++items;
                QVERIFY2(!name.contains(u'\t') && !name.contains(u'&'), qPrintable(name));
                QVERIFY2(!name.contains("Ctrl"), qPrintable(name));
            }
        }
        QVERIFY(items > 20);
        QCOMPARE(QAccessible::queryAccessibleInterface(f->MessagesFontItm->associatedObjects()[0])
                     ->child(1)
                     ->text(QAccessible::Name),
                 QString("Messages..."));
        // The Messages item shows no shortcut: Ctrl+M belongs to the Month level.
        QVERIFY(f->MessagesFontItm->shortcut().isEmpty());
        QCOMPARE(f->MthhItm->shortcut(), QKeySequence("Ctrl+M"));
        f->CalendarPaintBox->setFocus();
        QTest::keyClick(f->CalendarPaintBox, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(f->block_mover->get_size_x(), 500.0);
        QVERIFY(dialogs.font_calls.empty());
    }

    void ctrl_x_in_the_edit_line_closes_the_window_and_cuts_nothing()
    {
        auto f = make_form();
        f->MessageEdit->show();
        f->MessageEdit->setFocus();
        f->MessageEdit->setText("keep me");
        f->MessageEdit->selectAll();
        QTest::keyClick(f->MessageEdit, Qt::Key_X, Qt::ControlModifier);
        QTRY_VERIFY(!f->isVisible());
        QCOMPARE(f->MessageEdit->text(), QString("keep me"));
        QVERIFY(fs::exists(folder() + "horavex.ini"));
        QVERIFY(fs::exists(folder() + "horavex.dat"));
    }

    void resize_snaps_to_the_minimum_and_lays_out_the_panel()
    {
        auto f = make_form();
        f->resize(300, 100);
        QCoreApplication::processEvents();
        QCOMPARE(f->width(), 410);
        QCOMPARE(f->height(), 171);
        f->resize(701, 400);
        QCoreApplication::processEvents();
        QCOMPARE(f->MessageEdit->x(), 3);
        QCOMPARE(f->MessageEdit->width(), f->ButtonPanel->width() - 6);
        QCOMPARE(f->DateTimePanel->x(), 701 / 2 - 205 / 2);
    }

    void placement_and_zoom_survive_a_restart()
    {
        {
            auto f = make_form();
            f->setGeometry(40, 50, 700, 500);
            f->LevelItmClick(mth_level);
            paint_now(*f);
            f->close();
        }
        auto f = make_form();
        QCOMPARE(f->geometry(), QRect(40, 50, 700, 500));
        QCOMPARE(f->block_mover->get_size_x(), 500.0);
    }

    // Enters text on the block under the crosshair at the day level.
    void enter_on_a_future_day(TMainForm& f, const QString& text)
    {
        f.MessageEdit->setFocus();
        f.MessageEdit->setText(text);
        QTest::keyClick(f.MessageEdit, Qt::Key_Return);
    }

    void a_message_typed_on_a_future_day_is_drawn_logged_and_kept()
    {
        t_centre_components key;
        {
            auto f = make_form();
            key = centre_on_day(*f, 6, 17);
            paint_now(*f);
            QCOMPARE(f->centre.centre_yr, key.centre_yr);
            QCOMPARE(f->centre.centre_mth, key.centre_mth);
            QCOMPARE(f->centre.centre_day, key.centre_day);
            QCOMPARE(f->centre.centre_hr, -1);
            QVERIFY(blk_date_time(key.centre_yr, key.centre_mth, key.centre_day, -1, -1) > pinned);
            QVERIFY(f->MessageEdit->isVisible());
            QVERIFY(f->MessageEdit->hasFocus());

            f->MessageEdit->clear();
            QTest::keyClicks(f->MessageEdit, "Dentist");
            QTest::keyClick(f->MessageEdit, Qt::Key_Return, Qt::ShiftModifier);
            QCOMPARE(f->mess_list->count(), std::size_t(1));
            QCOMPARE((*f->mess_list)[0].mess, std::string("Dentist"));
            QCOMPARE((*f->mess_list)[0].day, key.centre_day);
            QCOMPARE((*f->mess_list)[0].qtr_hr, -1);
            QVERIFY(f->ViewItm->isEnabled());
            paint_now(*f);
            QCOMPARE(f->MessageEdit->text(), QString("Dentist"));

            const std::string log = read_bytes(folder() + "horavex.log");
            char fields[64];
            std::snprintf(fields, sizeof fields, "%6d%4d%4d%4d%4d  Dentist\r\n", key.centre_yr,
                          key.centre_mth, key.centre_day, -1, -1);
            QVERIFY2(log.size() > std::strlen(fields) &&
                         log.compare(log.size() - std::strlen(fields), std::string::npos, fields) ==
                             0,
                     log.c_str());
            QVERIFY(log.rfind("  20/03/2031 10:40:00", 0) == 0);

            // Enter again on the same text: a second record with the same key.
            QTest::keyClick(f->MessageEdit, Qt::Key_Enter, Qt::ControlModifier);
            QCOMPARE(f->mess_list->count(), std::size_t(2));
            f->close();
        }
        auto f = make_form();
        QCOMPARE(f->mess_list->count(), std::size_t(2));
        QVERIFY(f->ViewItm->isEnabled());
        paint_now(*f);
        QCOMPARE(f->centre.centre_day, key.centre_day);
        QCOMPARE(f->MessageEdit->text(), QString("Dentist"));
    }

    void empty_enter_removes_only_the_blocks_own_messages()
    {
        auto f = make_form();
        const auto k = centre_on_day(*f, 2, 10);
        paint_now(*f);
        QCOMPARE(f->centre.centre_day, k.centre_day);
        f->mess_list->add({"day", k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
        f->mess_list->add({"hour", k.centre_yr, k.centre_mth, k.centre_day, 9, -1});
        f->mess_list->add({"day again", k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
        paint_now(*f);
        QCOMPARE(f->MessageEdit->text(), QString("day again"));
        f->MessageEdit->clear();
        QTest::keyClick(f->MessageEdit, Qt::Key_Return);
        QCOMPARE(f->mess_list->count(), std::size_t(1));
        QCOMPARE((*f->mess_list)[0].mess, std::string("hour"));
        const std::string log = read_bytes(folder() + "horavex.log");
        QVERIFY(log.size() > 4 && log.compare(log.size() - 4, 4, "  \r\n") == 0);
    }

    // The edit line keeps what the user types across repaints while it names the same block,
    // and shows the block's stored message again when the block, or that message, changes
    // and after an entry.
    void typed_text_stays_until_the_block_or_its_message_changes_data()
    {
        QTest::addColumn<after_typing>("event");
        QTest::addColumn<QString>("expected");
        QTest::newRow("repaint") << after_typing::repaint << "typed";
        QTest::newRow("resize") << after_typing::resize << "typed";
        QTest::newRow("hints switched") << after_typing::hints_switched << "typed";
        QTest::newRow("another centre block") << after_typing::another_centre_block << "next";
        QTest::newRow("stored message changed")
            << after_typing::stored_message_changed << "changed";
        QTest::newRow("entry") << after_typing::entry << "typed";
        // The store turns line breaks into spaces: the line shows what was stored.
        QTest::newRow("entry with a line break")
            << after_typing::entry_with_a_line_break << "two lines";
    }

    void typed_text_stays_until_the_block_or_its_message_changes()
    {
        QFETCH(after_typing, event);
        QFETCH(QString, expected);
        auto f = make_form();
        const auto k = centre_on_day(*f, 6, 17);
        f->mess_list->add({"stored", k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
        f->mess_list->add({"next", k.centre_yr, k.centre_mth, k.centre_day + 1, -1, -1});
        paint_now(*f);
        QCOMPARE(f->MessageEdit->text(), QString("stored"));
        QVERIFY(f->MessageEdit->isVisible());
        f->MessageEdit->clear();
        QTest::keyClicks(f->MessageEdit, "typed");
        switch (event)
        {
        case after_typing::repaint:
            paint_now(*f);
            break;
        case after_typing::resize:
            f->resize(f->width() + 37, f->height() + 23);
            QCoreApplication::processEvents();
            break;
        case after_typing::hints_switched:
            f->HintItm->trigger();
            break;
        case after_typing::another_centre_block:
            centre_on_day(*f, 6, 18);
            f->LevelItmClick(day_level);
            break;
        case after_typing::stored_message_changed:
            f->mess_list->add({"changed", k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
            paint_now(*f);
            break;
        case after_typing::entry_with_a_line_break:
            // The block already holds the text as the store keeps it, so only the entry itself
            // can bring the stored form back into the line.
            f->mess_list->add({"two lines", k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
            paint_now(*f);
            f->MessageEdit->setText("two\nlines");
            [[fallthrough]];
        case after_typing::entry:
            QTest::keyClick(f->MessageEdit, Qt::Key_Return);
            break;
        }
        paint_now(*f);
        QCOMPARE(f->MessageEdit->text(), expected);
        QVERIFY(f->MessageEdit->isVisible());
        const int day = k.centre_day + (event == after_typing::another_centre_block ? 1 : 0);
        QCOMPARE(f->centre.centre_day, day);
        // What Enter now stores is what the line shows, under the block it names.
        const std::size_t before = f->mess_list->count();
        QTest::keyClick(f->MessageEdit, Qt::Key_Return);
        QCOMPARE(f->mess_list->count(), before + 1);
        const t_list_itm& last = (*f->mess_list)[before];
        QCOMPARE(QString::fromStdString(last.mess), expected);
        QCOMPARE(last.day, day);
    }

    // In the first-run view at the day level the crosshair lies between the four years, on no
    // block: the status panel is empty and the edit line hidden, and an Enter reaches no block.
    // One step left it lies in the gap between two months of 2031: the panel names the year
    // alone and the line stays hidden. A click on Saturday 30 August 2031 brings it under the
    // crosshair, and the panel and the line name it.
    void edit_line_is_hidden_where_no_block_of_its_level_is_under_the_crosshair()
    {
        auto f = make_form();
        for (int yr = 2031; yr <= 2034; ++yr)
            for (int mth = 1; mth <= 12; ++mth)
            {
                f->mess_list->add({"month " + std::to_string(mth), yr, mth, -1, -1, -1});
                for (int day = 1; day <= days_in_month(yr, mth); ++day)
                    f->mess_list->add({day_name({yr, mth, day}), yr, mth, day, -1, -1});
            }
        const std::size_t stored = f->mess_list->count();
        paint_now(*f);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier);
        paint_now(*f);
        QCOMPARE(f->block_mover->get_size_x(), level_size[day_level]);
        QCOMPARE(f->centre.key(), (t_mess_key{}));
        QCOMPARE(f->YearLabel->text(), QString());
        QCOMPARE(f->MonthLabel->text(), QString());
        QVERIFY(!f->MessageEdit->isVisible());
        target = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(f->mess_list->count(), stored);

        QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
        paint_now(*f);
        QCOMPARE(f->centre.key(), (t_mess_key{2031, -1, -1, -1, -1}));
        QCOMPARE(f->YearLabel->text(), QString("2031"));
        QCOMPARE(f->MonthLabel->text(), QString());
        QCOMPARE(f->DayLabel->text(), QString());
        QVERIFY(!f->MessageEdit->isVisible());
        target = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(f->mess_list->count(), stored);
        QVERIFY(!fs::exists(folder() + "horavex.log"));

        // A click on the middle of 30 August brings it under the crosshair.
        const t_block_mover& m = *f->block_mover;
        const auto day =
            rect_of_block({2031, 8, 30, -1, -1}, day_level,
                          {m.get_pos_x(), m.get_pos_y(), m.get_size_x(), m.get_size_y()}, 2031);
        QVERIFY(day);
        QTest::mouseClick(f->CalendarPaintBox, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(day->x + day->w / 2), int(day->y + day->h / 2)));
        paint_now(*f);
        QCOMPARE(f->centre.key(), (t_mess_key{2031, 8, 30, -1, -1}));
        QCOMPARE(f->DayLabel->text(), QString("Sat 30"));
        QCOMPARE(f->MonthLabel->text(), QString("Aug"));
        QVERIFY(f->MessageEdit->isVisible());
        QCOMPARE(f->MessageEdit->text().toStdString(), day_name({2031, 8, 30}));
    }

    void a_message_longer_than_a_line_edits_default_is_shown_and_entered_whole()
    {
        auto f = make_form();
        const auto k = centre_on_day(*f, 6, 17);
        std::string text(40000, 'x');
        for (std::size_t i = 0; i < text.size(); i += 1000)
            text[i] = char('a' + i / 1000 % 26);
        text += " end";
        f->mess_list->add({text, k.centre_yr, k.centre_mth, k.centre_day, -1, -1});
        paint_now(*f);
        QCOMPARE(f->MessageEdit->text().size(), qsizetype(text.size()));
        QTest::keyClick(f->MessageEdit, Qt::Key_Return);
        QCOMPARE(f->mess_list->count(), std::size_t(2));
        QVERIFY((*f->mess_list)[1].mess == text);
        QVERIFY(read_bytes(folder() + "horavex.log").find(text + "\r\n") != std::string::npos);
    }

    void failed_message_save_keeps_the_window_open_and_writes_no_settings()
    {
        auto f = make_form();
        fs::create_directory(folder() + "horavex.dat"); // cannot be replaced by a file
        f->mess_list->add({"kept", 2032, 1, 1, -1, -1});
        f->data_file()->added((*f->mess_list)[0]);
        f->close();
        QVERIFY(f->isVisible());
        QCOMPARE(f->mess_list->count(), std::size_t(1));
        QVERIFY(!fs::exists(folder() + "horavex.ini")); // messages are saved first
        QVERIFY(!dialogs.message_calls.empty());
        fs::remove(folder() + "horavex.dat");
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(read_bytes(folder() + "horavex.dat").find("kept") != std::string::npos);
        QVERIFY(fs::exists(folder() + "horavex.ini"));
    }

    // A run that changes nothing leaves the data file as it finds it at the close, even when
    // another program has replaced it meanwhile; a change is written as usual.
    void an_unchanged_store_never_rewrites_the_data_file()
    {
        std::ofstream(folder() + "horavex.dat", std::ios::binary)
            << "  2032   1  -1  -1  -1 one\r\n";
        const std::string theirs = "  2032   2  -1  -1  -1 written by another program\r\n";
        {
            auto f = make_form();
            QCOMPARE(f->mess_list->count(), std::size_t(1));
            std::ofstream(folder() + "horavex.dat", std::ios::binary) << theirs;
            f->close();
            QVERIFY(!f->isVisible());
        }
        QCOMPARE(read_bytes(folder() + "horavex.dat"), theirs);
        auto f = make_form();
        f->mess_list->add({"mine", 2032, 3, -1, -1, -1});
        f->data_file()->added((*f->mess_list)[1]);
        f->close();
        QCOMPARE(read_bytes(folder() + "horavex.dat"), theirs + "  2032   3  -1  -1  -1 mine\r\n");
        f.reset();

        // Messages that expired at the start are a change: they leave the file at the close
        // (for the archive that holds them now), and only once.
        const std::string expired = "  2031   3   1  -1  -1 expired\r\n";
        std::ofstream(folder() + "horavex.dat", std::ios::binary) << expired + theirs;
        make_form()->close();
        QCOMPARE(read_bytes(folder() + "horavex.dat"), theirs);
        QCOMPARE(read_bytes(folder() + "horavex.expired"), expired);
        make_form()->close();
        QCOMPARE(read_bytes(folder() + "horavex.expired"), expired);
    }

    // Every entry and removal reaches the disk while the window stays open: in the journal
    // beside the data file, which stays as it was until the close writes it whole, kept lines
    // and all; the session manager's save writes the changes and the settings at once.
    void entries_and_removals_are_on_disk_about_half_a_second_after_they_are_made()
    {
        const std::string loaded = "  2032   1  -1  -1  -1 loaded\r\nnot a message\r\n";
        std::ofstream(folder() + "horavex.dat", std::ios::binary) << loaded;
        auto f = make_form();
        const t_centre_components key = centre_on_day(*f, 6, 17);
        paint_now(*f);
        enter_on_a_future_day(*f, "Dentist");
        char line[64];
        std::snprintf(line, sizeof line, "%6d%4d%4d%4d%4d Dentist\r\n", key.centre_yr,
                      key.centre_mth, key.centre_day, -1, -1);
        const std::string journal = folder() + "horavex.dat.journal";
        QTRY_VERIFY_WITH_TIMEOUT(read_bytes(journal).ends_with(line), 5000);
        QVERIFY(f->isVisible());
        QCOMPARE(read_bytes(folder() + "horavex.dat"), loaded);
        paint_now(*f);
        enter_on_a_future_day(*f, "");
        char removal[64];
        std::snprintf(removal, sizeof removal, "%6d%4d%4d%4d%4d\r\n", key.centre_yr, key.centre_mth,
                      key.centre_day, -1, -1);
        QTRY_VERIFY_WITH_TIMEOUT(read_bytes(journal).ends_with(std::string(line) + removal), 5000);
        QVERIFY(!fs::exists(folder() + "horavex.ini"));
        QVERIFY(f->save_now());
        QVERIFY(fs::exists(folder() + "horavex.ini"));
        QVERIFY(f->isVisible());
        QVERIFY(dialogs.message_calls.size() <= 1); // at most the line that holds no message
        paint_now(*f);
        enter_on_a_future_day(*f, "Dentist");
        f->close();
        QCOMPARE(read_bytes(folder() + "horavex.dat"),
                 "  2032   1  -1  -1  -1 loaded\r\n" + std::string(line) + "not a message\r\n");
        QVERIFY(!fs::exists(journal));
    }

    // A journal that cannot be written is told once, from the event loop (the whole data file,
    // tried instead, cannot be written either here); the next change writes again.
    void a_failing_save_is_reported_once_and_retried_at_the_next_change()
    {
        auto f = make_form();
        centre_on_day(*f, 6, 17);
        paint_now(*f);
        // Folders took the files' places.
        fs::create_directory(folder() + "horavex.dat");
        fs::create_directory(folder() + "horavex.dat.journal");
        enter_on_a_future_day(*f, "first");
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.message_calls.size(), std::size_t(1), 5000);
        QVERIFY(dialogs.message_calls[0].text.find("horavex.dat") != std::string::npos);
        paint_now(*f);
        enter_on_a_future_day(*f, "second");
        QTest::qWait(1200);
        QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
        fs::remove(folder() + "horavex.dat");
        fs::remove(folder() + "horavex.dat.journal");
        paint_now(*f);
        enter_on_a_future_day(*f, "third");
        QTRY_VERIFY_WITH_TIMEOUT(
            read_bytes(folder() + "horavex.dat.journal").find("third") != std::string::npos, 5000);
        QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
    }

    // A data file that could not be read is never replaced in that run: closing with nothing
    // entered just ends, and what was entered goes to a recovery file beside it.
    void an_unreadable_data_file_is_left_as_it_is_and_entries_go_beside_it()
    {
        fs::create_directory(folder() + "horavex.dat");
        {
            auto f = make_form();
            f->close();
            QVERIFY(!f->isVisible());
        }
        QVERIFY(fs::is_directory(folder() + "horavex.dat"));
        const auto recovered = [&]
        {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(folder()))
                if (e.path().filename().string().starts_with("horavex.dat.recovered-"))
                    names.push_back(e.path().string());
            return names;
        };
        QVERIFY(recovered().empty());
        dialogs.message_calls.clear();

        auto f = make_form();
        centre_on_day(*f, 6, 17);
        paint_now(*f);
        enter_on_a_future_day(*f, "Kept aside");
        QTest::qWait(1200); // no save while the file is unread
        QVERIFY(recovered().empty());
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(fs::is_directory(folder() + "horavex.dat"));
        QCOMPARE(recovered().size(), std::size_t(1));
        QVERIFY(read_bytes(recovered()[0]).find(" Kept aside\r\n") != std::string::npos);
        QVERIFY(recovered()[0].ends_with(".recovered-20310320-104000"));
        QVERIFY(!dialogs.message_calls.empty());
        QVERIFY(dialogs.message_calls.back().text.find(recovered()[0]) != std::string::npos);
    }

    // Another program's change to the data file while the window is open (an editor saving a
    // new file over it) is kept: the next write takes it over with the entries made here, the
    // window shows it, and the user is told once.
    void a_change_made_by_another_program_is_kept_and_told()
    {
        const std::string data = folder() + "horavex.dat";
        std::ofstream(data, std::ios::binary) << "  2032   1  -1  -1  -1 loaded\r\n";
        auto f = make_form();
        const t_centre_components key = centre_on_day(*f, 6, 17);
        paint_now(*f);
        enter_on_a_future_day(*f, "Dentist");
        QVERIFY(f->save_now());
        QVERIFY(read_bytes(data + ".journal").find("Dentist") != std::string::npos);

        // The editor saves the data file as it is on the disk (the entry is in the journal).
        const std::string outside = "  2032   2  -1  -1  -1 typed in an editor\r\n";
        std::ofstream(data + ".edit", std::ios::binary) << read_bytes(data) + outside;
        fs::rename(data + ".edit", data);
        paint_now(*f);
        enter_on_a_future_day(*f, "Second");
        QTRY_VERIFY_WITH_TIMEOUT(read_bytes(data).find("Second") != std::string::npos, 5000);
        char line[64];
        std::snprintf(line, sizeof line, "%6d%4d%4d%4d%4d ", key.centre_yr, key.centre_mth,
                      key.centre_day, -1, -1);
        const std::string expected = "  2032   1  -1  -1  -1 loaded\r\n" + outside +
                                     std::string(line) + "Dentist\r\n" + line + "Second\r\n";
        QCOMPARE(read_bytes(data), expected);
        QTRY_COMPARE_WITH_TIMEOUT(f->mess_list->count(), std::size_t(4), 5000);
        bool mess_below = false;
        std::string shown;
        f->mess_list->find_mess(2032, 2, -1, -1, -1, mess_below, shown);
        QCOMPARE(shown, std::string("typed in an editor"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.message_calls.size(), std::size_t(1), 5000);
        QVERIFY(dialogs.message_calls[0].text.find("Another program changed") != std::string::npos);
        QVERIFY(dialogs.message_calls[0].text.find("came in: 1") != std::string::npos);

        // Outside again, then the close: nothing of either is lost.
        std::ofstream(data, std::ios::binary | std::ios::app)
            << "  2032   3  -1  -1  -1 appended by a script\r\n";
        f->close();
        QVERIFY(!f->isVisible());
        QCOMPARE(read_bytes(data), expected + "  2032   3  -1  -1  -1 appended by a script\r\n");
    }

    // A read-only data file is never replaced: a run that changed nothing just closes, one with
    // entries stays open and says why, like a read-only folder, until the file is writable.
    void a_read_only_data_file_is_left_as_it_is()
    {
        const std::string data = folder() + "horavex.dat";
        const std::string lines = "  2032   1  -1  -1  -1 loaded\r\n";
        std::ofstream(data, std::ios::binary) << lines;
        fs::permissions(data,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        {
            auto f = make_form();
            f->close();
            QVERIFY(!f->isVisible());
        }
        QVERIFY(dialogs.message_calls.empty());

        auto f = make_form();
        centre_on_day(*f, 6, 17);
        paint_now(*f);
        enter_on_a_future_day(*f, "Dentist");
        // The entry is safe in the journal beside the file; the close, which would replace the
        // file, is refused and says why, and the window stays open.
        QVERIFY(f->save_now());
        QVERIFY(read_bytes(data + ".journal").find("Dentist") != std::string::npos);
        f->close();
        QVERIFY(f->isVisible());
        QVERIFY(!dialogs.message_calls.empty());
        QVERIFY(dialogs.message_calls.back().text.find("read-only") != std::string::npos);
        QCOMPARE(read_bytes(data), lines);
        QCOMPARE(fs::status(data).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(read_bytes(data).find("Dentist") != std::string::npos);
    }

    // An expiry that would take most messages (a clock far ahead, say) is asked about before
    // anything is written; no keeps them all, yes moves them to the archive.
    void a_start_that_would_expire_most_messages_asks_first()
    {
        const std::string data = folder() + "horavex.dat";
        const std::string lines = "  2031   1   1  -1  -1 old one\r\n"
                                  "  2031   2   1  -1  -1 old two\r\n"
                                  "  2032   1  -1  -1  -1 future\r\n";
        std::ofstream(data, std::ios::binary) << lines;
        dialogs.question_answers = {false};
        {
            auto f = make_form();
            QCOMPARE(dialogs.question_calls.size(), std::size_t(1));
            QVERIFY(dialogs.question_calls[0].find("2 of the 3") != std::string::npos);
            QCOMPARE(f->mess_list->count(), std::size_t(3));
            f->close();
        }
        QCOMPARE(read_bytes(data), lines);
        QVERIFY(!fs::exists(folder() + "horavex.expired"));

        dialogs.question_answers = {true};
        {
            auto f = make_form();
            QCOMPARE(dialogs.question_calls.size(), std::size_t(2));
            QCOMPARE(f->mess_list->count(), std::size_t(1));
            // The hint line says how many went, and where.
            t_recording_canvas canvas;
            f->CalendarPaintBoxPaint(canvas);
            const auto texts = canvas.of(t_canvas_op::text_rect);
            QVERIFY(!texts.empty());
            QCOMPARE(texts.back().text,
                     "2 expired messages were moved to " + folder() + "horavex.expired.");
            f->close();
        }
        QCOMPARE(read_bytes(data), std::string("  2032   1  -1  -1  -1 future\r\n"));
        QCOMPARE(
            read_bytes(folder() + "horavex.expired"),
            std::string("  2031   1   1  -1  -1 old one\r\n  2031   2   1  -1  -1 old two\r\n"));
    }

    void messages_of_the_data_file_arrive_after_the_window_and_a_quick_close_keeps_them()
    {
        const std::string lines = "  2032   1  -1  -1  -1 one\r\n"
                                  "  2032   2  -1  -1  -1 two\r\n"
                                  "  2032  13  -1  -1  -1 not a month\r\n";
        std::ofstream(folder() + "horavex.dat", std::ios::binary) << lines;
        {
            auto f = make_form(false);
            f->close(); // at once, whether or not the start-up read has finished
            QVERIFY(!f->isVisible());
        }
        QCOMPARE(read_bytes(folder() + "horavex.dat"), lines);
        QCOMPARE(read_bytes(folder() + "horavex.bak"), lines);
        auto f = make_form();
        QCOMPARE(f->mess_list->count(), std::size_t(2));
        QVERIFY(!f->MessageEdit->isReadOnly());
        QTRY_COMPARE(dialogs.message_calls.size(), std::size_t(1)); // the unreadable line
        QVERIFY(dialogs.message_calls[0].text.find("1 line") != std::string::npos);
    }

    // A backup that cannot be written is told in the window once, with the backup's name,
    // whether it fails before the messages arrive or after; a quick close does not tell it
    // again, and the data file keeps every line.
    void a_backup_that_cannot_be_written_is_told_once()
    {
        const std::string lines = "  2032   1  -1  -1  -1 one\r\n"
                                  "  2032   2  -1  -1  -1 two\r\n";
        std::ofstream(folder() + "horavex.dat", std::ios::binary) << lines;
        fs::create_directory(folder() + "horavex.bak");
        for (const bool quick_close : {false, true})
        {
            dialogs.message_calls.clear();
            {
                auto f = make_form(!quick_close);
                if (quick_close)
                    f->close();
                else
                {
                    QCOMPARE(f->mess_list->count(), std::size_t(2));
                    QTRY_COMPARE(dialogs.message_calls.size(), std::size_t(1));
                    QTest::qWait(100); // nothing more is to come
                    f->close();
                }
                QVERIFY(!f->isVisible());
            }
            QCoreApplication::processEvents();
            QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
            QVERIFY(dialogs.message_calls[0].text.find(folder() + "horavex.bak") !=
                    std::string::npos);
            QVERIFY(dialogs.message_calls[0].text.find("could not be written") !=
                    std::string::npos);
            QCOMPARE(read_bytes(folder() + "horavex.dat"), lines);
        }
    }

    // A store large enough for the find rows to be made aside after the start-up read: an
    // entry made at once and a close straight after it, while the rows may still be made,
    // end cleanly with every message and the entry in the data file.
    void a_close_while_the_find_rows_are_made_keeps_every_message_and_the_entry()
    {
        std::string lines;
        for (int i = 0; i < 12000; ++i)
        {
            char line[64];
            std::snprintf(line, sizeof line, "%6d%4d%4d%4d%4d Lesson %d\r\n", 2033 + i % 5,
                          1 + i % 12, 1 + i / 12 % 28, i / 336 % 24, -1, i);
            lines += line;
        }
        std::ofstream(folder() + "horavex.dat", std::ios::binary) << lines;
        {
            auto f = make_form();
            QCOMPARE(f->mess_list->count(), std::size_t(12000));
            const t_centre_components key = centre_on_day(*f, 6, 17);
            paint_now(*f);
            QCOMPARE(f->centre.centre_day, key.centre_day);
            f->MessageEdit->setFocus();
            f->MessageEdit->setText("Dentist");
            QTest::keyClick(f->MessageEdit, Qt::Key_Return);
            QCOMPARE(f->mess_list->count(), std::size_t(12001));
            QVERIFY(f->close());
        }
        const std::string written = read_bytes(folder() + "horavex.dat");
        QVERIFY(written.starts_with(lines));
        QVERIFY(written.ends_with(" Dentist\r\n"));
        QCOMPARE(std::count(written.begin(), written.end(), '\n'), 12001);
        QVERIFY(!fs::exists(folder() + "horavex.dat.journal"));
    }

    // The start-up read hands the store over through the event loop: until then the window
    // shows, but takes no entry, export or import.
    void nothing_is_entered_exported_or_imported_before_the_store_arrives()
    {
        std::ofstream(folder() + "horavex.dat", std::ios::binary)
            << "  2032   1  -1  -1  -1 one\r\n";
        t_main_form_services services{clock, t_program_files{folder(), folder(), folder()},
                                      t_locale_info{}, &dialogs, &desktop};
        TMainForm f(services);
        f.show(); // starts the read; its result waits for the event loop
        QVERIFY(!f.messages_loaded());
        QVERIFY(f.MessageEdit->isReadOnly());
        QVERIFY(!f.ExportItm->isEnabled());
        QVERIFY(!f.ImportItm->isEnabled());
        QTRY_VERIFY(f.messages_loaded());
        QVERIFY(!f.MessageEdit->isReadOnly());
        QVERIFY(f.ExportItm->isEnabled());
        QVERIFY(f.ImportItm->isEnabled());
        QCOMPARE(f.mess_list->count(), std::size_t(1));
    }

    void maximised_state_is_restored_and_ignores_saved_bounds()
    {
        write_settings("[Window]\r\nState=2\r\nX=5\r\nY=5\r\nSize X=450\r\nSize Y=300\r\n");
        auto f = make_form();
        QTRY_VERIFY(f->isMaximized());
        QVERIFY(f->width() != 450);
    }

    void hints_switch_and_view_log_and_help()
    {
        auto f = make_form();
        f->hint_state.hint_index = 4;
        f->HintItm->trigger();
        QVERIFY(!f->hinter);
        f->HintItm->trigger();
        QVERIFY(f->hinter);
        QCOMPARE(f->hint_state.hint_index, 4);
        f->ViewItm->setEnabled(true);
        f->ViewItm->trigger();
        QCOMPARE(desktop.viewed, std::vector<std::string>{folder() + "horavex.log"});
        f->TutorialItm->trigger();
        f->IndexItm->trigger();
        QCOMPARE(desktop.help_anchors, (std::vector<std::string>{"Tutorial", ""}));
        f->AboutItm->trigger();
        QCOMPARE(dialogs.about_calls, 1);
    }
};

QTEST_MAIN(TMainForm_test)
#include "TMainForm_test.moc"
