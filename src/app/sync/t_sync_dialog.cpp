// The Sync dialog: see the header.
#include "app/sync/t_sync_dialog.h"

#include "app/sync/t_caldav_http.h"
#include "app/sync/t_sync_controller.h"
#include "app/sync/t_sync_secrets.h"
#include "settings/t_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QVBoxLayout>

#include <memory>

// Lets the user edit the sync account, look up or make a calendar and start a sync; the settings
// change only in keep(), which runs on OK and before Sync now. Finding and making calendars go
// through in_background(), which works on a thread of its own from a copy of the typed account and
// hands the result back to the dialog's thread, while busy_ lets one such job run at a time.
// Making a calendar needs the home address that a find brings, so a find has to come first.
t_sync_dialog::t_sync_dialog(t_settings& settings, t_sync_controller& controller, QWidget* parent)
    : QDialog(parent), settings_(settings), controller_(controller)
{
    setWindowTitle(tr("Sync"));
    setObjectName(QStringLiteral("SyncForm"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    UrlEdit = new QLineEdit(QString::fromStdString(settings.sync_url), this);
    UrlEdit->setObjectName(QStringLiteral("UrlEdit"));
    UrlEdit->setPlaceholderText(QStringLiteral("https://"));
    UrlEdit->setMinimumWidth(360);
    form->addRow(tr("&Address:"), UrlEdit);
    UserEdit = new QLineEdit(QString::fromStdString(settings.sync_user), this);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    form->addRow(tr("&User name:"), UserEdit);
    PasswordEdit = new QLineEdit(controller.account().password, this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("&Password:"), PasswordEdit);
    AllowUnencryptedCheck = new QCheckBox(tr("Allow an &unencrypted connection"), this);
    AllowUnencryptedCheck->setObjectName(QStringLiteral("AllowUnencryptedCheck"));
    AllowUnencryptedCheck->setChecked(settings.sync_allow_unencrypted);
    form->addRow(QString(), AllowUnencryptedCheck);

    auto* calendars = new QHBoxLayout;
    CalendarBox = new QComboBox(this);
    CalendarBox->setObjectName(QStringLiteral("CalendarBox"));
    CalendarBox->setMinimumWidth(200);
    // The saved calendar is offered before any search, with its address as the item's data, so
    // keep() can take it from the box without a find.
    if (!settings.sync_url.empty())
        CalendarBox->addItem(QString::fromStdString(settings.sync_url),
                             QString::fromStdString(settings.sync_url));
    FindButton = new QPushButton(tr("&Find calendars"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    calendars->addWidget(CalendarBox, 1);
    calendars->addWidget(FindButton);
    auto* calendar_label = new QLabel(tr("&Calendar:"), this);
    // The field of this row is a layout, so the form can't link the label's shortcut to a widget
    // by itself.
    calendar_label->setBuddy(CalendarBox);
    form->addRow(calendar_label, calendars);
    MakeButton = new QPushButton(tr("&Make a new one named Horavex"), this);
    MakeButton->setObjectName(QStringLiteral("MakeButton"));
    MakeButton->setEnabled(false);
    form->addRow(QString(), MakeButton);
    EnabledCheck = new QCheckBox(tr("&Sync the messages with this calendar"), this);
    EnabledCheck->setObjectName(QStringLiteral("EnabledCheck"));
    EnabledCheck->setChecked(settings.sync_enabled);
    form->addRow(QString(), EnabledCheck);

    auto* now_row = new QHBoxLayout;
    SyncNowButton = new QPushButton(tr("Sync &now"), this);
    SyncNowButton->setObjectName(QStringLiteral("SyncNowButton"));
    LastSyncLabel = new QLabel(this);
    LastSyncLabel->setObjectName(QStringLiteral("LastSyncLabel"));
    now_row->addWidget(SyncNowButton);
    now_row->addWidget(LastSyncLabel, 1);
    column->addLayout(now_row);
    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    column->addWidget(NoteLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this]
            {
                keep();
                accept();
            });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FindButton, &QPushButton::clicked, this, &t_sync_dialog::find_calendars);
    connect(MakeButton, &QPushButton::clicked, this, &t_sync_dialog::make_calendar_named_horavex);
    connect(SyncNowButton, &QPushButton::clicked, this, &t_sync_dialog::sync_now);
    show_last_sync();
}

t_sync_dialog::~t_sync_dialog() = default;

t_sync_account t_sync_dialog::typed_account() const
{
    // The password isn't trimmed, since a space at its ends may belong to it; the address and the
    // user name are.
    return {QUrl::fromUserInput(UrlEdit->text().trimmed()), UserEdit->text().trimmed(),
            PasswordEdit->text(), AllowUnencryptedCheck->isChecked()};
}

// done may touch the widgets, because finished is connected with the dialog as context and so is
// delivered on its thread; work may not. The two share results through pointers they both hold and
// need no lock, since done starts only after work has returned.
void t_sync_dialog::in_background(std::function<void()> work, std::function<void()> done)
{
    busy_ = true;
    for (QWidget* w : {static_cast<QWidget*>(FindButton), static_cast<QWidget*>(MakeButton),
                       static_cast<QWidget*>(SyncNowButton)})
        w->setEnabled(false);
    QThread* thread = QThread::create(std::move(work));
    QPointer<t_sync_dialog> self(this);
    connect(thread, &QThread::finished, this,
            [self, thread, done]
            {
                thread->deleteLater();
                if (!self)
                    return;
                self->busy_ = false;
                self->FindButton->setEnabled(true);
                self->SyncNowButton->setEnabled(true);
                // home_ still holds the value from before done() here; a find sets the button
                // again once it has the new one.
                self->MakeButton->setEnabled(!self->home_.isEmpty());
                done();
            });
    // Destroying the dialog blocks until work returns. With the thread as context, the connection
    // goes away once the thread object is deleted.
    connect(this, &QObject::destroyed, thread, [thread] { thread->wait(); });
    thread->start();
}

void t_sync_dialog::find_calendars()
{
    if (busy_)
        return;
    const t_sync_account account = typed_account();
    NoteLabel->setText(tr("Looking for calendars..."));
    auto found = std::make_shared<t_discovery>();
    in_background(
        [account, found]
        {
            // Built inside work, so the object is created, used and destroyed on the worker
            // thread.
            t_caldav_http http(account);
            *found = discover_calendars(http);
        },
        [this, found]
        {
            // Each find replaces the earlier results, also after an error, so an empty home turns
            // the Make button off again.
            calendars_ = found->calendars;
            home_ = found->home;
            MakeButton->setEnabled(!home_.isEmpty());
            CalendarBox->clear();
            for (const t_calendar_found& c : calendars_)
                CalendarBox->addItem(c.name, c.url.toString());
            // An error wins over the count, even if some calendars came with it; otherwise none,
            // one and more have their own texts, so three give "3 calendars found."
            NoteLabel->setText(
                !found->error.isEmpty()  ? found->error
                : calendars_.empty()     ? tr("The account holds no calendar for events yet.")
                : calendars_.size() == 1 ? tr("1 calendar found.")
                                         : tr("%1 calendars found.").arg(calendars_.size()));
        });
}

void t_sync_dialog::make_calendar_named_horavex()
{
    if (busy_ || home_.isEmpty())
        return;
    const t_sync_account account = typed_account();
    // Copied here, because work must not read a member that belongs to the dialog's thread.
    const QUrl home = home_;
    auto made = std::make_shared<QUrl>();
    auto problem = std::make_shared<QString>();
    in_background(
        [account, home, made, problem]
        {
            t_caldav_http http(account);
            *problem = make_calendar(http, home, QStringLiteral("Horavex"), *made);
        },
        [this, made, problem]
        {
            if (!problem->isEmpty())
            {
                NoteLabel->setText(*problem);
                return;
            }
            CalendarBox->addItem(QStringLiteral("Horavex"), made->toString());
            // Selecting the new entry makes its address the one keep() stores; with three entries
            // in the box, its index is 2.
            CalendarBox->setCurrentIndex(CalendarBox->count() - 1);
            NoteLabel->setText(tr("The calendar \"Horavex\" was made."));
        });
}

void t_sync_dialog::keep()
{
    const QString chosen = CalendarBox->currentData().toString();
    // The picked calendar wins over the typed address, which counts only when the box gives none,
    // as after a find without a result.
    const QUrl url =
        chosen.isEmpty() ? QUrl::fromUserInput(UrlEdit->text().trimmed()) : QUrl(chosen);
    settings_.sync_url =
        UrlEdit->text().trimmed().isEmpty() ? std::string() : url.toString().toStdString();
    settings_.sync_user = UserEdit->text().trimmed().toStdString();
    settings_.sync_enabled = EnabledCheck->isChecked();
    settings_.sync_allow_unencrypted = AllowUnencryptedCheck->isChecked();
    const QString password = PasswordEdit->text();
    // Set before the store is tried, so this run has the password whatever the store answers.
    controller_.set_password(password);
    if (settings_.sync_user.empty() || password.isEmpty())
        return;
    // Empty on success, which also clears the note of an earlier failure.
    store_note_ = t_sync_secrets::write(url, QString::fromStdString(settings_.sync_user), password);
    NoteLabel->setText(store_note_);
}

void t_sync_dialog::sync_now()
{
    if (busy_)
        return;
    // The controller takes the account from the settings, so the fields have to go there first.
    keep();
    NoteLabel->setText(tr("Syncing..."));
    SyncNowButton->setEnabled(false);
    // The sync may end after the dialog is gone, so the callback holds a guarded pointer and
    // checks it before touching a widget.
    QPointer<t_sync_dialog> self(this);
    controller_.sync_now(
        [self](const QString& error)
        {
            if (!self)
                return;
            self->SyncNowButton->setEnabled(true);
            const QString outcome = error.isEmpty() ? tr("Both sides are in step.") : error;
            // "Syncing..." replaced the store's note on the label, so the note is added again
            // under the outcome.
            self->NoteLabel->setText(self->store_note_.isEmpty()
                                         ? outcome
                                         : outcome + QLatin1Char('\n') + self->store_note_);
            self->show_last_sync();
        });
}

void t_sync_dialog::show_last_sync()
{
    const auto last = controller_.last_synced();
    if (!last)
    {
        LastSyncLabel->setText(tr("Not synced in this run yet."));
        return;
    }
    const t_date_parts p = decode_date_time(*last);
    LastSyncLabel->setText(tr("Last sync: %1").arg(QTime(p.hour, p.minute).toString("HH:mm")));
}
