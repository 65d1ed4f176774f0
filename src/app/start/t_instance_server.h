// The line between two copies of the program on one set of files: the copy holding the lock
// listens on a local socket named after the lock file, in a folder only this user can enter,
// and a second copy asks it to raise its window before ending. The exchange is one line each
// way: "raise" and "raised"; or, for the command line's sync, "sync" and "synced" or
// "failed " and the reason. Each end checks that the other runs as the same user (the
// kernel's word for the peer, SO_PEERCRED) and speaks to nobody else.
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
    // The socket's path for a lock file: the same for every copy of one user on that file, in
    // the private socket folder (see private_socket_folder.h). Empty when there is no such
    // folder; why then says what is wrong (a path and the problem, in English).
    static QString server_name(const std::string& lock_file_name, std::string* why = nullptr);

    struct t_answer
    {
        bool raised = false;
        QString why; // when not raised: what went wrong, for the user
    };

    // Asks the copy listening under name to raise its window, waiting at most timeout_ms for it
    // (a copy still starting may not be listening yet). Raised only when a copy of this user
    // answered as it should.
    static t_answer ask_to_raise(const QString& name, int timeout_ms);

    // Asks that copy to sync and waits for the end of its sync: nothing when it did not answer,
    // else empty or the reason its sync failed.
    static std::optional<std::string> ask_to_sync(const QString& name, int timeout_ms);

    explicit t_instance_server(QObject* parent = nullptr);

    // Listens under name, for this user only. Only the lock's holder calls it, so a socket
    // already there was left by a copy that died, and is removed first. False when it cannot
    // listen; error() says why.
    bool listen(const QString& name);
    QString error() const { return error_; }

signals:
    // Another copy of this user asked for the window.
    void raise_requested();
    // The command line asked for a sync; answer (on this thread) with empty or the reason it
    // failed, once.
    void sync_requested(std::function<void(QString)> answer);

private:
    void take_connection();

    QLocalServer server_;
    QString error_;
};
