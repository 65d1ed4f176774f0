// The Sync dialog on the offscreen platform, with no secret store on this session bus: OK
// keeps the address, the user, the switches and the chosen calendar in the settings, the
// password in this run only (and says why), never in the settings.
#include "app/sync/t_sync_controller.h"
#include "app/sync/t_sync_dialog.h"
#include "messages/t_mess_list.h"
#include "settings/t_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <string>
#include <vector>

// Fills the dialog's widgets directly, calls keep() without showing the dialog, and reads the
// result back from the settings and the controller. The last test leaves the dialog out and drives
// the controller through store_ready(), store_changed() and sync_now(), waiting for its finished
// signal. Each test builds its own window, settings, store and clock before the controller that
// works on them, so these outlive it. What the tests share is the session bus address set in
// initTestCase(), which runs before the first of them.
class t_sync_dialog_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No secret service: a session bus that is not there.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/horavex-test-bus");
    }

    void ok_keeps_the_fields_and_the_password_only_for_this_run()
    {
        QWidget window;
        t_settings settings;
        t_mess_list store;
        const t_fixed_clock clock(encode_date(2031, 3, 20));
        t_sync_controller controller({window,
                                      settings,
                                      [&] { return &store; },
                                      [] {},
                                      [](const t_list_itm&) {},
                                      [](const t_mess_key&) {},
                                      [] {},
                                      [] { return std::string(); },
                                      [](const std::string&) {},
                                      [](const std::string&) {},
                                      "",
                                      "",
                                      clock,
                                      {}});
        t_sync_dialog dialog(settings, controller);
        dialog.UrlEdit->setText("http://127.0.0.1:5232/");
        // Blanks typed around the name are dropped: " alice " is kept as "alice".
        dialog.UserEdit->setText(" alice ");
        dialog.PasswordEdit->setText("wonderland");
        // The second argument is the item's data, the calendar's own address; keep() stores that
        // one in sync_url, not the shorter address in UrlEdit.
        dialog.CalendarBox->addItem("Diary", "http://127.0.0.1:5232/alice/diary/");
        // Picks the entry just added, whatever the box already held.
        dialog.CalendarBox->setCurrentIndex(dialog.CalendarBox->count() - 1);
        dialog.EnabledCheck->setChecked(true);
        dialog.AllowUnencryptedCheck->setChecked(true);
        dialog.keep();
        QCOMPARE(QString::fromStdString(settings.sync_url),
                 QStringLiteral("http://127.0.0.1:5232/alice/diary/"));
        QCOMPARE(QString::fromStdString(settings.sync_user), QStringLiteral("alice"));
        QVERIFY(settings.sync_enabled);
        QVERIFY(settings.sync_allow_unencrypted);
        QCOMPARE(controller.account().password, QStringLiteral("wonderland"));
        QVERIFY2(dialog.NoteLabel->text().contains("this run only"),
                 qPrintable(dialog.NoteLabel->text()));
        // The note explains where the password went and must not show the password itself.
        QVERIFY(!dialog.NoteLabel->text().contains("wonderland"));
    }

    void an_empty_address_switches_the_calendar_off()
    {
        QWidget window;
        t_settings settings;
        // Set before the dialog is built, because the dialog takes the field's first text from it.
        settings.sync_url = "https://dav.example.org/cal/";
        t_mess_list store;
        const t_fixed_clock clock(encode_date(2031, 3, 20));
        t_sync_controller controller({window,
                                      settings,
                                      [&] { return &store; },
                                      [] {},
                                      [](const t_list_itm&) {},
                                      [](const t_mess_key&) {},
                                      [] {},
                                      [] { return std::string(); },
                                      [](const std::string&) {},
                                      [](const std::string&) {},
                                      "",
                                      "",
                                      clock,
                                      {}});
        t_sync_dialog dialog(settings, controller);
        QCOMPARE(dialog.UrlEdit->text(), QStringLiteral("https://dav.example.org/cal/"));
        dialog.UrlEdit->clear();
        // A calendar still chosen would supply an address of its own, as in the test above, so the
        // box is emptied along with the field.
        dialog.CalendarBox->clear();
        dialog.keep();
        QVERIFY(settings.sync_url.empty());
        QVERIFY(!controller.configured());
    }

    // The window's sync against a server that is not there (a closed port of this machine):
    // "offline" once with the changes waiting, not again at the next failure of that kind.
    void an_unreachable_server_is_told_once_as_offline()
    {
        QWidget window;
        t_settings settings;
        settings.sync_url = "http://127.0.0.1:1/cal/";
        settings.sync_enabled = true;
        t_mess_list store;
        const t_fixed_clock clock(encode_date(2031, 3, 20));
        // Declared before the controller, whose callback appends to it by reference.
        std::vector<std::string> told;
        t_sync_controller controller(
            {window, settings, [&] { return &store; }, [] {}, [](const t_list_itm&) {},
             [](const t_mess_key&) {}, [] {}, [] { return std::string(); },
             [&](const std::string& text) { told.push_back(text); }, [](const std::string&) {}, "",
             QDir::temp().filePath("horavex-sync-test.dat").toStdString(), clock, t_locale_info{}},
            nullptr);
        // Connected before the first run starts so that no signal is missed.
        QSignalSpy finished(&controller, &t_sync_controller::finished);
        controller.store_ready();
        // wait() counts only signals that arrive while it runs, so finished has to come from the
        // event loop after store_ready() has returned; it gives up after 10 seconds.
        QVERIFY(finished.wait(10000));
        controller.store_changed();
        controller.store_changed();
        controller.sync_now();
        QVERIFY(finished.wait(10000));
        controller.sync_now();
        QVERIFY(finished.wait(10000));
        // Three runs have finished without reaching the server, yet the text was given once.
        QCOMPARE(told.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(told[0]),
                 QStringLiteral("Sync: offline, 0 changes waiting"));
        // The first argument of finished carries the failure text: a repeated failure is not told
        // to the user again but is still reported here.
        QVERIFY(!finished.last().at(0).toString().isEmpty());
        // last_synced() stays empty, as no run got through to the server.
        QVERIFY(!controller.last_synced());
    }
};

QTEST_MAIN(t_sync_dialog_test)
#include "t_sync_dialog_test.moc"
