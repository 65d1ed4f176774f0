// Reminders while the program runs: as an hour or quarter-hour block that has a message
// begins, and at 08:00 of a day block that has one, a desktop notification names the block's
// date and time and shows its text; a click on it brings the main window to the front with
// that block under the crosshair. Where no notification service takes it, the window asks for
// the user's attention and the hint line shows the reminder until the calendar next moves.
// One timer waits for the next due moment, never longer than a minute, so that a clock set
// forward or back is noticed; it is set again whenever the messages or the switch change.
#pragma once

#include "app/reminders/t_reminders_host.h"
#include "messages/t_reminder_schedule.h"
#include "platform/t_clock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class t_desktop_notifier;

class t_reminders : public QObject
{
    Q_OBJECT
public:
    // Made as the data file is read, after the settings: the switch (host.switched_on) is
    // shown on host.switch_item, and nothing that came due before now is ever reminded of.
    // The timer is set at the first messages_changed(), once the messages are in, and again
    // at each one after it. The fallback reminders go to host.fallback_line.
    t_reminders(const t_reminders_host& host, const t_clock& clock);
    ~t_reminders() override;

    // The store's messages came in or changed (many changes at once lead to one look).
    void messages_changed();

    // The Options menu's switch. Off: no reminder. On again: the reminders from now on; those
    // that came due while it was off are not given.
    void switched(bool on);

    // The moment the timer waits for: the next due reminder; empty when none is due or the
    // reminders are off.
    std::optional<t_date_time> next_due() const { return next_due_; }
    // The longest wait between two looks at the clock; a minute unless set. A wait already
    // begun is shortened to it.
    void set_longest_wait(std::chrono::milliseconds wait)
    {
        longest_wait_ = wait;
        if (timer_.isActive())
            arm();
    }

private slots:
    void TimerTimeout();
    void NotifierActivated(const QString& tag);
    void NotifierFailed(const QString& tag, const QString& title, const QString& body);

private:
    // Sets the timer for the next due moment of the messages as they are now.
    void arm();
    // Sets the timer for next, the next due moment after now.
    void arm_for(std::optional<t_date_time> next, t_date_time now);
    void notify(const t_reminder& reminder);
    t_desktop_notifier& notifier();

    t_reminders_host host_;
    const t_clock& clock_;
    t_reminder_schedule schedule_;
    std::unique_ptr<t_desktop_notifier> notifier_; // on the session bus, from the first reminder
    QTimer timer_;
    std::chrono::milliseconds longest_wait_ = std::chrono::minutes(1);
    std::optional<t_date_time> next_due_;
    bool messages_in_ = false;
};
