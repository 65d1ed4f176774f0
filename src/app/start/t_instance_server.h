// The line between two copies of the program on one set of files: the copy holding the lock
// listens on a local socket named after the lock file, and a second copy asks it to raise its
// window before ending. The exchange is one line each way: "raise" and "raised"; or, for the
// command line's sync, "sync" and "synced" or "failed " and the reason.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class t_instance_server : public QObject
{
    Q_OBJECT

public:
    // The socket's name for a lock file: the same for every copy of one user on that file.
    static QString server_name(const std::string& lock_file_name);

    // Asks the copy listening under name to raise its window, waiting at most timeout_ms for it
    // (a copy still starting may not be listening yet). True when it answered.
    static bool ask_to_raise(const QString& name, int timeout_ms);

    // Asks that copy to sync and waits for the end of its sync: nothing when it did not answer,
    // else empty or the reason its sync failed.
    static std::optional<std::string> ask_to_sync(const QString& name, int timeout_ms);

    explicit t_instance_server(QObject* parent = nullptr);

    // Listens under name, for this user only. Only the lock's holder calls it, so a socket
    // already there was left by a copy that died, and is removed first. False when it cannot
    // listen; error() says why.
    bool listen(const QString& name);
    QString error() const { return server_.errorString(); }

signals:
    // Another copy asked for the window.
    void raise_requested();
    // The command line asked for a sync; answer (on this thread) with empty or the reason it
    // failed, once.
    void sync_requested(std::function<void(QString)> answer);

private:
    void take_connection();

    QLocalServer server_;
};
