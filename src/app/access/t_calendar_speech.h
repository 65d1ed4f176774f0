// What a screen reader is told of the calendar: the paint box is the accessible calendar
// (t_calendar_accessible), and after each paint its description names the block under the
// crosshair (the block an entry goes to) with its message and how many blocks inside it hold
// messages, and, where the edit line is hidden, why no message can be entered there. The
// edit line is named after the block it writes to, and the status labels after what they show.
#pragma once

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
    // Marks host's calendar as the calendar (before the window is first shown) and names the
    // status labels; the words come from the default locale.
    t_calendar_speech(const t_speech_host& host, bool time_24_hour);

    // After each paint: the calendar's description, and the edit line's name while it shows.
    void show(const t_paint_result& result, const t_mess_list& list);

    // What the calendar's description says after a paint with result.
    QString description(const t_paint_result& result, const t_mess_list& list) const;

private:
    t_speech_host host_;
    bool time_24_hour_;
    t_spoken_words words_;
};
