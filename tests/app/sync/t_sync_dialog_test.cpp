// The Sync dialog on the offscreen platform, with no secret store on this session bus: OK
// keeps the address, the user, the switches and the chosen calendar in the settings, the
// password in this run only (and says why), never in the settings.
#include "app/sync/t_sync_controller.h"
#include "app/sync/t_sync_dialog.h"
#include "messages/t_mess_list.h"
#include "settings/t_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>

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
        dialog.UserEdit->setText(" alice ");
        dialog.PasswordEdit->setText("wonderland");
        dialog.CalendarBox->addItem("Diary", "http://127.0.0.1:5232/alice/diary/");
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
        QVERIFY(!dialog.NoteLabel->text().contains("wonderland"));
    }

    void an_empty_address_switches_the_calendar_off()
    {
        QWidget window;
        t_settings settings;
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
        dialog.CalendarBox->clear();
        dialog.keep();
        QVERIFY(settings.sync_url.empty());
        QVERIFY(!controller.configured());
    }
};

QTEST_MAIN(t_sync_dialog_test)
#include "t_sync_dialog_test.moc"
