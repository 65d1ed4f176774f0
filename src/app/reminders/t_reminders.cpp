// The reminders of the running program: see the header.
#include "app/reminders/t_reminders.h"

#include "app/access/qt_spoken_words.h"
#include "app/desktop/bring_to_front.h"
#include "app/reminders/t_desktop_notifier.h"
#include "messages/block_key.h"
#include "navigation/describe_block.h"
#include "render/t_reminder_line.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace
{
// A block's key as the tag a notification carries: "2031 3 20 10 45".
QString tag_of(const t_mess_key& key)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(key.yr)
        .arg(key.mth)
        .arg(key.day)
        .arg(key.hr)
        .arg(key.qtr_hr);
}

std::optional<t_mess_key> key_of(const QString& tag)
{
    t_mess_key key;
    char rest = 0;
    if (std::sscanf(tag.toStdString().c_str(), "%d %d %d %d %d %c", &key.yr, &key.mth, &key.day,
                    &key.hr, &key.qtr_hr, &rest) != 5 ||
        !is_block_key(key))
        return std::nullopt;
    return key;
}

// The block's date and time as the calendar's spoken descriptions say it, and for an hour or a
// quarter hour which of the two it is, so that the two reminders of one moment differ:
// "Thursday 20 March 2031, 10:45 (quarter hour)".
QString title_of(const t_mess_key& key, bool time_24_hour)
{
    const QString date =
        QString::fromStdString(spoken_date(key, time_24_hour, spoken_words_of(QLocale())));
    switch (key_level(key))
    {
    case 3:
        //: A reminder's title: %1 is the hour's date and time.
        return t_reminders::tr("%1 (hour)").arg(date);
    case 4:
        //: A reminder's title: %1 is the quarter hour's date and time.
        return t_reminders::tr("%1 (quarter hour)").arg(date);
    default:
        return date;
    }
}
} // namespace

t_reminders::t_reminders(const t_reminders_host& host, const t_clock& clock)
    : host_(host), clock_(clock), schedule_(clock.now())
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // never early: a moment is due once it has come
    connect(&timer_, &QTimer::timeout, this, &t_reminders::TimerTimeout);
    host_.switch_item.setChecked(host_.switched_on);
}

t_reminders::~t_reminders() = default;

void t_reminders::messages_changed()
{
    messages_in_ = true;
    if (host_.switched_on)
        timer_.start(0);
}

void t_reminders::switched(bool on)
{
    host_.switched_on = on;
    const t_mess_list* store = host_.store();
    if (on && messages_in_ && store)
        schedule_.due(*store, clock_.now()); // what came due while off stays untold
    arm();
}

void t_reminders::TimerTimeout()
{
    const t_mess_list* store = host_.store();
    if (!host_.switched_on || !store)
        return;
    // One look at the store gives what is due and the moment to wait for next.
    const t_date_time now = clock_.now();
    std::optional<t_date_time> next;
    for (const t_reminder& reminder : schedule_.due(*store, now, next))
        notify(reminder);
    timer_.stop();
    arm_for(messages_in_ ? next : std::nullopt, clock_.now());
}

void t_reminders::arm()
{
    timer_.stop();
    next_due_.reset();
    const t_mess_list* store = host_.store();
    if (!messages_in_ || !host_.switched_on || !store)
        return;
    const t_date_time now = clock_.now();
    arm_for(schedule_.next_after(*store, now), now);
}

void t_reminders::arm_for(std::optional<t_date_time> next, t_date_time now)
{
    next_due_ = next;
    if (next_due_)
        timer_.start(
            std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(*next_due_ - now),
                       std::chrono::milliseconds(0), longest_wait_));
}

t_desktop_notifier& t_reminders::notifier()
{
    if (!notifier_)
    {
        notifier_ = std::make_unique<t_desktop_notifier>();
        connect(notifier_.get(), &t_desktop_notifier::activated, this,
                &t_reminders::NotifierActivated);
        connect(notifier_.get(), &t_desktop_notifier::failed, this, &t_reminders::NotifierFailed);
    }
    return *notifier_;
}

void t_reminders::notify(const t_reminder& reminder)
{
    notifier().notify(title_of(reminder.key, host_.time_24_hour),
                      QString::fromStdString(reminder.mess), tag_of(reminder.key));
}

// A click on the notification: the window in front, the block under the crosshair at its own
// level (when it is still one of the years shown).
void t_reminders::NotifierActivated(const QString& tag)
{
    bring_to_front(host_.window);
    if (const auto key = key_of(tag))
        host_.show_block(*key, unsigned(key_level(*key)));
}

void t_reminders::NotifierFailed(const QString&, const QString& title, const QString& body)
{
    QApplication::alert(&host_.window);
    host_.fallback_line.show(tr("REMINDER: %1 - %2").arg(title, body).toStdString());
    host_.calendar.update();
}
