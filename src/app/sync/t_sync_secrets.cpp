// The password in the secret store: see the header.
#include "app/sync/t_sync_secrets.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace
{
// Reads, writes and deletes a password by turning QtKeychain's asynchronous jobs into calls that
// return a result. Each call builds its job on the stack, gives it the key from key_for(), lets
// run() wait for it and turns a failure into a translated reason. Events of the calling thread are
// still handled during the wait, so other slots can run before a call returns.
constexpr int answer_timeout_ms = 10000;
const QString service = QStringLiteral("horavex");

QString text(const char* source)
{
    return QCoreApplication::translate("t_sync_secrets", source);
}

// Runs the job to its end, or gives up after the timeout; false then.
bool run(QKeychain::Job& job)
{
    // The jobs live on their callers' stacks, so they must not delete themselves.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(answer_timeout_ms, &loop, &QEventLoop::quit);
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&done] { done = true; });
    job.start();
    // A job may finish inside start(); quit() has no effect on a loop that isn't running yet, so
    // entering it then would wait out the full ten seconds.
    if (!done)
        loop.exec();
    return done;
}

QString no_store(const QString& reason)
{
    return text(QT_TRANSLATE_NOOP(
                    "t_sync_secrets",
                    "No secret store answered (%1); the password is kept for this run only."))
        .arg(reason);
}
} // namespace

QString t_sync_secrets::key_for(const QUrl& url, const QString& user)
{
    // Scheme, host and port remain, so calendars at /dav/a/ and /dav/b/ on one server share a
    // user's password.
    const QUrl origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                     QUrl::RemoveUserInfo);
    return QStringLiteral("sync %1 %2").arg(origin.toString(), user);
}

t_secret_read t_sync_secrets::read(const QUrl& url, const QString& user)
{
    t_secret_read result;
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key_for(url, user));
    if (!run(job))
    {
        result.store_problem = no_store(text(QT_TRANSLATE_NOOP("t_sync_secrets", "no answer")));
        return result;
    }
    // A missing entry leaves both found false and store_problem empty, which tells it apart from a
    // store that failed.
    if (job.error() == QKeychain::NoError)
    {
        result.found = true;
        result.password = job.textData();
    }
    else if (job.error() != QKeychain::EntryNotFound)
        result.store_problem = no_store(job.errorString());
    return result;
}

QString t_sync_secrets::write(const QUrl& url, const QString& user, const QString& password)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(key_for(url, user));
    job.setTextData(password);
    if (!run(job))
        return no_store(text(QT_TRANSLATE_NOOP("t_sync_secrets", "no answer")));
    return job.error() == QKeychain::NoError ? QString() : no_store(job.errorString());
}

QString t_sync_secrets::forget(const QUrl& url, const QString& user)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(key_for(url, user));
    if (!run(job))
        return no_store(text(QT_TRANSLATE_NOOP("t_sync_secrets", "no answer")));
    // An entry that was not there counts as forgotten.
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound
               ? QString()
               : no_store(job.errorString());
}
