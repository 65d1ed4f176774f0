// Where and as whom the program syncs: the calendar collection's URL, the user and the
// password (held in memory only; kept in the desktop's secret store, see t_sync_secrets), and
// whether plain http is allowed to an address that is not this machine.
#pragma once

#include <QString>
#include <QUrl>

struct t_sync_account
{
    QUrl url;
    QString user;
    QString password;
    bool allow_unencrypted = false;
};
