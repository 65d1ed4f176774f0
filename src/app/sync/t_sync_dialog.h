// Options > Sync...: the calendar server's address, the user name and the password; the
// calendars the account holds, found from the address alone, to pick one from or to make a
// new one named "Horavex"; whether the program syncs, whether plain http is allowed to that
// address; Sync now and the time of the last sync. The password goes to the secret store on
// OK, never to the settings file; where no secret store answers, the dialog says so and the
// password is kept for this run only.
#pragma once

#include "app/sync/caldav_discovery.h"
#include "app/sync/t_sync_account.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class t_sync_controller;
struct t_settings;

class t_sync_dialog : public QDialog
{
    Q_OBJECT
public:
    t_sync_dialog(t_settings& settings, t_sync_controller& controller, QWidget* parent = nullptr);
    ~t_sync_dialog() override;

    QLineEdit* UrlEdit = nullptr;
    QLineEdit* UserEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QCheckBox* AllowUnencryptedCheck = nullptr;
    QCheckBox* EnabledCheck = nullptr;
    QPushButton* FindButton = nullptr;
    QComboBox* CalendarBox = nullptr;
    QPushButton* MakeButton = nullptr;
    QPushButton* SyncNowButton = nullptr;
    QLabel* NoteLabel = nullptr;
    QLabel* LastSyncLabel = nullptr;

    // Takes the fields into the settings and the password into the secret store (or into
    // this run), as OK does.
    void keep();

private:
    void find_calendars();
    void make_calendar_named_horavex();
    void sync_now();
    void show_last_sync();
    t_sync_account typed_account() const;
    // Runs work on a thread of its own and then done on this one.
    void in_background(std::function<void()> work, std::function<void()> done);

    t_settings& settings_;
    t_sync_controller& controller_;
    std::vector<t_calendar_found> calendars_;
    QUrl home_;
    bool busy_ = false;
    QString store_note_; // why the secret store could not keep the password, if it could not
};
