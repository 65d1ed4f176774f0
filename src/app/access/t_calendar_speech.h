// What a screen reader is told of the calendar: the paint box is the accessible calendar
// (t_calendar_accessible), and after each paint its description names the block under the
// crosshair (the block an entry goes to) with its level, its message and how many blocks
// inside it hold messages, and, where the edit line is hidden, why no message can be entered
// there. The edit line is named after the block it writes to and described as the calendar
// is; the status labels are named after what they show and give their values as text. Each
// new description is announced while the window is active, whatever has the focus, so that a
// reader follows every move also while the user writes in the edit line.
#pragma once

#include "app/access/t_announcer.h"
#include "app/access/t_speech_host.h"
#include "navigation/t_spoken_words.h"

#include <QCoreApplication>
#include <QString>

class t_mess_list;
struct t_paint_result;

class t_calendar_speech
{
    Q_DECLARE_TR_FUNCTIONS(t_calendar_speech)

public:
    // Marks host's calendar as the calendar and the status labels as such (before the window
    // is first shown) and names the labels; the words come from the default locale. notify
    // takes the announcements' events (see t_announcer).
    t_calendar_speech(const t_speech_host& host, bool time_24_hour,
                      t_announcer::t_notify notify = &QAccessible::updateAccessibility);

    // After each paint: the calendar's description, the edit line's name and description
    // while it shows, and an announcement of a new description.
    void show(const t_paint_result& result, const t_mess_list& list);
    // The next paint announces its description even when it has not changed: the calendar
    // was sent somewhere (by a find row) and the user waits to hear where it is.
    void announce_next_paint() { announce_next_ = true; }
    const t_announcer& announcer() const { return announcer_; }

    // What the calendar's description says after a paint with result.
    QString description(const t_paint_result& result, const t_mess_list& list) const;

private:
    t_speech_host host_;
    bool time_24_hour_;
    t_spoken_words words_;
    t_announcer announcer_;
    bool announce_next_ = false;
};
