// Reminders in the real main window, on a private session bus of the test's own with a fake
// notification service that records the calls, and a pinned clock that the test moves on:
// one notification as the clock passes a block's moment and none after, a click that brings
// the block under the crosshair, the hint line where no service answers, and the switch.
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/block_key.h"
#include "platform/t_recording_canvas.h"
#include "render/t_block_placement.h"
#include "render/t_hinter.h"
#include "support/fake_dialogs.h"
#include "support/t_private_bus.h"
#include "support/t_temp_folder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
t_date_time at(int day, int hour, int minute)
{
    return encode_date_time({2031, 3, day, hour, minute});
}
const t_date_time pinned = at(20, 10, 40); // a Thursday

class silent_desktop : public t_desktop
{
public:
    bool start_viewer(const std::string&) override { return true; }
    bool show_help(const std::string&) override { return true; }
};
} // namespace

// Records every Notify call and answers with increasing ids, as a desktop's service would.
class t_fake_notification_service : public QObject
{
    Q_OBJECT
public:
    struct t_call
    {
        QString summary, body;
    };
    QList<t_call> calls;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        calls.append({summary, body});
        return uint(calls.size());
    }
};

Q_DECLARE_METATYPE(t_mess_key)
Q_DECLARE_METATYPE(t_date_time)

class t_reminders_test : public QObject
{
    Q_OBJECT

    t_private_bus bus_daemon;
    t_temp_folder dir;
    t_fixed_clock clock{pinned};
    fake_dialogs dialogs;
    silent_desktop desktop;
    t_fake_notification_service fake;
    bool service_up = false;

    std::unique_ptr<TMainForm> make_form()
    {
        t_locale_info locale;
        locale.time_24_hour = true;
        t_main_form_services services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                      locale, &dialogs, &desktop};
        auto form = std::make_unique<TMainForm>(services);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        if (!QTest::qWaitFor([&] { return form->messages_loaded(); }))
            qWarning("messages not loaded");
        form->reminders->set_longest_wait(20ms); // the clock is moved by hand here
        return form;
    }
    static void paint_now(TMainForm& f)
    {
        f.CalendarPaintBox->repaint();
        QCoreApplication::processEvents();
    }
    // Enters text on the block of key as the user would: the block under the crosshair at its
    // own level, the text typed into the edit line, Enter.
    void enter(TMainForm& f, const t_mess_key& key, const QString& text)
    {
        QVERIFY(bring_block_under_crosshair(
            *f.block_mover, key, unsigned(key_level(key)), f.CalendarPaintBox->width(),
            f.CalendarPaintBox->height(), f.settings.messages_font_size, clock.now(),
            f.locale().first_day_of_week));
        paint_now(f);
        QCOMPARE(f.centre.key(), key);
        QVERIFY(f.MessageEdit->isVisible());
        f.MessageEdit->setFocus();
        f.MessageEdit->setText(text);
        QTest::keyClick(f.MessageEdit, Qt::Key_Return);
    }
    // The texts the hint line of a paint shows.
    static std::string hint_line(TMainForm& f)
    {
        t_recording_canvas canvas;
        f.CalendarPaintBoxPaint(canvas);
        const auto texts = canvas.of(t_canvas_op::text_rect);
        return texts.empty() ? std::string() : texts.back().text;
    }
    void start_service()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(
            QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), "service");
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications",
                                   "org.freedesktop.Notifications", &fake,
                                   QDBusConnection::ExportAllSlots));
        service_up = true;
    }
    void click_notification(uint id)
    {
        QDBusMessage click = QDBusMessage::createSignal(
            "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
        click << id << QString("default");
        QVERIFY(QDBusConnection(QStringLiteral("service")).send(click));
    }

private slots:
    void initTestCase()
    {
        const QByteArray address = bus_daemon.start();
        QVERIFY2(!address.isEmpty(), "dbus-daemon is needed for this test");
        // Before anything asks for the session bus: the window's notifications go to this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void init()
    {
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::remove_all(e.path());
        dialogs = fake_dialogs{};
        clock.set(pinned);
        fake.calls.clear();
        start_service();
    }
    void cleanup()
    {
        if (service_up)
        {
            QDBusConnection("service").unregisterService("org.freedesktop.Notifications");
            QDBusConnection("service").unregisterObject("/org/freedesktop/Notifications");
            QDBusConnection::disconnectFromBus("service");
            service_up = false;
        }
    }

    void the_switch_follows_the_hints_in_the_options_menu()
    {
        auto f = make_form();
        auto* menu = f->findChild<QMenu*>("OptionsMenu");
        QVERIFY(menu);
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.value(0), f->HintItm);
        QCOMPARE(items.value(1), f->RemindersItm);
        QCOMPARE(items.last(), f->ExpiryDays);
        QCOMPARE(f->RemindersItm->text(), QString("&Reminders"));
        QVERIFY(f->RemindersItm->isCheckable());
        QVERIFY(f->RemindersItm->isChecked());
    }

    void one_notification_as_the_clock_passes_the_block_data()
    {
        QTest::addColumn<t_mess_key>("key");
        QTest::addColumn<t_date_time>("due");
        QTest::addColumn<QString>("title");
        QTest::newRow("a quarter hour, as it begins")
            << t_mess_key{2031, 3, 20, 10, 45} << at(20, 10, 45)
            << "Thursday, 20 March 2031, 10:45 (quarter hour)";
        QTest::newRow("an hour, as it begins") << t_mess_key{2031, 3, 20, 11, -1} << at(20, 11, 0)
                                               << "Thursday, 20 March 2031, 11:00 (hour)";
        QTest::newRow("a quarter hour at the start of an hour")
            << t_mess_key{2031, 3, 20, 11, 0} << at(20, 11, 0)
            << "Thursday, 20 March 2031, 11:00 (quarter hour)";
        QTest::newRow("a day, at eight")
            << t_mess_key{2031, 3, 21, -1, -1} << at(21, 8, 0) << "Friday, 21 March 2031";
    }

    void one_notification_as_the_clock_passes_the_block()
    {
        QFETCH(t_mess_key, key);
        QFETCH(t_date_time, due);
        QFETCH(QString, title);
        auto f = make_form();
        enter(*f, key, "Call the garage");
        QCOMPARE(f->mess_list->count(), std::size_t(1));
        QTRY_COMPARE(f->reminders->next_due(), std::optional<t_date_time>(due));

        clock.set(due - 1min);
        QTest::qWait(100);
        QCOMPARE(fake.calls.size(), 0);
        clock.set(due);
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls[0].summary, title);
        QCOMPARE(fake.calls[0].body, QString("Call the garage"));
        QCOMPARE(f->reminders->next_due(), std::nullopt);

        clock.set(due + 1min);
        QTest::qWait(150);
        QCOMPARE(fake.calls.size(), 1);
        QVERIFY(hint_line(*f).find("REMINDER") == std::string::npos);
    }

    void messages_of_the_data_file_are_reminded_but_not_moments_before_the_start()
    {
        write_bytes(dir.file("horavex.dat"), "  2031   3  20  -1  -1 Day plan\r\n"
                                             "  2031   3  20  10  30 Half past\r\n"
                                             "  2031   3  20  10  45 Quarter to\r\n"
                                             "  2031   3  20  10  45 Quarter to, changed\r\n");
        auto f = make_form();
        QTRY_COMPARE(f->reminders->next_due(), std::optional<t_date_time>(at(20, 10, 45)));
        clock.set(at(20, 11, 0));
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls[0].body, QString("Quarter to, changed")); // the text shown
        QTest::qWait(150);
        QCOMPARE(fake.calls.size(), 1);
    }

    void a_click_brings_the_window_with_the_block_under_the_crosshair()
    {
        auto f = make_form();
        const t_mess_key key{2031, 3, 20, 10, 45};
        enter(*f, key, "Call the garage");
        f->LevelItmClick(yr_level); // the user looked elsewhere
        paint_now(*f);
        QVERIFY(!(f->centre.key() == key));
        f->showMinimized();
        QTRY_VERIFY(f->isMinimized());
        clock.set(at(20, 10, 45));
        QTRY_COMPARE(fake.calls.size(), 1);

        click_notification(77); // another program's
        click_notification(1);
        QTRY_VERIFY(!f->isMinimized());
        QTRY_COMPARE(f->block_mover->get_size_x(),
                     level_zoom_size(qtr_hr_level, f->settings.messages_font_size));
        paint_now(*f);
        QCOMPARE(f->centre.key(), key);
        QCOMPARE(f->MessageEdit->text(), QString("Call the garage"));
    }

    void without_a_service_the_hint_line_shows_the_reminder_until_the_next_move()
    {
        cleanup(); // no notification service on the bus
        auto f = make_form();
        enter(*f, {2031, 3, 20, 10, 45}, "Call the garage");
        paint_now(*f);
        QCOMPARE(hint_line(*f), std::string(hint_texts[0]));
        clock.set(at(20, 10, 45));
        const std::string reminder =
            "REMINDER: Thursday, 20 March 2031, 10:45 (quarter hour) - Call the garage";
        QTRY_COMPARE(hint_line(*f), reminder);
        QCOMPARE(hint_line(*f), reminder); // a repaint keeps it
        QCOMPARE(fake.calls.size(), 0);

        f->FormKeyDown(Qt::Key_Left, Qt::ShiftModifier); // a move
        const std::string after_the_move = hint_line(*f);
        QVERIFY2(std::find(hint_texts.begin(), hint_texts.end(), after_the_move) !=
                     hint_texts.end(),
                 after_the_move.c_str()); // the hints again, where their rotation has got to

        // Also with the hints off.
        f->HintItm->trigger();
        QVERIFY(!f->HintItm->isChecked());
        enter(*f, {2031, 3, 20, 11, -1}, "Lunch");
        clock.set(at(20, 11, 0));
        QTRY_COMPARE(hint_line(*f),
                     std::string("REMINDER: Thursday, 20 March 2031, 11:00 (hour) - Lunch"));
    }

    void switched_off_nothing_is_reminded_and_the_switch_is_kept()
    {
        {
            auto f = make_form();
            enter(*f, {2031, 3, 20, 10, 45}, "Call the garage");
            enter(*f, {2031, 3, 20, 11, -1}, "Lunch");
            QTRY_VERIFY(f->reminders->next_due().has_value());
            f->RemindersItm->trigger();
            QVERIFY(!f->RemindersItm->isChecked());
            QVERIFY(!f->settings.reminders);
            QCOMPARE(f->reminders->next_due(), std::nullopt);
            clock.set(at(20, 10, 50));
            QTest::qWait(150);
            QCOMPARE(fake.calls.size(), 0);

            // On again: what came due while off stays untold; the next one comes.
            f->RemindersItm->trigger();
            QCOMPARE(f->reminders->next_due(), std::optional<t_date_time>(at(20, 11, 0)));
            QTest::qWait(100);
            QCOMPARE(fake.calls.size(), 0);
            clock.set(at(20, 11, 0));
            QTRY_COMPARE(fake.calls.size(), 1);
            QCOMPARE(fake.calls[0].body, QString("Lunch"));
            f->RemindersItm->trigger();
            f->close();
        }
        QVERIFY(read_bytes(dir.file("horavex.ini")).ends_with("[Extras]\r\nReminders=0\r\n"));
        auto again = make_form();
        QVERIFY(!again->RemindersItm->isChecked());
        QVERIFY(!again->settings.reminders);
    }
    // A store large enough for the find rows to be made aside after the start-up read, its
    // blocks spread over the days before and after the clock: the earliest moment after the
    // start comes first, an entry made at once (while the rows are made) is reminded in its
    // turn, and nothing that passed before the start is told.
    void a_large_store_and_an_entry_made_at_once_are_reminded_in_turn()
    {
        std::string lines;
        const auto line = [&](const t_mess_key& k, const std::string& text)
        {
            char fields[32];
            std::snprintf(fields, sizeof fields, "%6d%4d%4d%4d%4d ", k.yr, k.mth, k.day, k.hr,
                          k.qtr_hr);
            lines += fields + text + "\r\n";
        };
        for (int i = 0; i < 12000; ++i)
        {
            // From 15 March (within the expiry) to December, in a shuffled order, leaving out
            // 20 and 21 March, where the test's own blocks lie.
            int offset = (i * 7919) % 280;
            if (offset == 5 || offset == 6)
                offset += 2;
            const t_date_parts d =
                decode_date_time(encode_date(2031, 3, 15) + std::chrono::days(offset));
            line({d.year, d.month, d.day, i % 3 == 0 ? -1 : 9 + i % 10, i % 2 ? 15 : -1},
                 "Lesson " + std::to_string(i));
            if (i == 6000)
                line({2031, 3, 20, 11, -1}, "Dentist");
            if (i == 7000)
                line({2031, 3, 20, 10, 30}, "Half past, before the start");
        }
        write_bytes(dir.file("horavex.dat"), lines);
        auto f = make_form();
        enter(*f, {2031, 3, 20, 10, 45}, "Call the garage");
        QTRY_COMPARE(f->reminders->next_due(), std::optional<t_date_time>(at(20, 10, 45)));
        clock.set(at(20, 10, 45));
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls[0].body, QString("Call the garage"));
        QTRY_COMPARE(f->reminders->next_due(), std::optional<t_date_time>(at(20, 11, 0)));
        clock.set(at(20, 11, 0));
        QTRY_COMPARE(fake.calls.size(), 2);
        QCOMPARE(fake.calls[1].body, QString("Dentist"));
        QCOMPARE(f->mess_list->count(), std::size_t(12003));
    }
};

QTEST_MAIN(t_reminders_test)
#include "t_reminders_test.moc"
