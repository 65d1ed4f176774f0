// Finding the calendars of an account from the address the user gives (a server root, a
// principal or a calendar's own URL): RFC 6764's /.well-known/caldav, the current user's
// principal, its calendar-home-set and the collections there that hold events (VEVENT); and
// making a new calendar there (MKCALENDAR).
#pragma once

#include "app/sync/t_caldav_http.h"

#include <QString>
#include <QUrl>

#include <vector>

struct t_calendar_found
{
    QUrl url;
    QString name; // its display name, or the last part of its path
};

struct t_discovery
{
    QString error; // empty, or why nothing was found
    std::vector<t_calendar_found> calendars;
    QUrl home; // where a new calendar goes; empty when none was found
};

t_discovery discover_calendars(t_caldav_http& http);

// Makes a calendar for events named name in home; empty and made set, or why not.
QString make_calendar(t_caldav_http& http, const QUrl& home, const QString& name, QUrl& made);
