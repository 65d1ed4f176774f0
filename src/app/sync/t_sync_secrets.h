// The sync's password in the desktop's secret store (Secret Service or KWallet, through
// QtKeychain), under the service "horavex" and a key made of the account's origin and user:
// never in the settings file, the log, the command line or the environment. Each call waits
// for the store's answer (at most a few seconds) in a local event loop.
#pragma once

#include <QString>
#include <QUrl>

struct t_secret_read
{
    bool found = false;
    QString password;
    // Empty, or why no secret store answered (then the password can be kept for this run only).
    QString store_problem;
};

class t_sync_secrets
{
public:
    static t_secret_read read(const QUrl& url, const QString& user);
    // Empty, or why the store could not keep it.
    static QString write(const QUrl& url, const QString& user, const QString& password);
    static QString forget(const QUrl& url, const QString& user);

    // The store's key for an account.
    static QString key_for(const QUrl& url, const QString& user);
};
