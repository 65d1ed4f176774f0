// Both ends of the raise request.
#include "app/start/t_instance_server.h"

#include "app/start/private_socket_folder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <QMetaMethod>

#include <algorithm>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// The asking side needs no event loop: it connects, checks the peer's user, writes its line and
// blocks for the answer, all against one deadline. The listening side runs on signals:
// take_connection empties the queue of new connections, and each socket's readyRead waits for a
// whole line and emits the matching request. A raise is answered in that same handler, while a
// sync's socket stays open until the callback handed out with the signal is run.
constexpr qint64 max_request_length = 64;
constexpr int connect_retry_ms = 50;
const QByteArray request = "raise\n";
const QByteArray reply = "raised\n";
const QByteArray sync_request = "sync\n";
const QByteArray synced = "synced\n";

// Whether the process at the other end of a connected local socket runs as this user, in the
// kernel's words (the credentials it had when it connected or listened).
bool peer_is_this_user(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // Any doubt counts as a stranger: a socket already closed (descriptor -1), a failed call or a
    // short result all give false.
    return descriptor >= 0 &&
           ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::geteuid();
}

QString listen_failure(const QLocalServer& server, const QString& name)
{
    const QFileInfo socket(name);
    if (!socket.absoluteDir().exists())
        return t_instance_server::tr("the folder of the socket %1 does not exist").arg(name);
    // Counted in encoded bytes, not characters, and with >= because the closing zero needs a place
    // too: where sun_path has 108 bytes, a name of 107 still fits.
    if (QFile::encodeName(name).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return t_instance_server::tr("%1 is too long for a socket's name").arg(name);
    switch (server.serverError())
    {
    case QAbstractSocket::AddressInUseError:
        return t_instance_server::tr("%1 is in use by another program").arg(name);
    case QAbstractSocket::SocketAccessError:
        return t_instance_server::tr("%1 may not be made here (permission denied)").arg(name);
    case QAbstractSocket::SocketResourceError:
        return t_instance_server::tr("the system has no room for the socket %1").arg(name);
    case QAbstractSocket::HostNotFoundError:
        return t_instance_server::tr("%1 is not a usable socket name").arg(name);
    default:
        return t_instance_server::tr("the socket %1 could not be made").arg(name);
    }
}
} // namespace

QString t_instance_server::server_name(const std::string& lock_file_name, std::string* why)
{
    const t_private_socket_folder folder = private_socket_folder(std::getenv);
    if (folder.path.empty())
    {
        if (why)
            *why = folder.problem;
        return {};
    }
    // The hash keeps the socket's name short however long the lock file's is: "/horavex-", 24
    // digits and ".socket" add 40 bytes to the folder. It is taken of the text, not the file, so
    // two spellings of one path give two different sockets.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(lock_file_name),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(24);
    return QFile::decodeName(QByteArray::fromStdString(folder.path)) + "/horavex-" +
           QString::fromLatin1(digest) + ".socket";
}

t_instance_server::t_answer t_instance_server::ask_to_raise(const QString& name, int timeout_ms)
{
    // One deadline covers every step: with 3000 ms, a connection that took 2000 leaves 1000 for
    // writing and reading together.
    const QDeadlineTimer deadline(timeout_ms);
    const QString no_answer =
        tr("it did not answer within %1 seconds").arg(double(timeout_ms) / 1000.0);
    QLocalSocket socket;
    for (;;)
    {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        // Tested after the attempt, so even a timeout of 0 tries once. Every failed connection is
        // retried until then, with a pause because a refusal comes back at once and the loop would
        // spin.
        if (deadline.hasExpired())
            return {false, no_answer};
        QThread::msleep(connect_retry_ms); // not listening yet, or not any more
    }
    if (!peer_is_this_user(socket.socketDescriptor()))
        return {false, tr("the program listening at %1 does not run as you").arg(name)};
    socket.write(request);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return {false, no_answer};
    QByteArray answer;
    while (!answer.contains('\n'))
    {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return {false, no_answer};
        answer += socket.readAll();
        // A peer that sends no line end is given up after 64 bytes; the comparison below then
        // fails.
        if (answer.size() > max_request_length)
            break;
    }
    if (answer != reply)
        return {false, tr("it did not answer as Horavex does")};
    return {true, {}};
}

std::optional<std::string> t_instance_server::ask_to_sync(const QString& name, int timeout_ms)
{
    const QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    socket.connectToServer(name);
    // Unlike ask_to_raise this tries once, for at most 5 seconds: a timeout of 60000 waits 5000
    // here, one of 2000 waits 2000. The rest of the time is left for the sync itself.
    if (!socket.waitForConnected(int(std::min<qint64>(deadline.remainingTime(), 5000))))
        return std::nullopt;
    if (!peer_is_this_user(socket.socketDescriptor()))
        return tr("the program that answers on %1 runs as another user").arg(name).toStdString();
    socket.write(sync_request);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    QByteArray answer;
    while (!answer.contains('\n'))
    {
        // Also false when the other end hangs up without a line, so that case returns before the
        // deadline.
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        answer += socket.readAll();
    }
    if (answer == synced)
        return std::string();
    // The prefix is 7 characters long: "failed disk full\n" gives "disk full".
    if (answer.startsWith("failed "))
        return answer.mid(7).trimmed().toStdString();
    return std::nullopt;
}

t_instance_server::t_instance_server(QObject* parent) : QObject(parent), server_(this)
{
    // Has to be set before listen, which makes the socket with these permissions.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &t_instance_server::take_connection);
}

bool t_instance_server::listen(const QString& name)
{
    error_.clear();
    // A socket file left behind would make listen fail with the name in use.
    QLocalServer::removeServer(name);
    if (server_.listen(name))
        return true;
    error_ = listen_failure(server_, name);
    return false;
}

void t_instance_server::take_connection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection())
    {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peer_is_this_user(socket->socketDescriptor()))
        {
            socket->abort(); // another user's program: not a word to it
            // A socket that had already disconnected may not emit disconnected again, hence the
            // explicit call; asking twice for the deletion does no harm.
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket]
                {
                    // A line may arrive in pieces: after "ra" this returns, and the readyRead for
                    // "ise\n" finds it whole. More than 64 bytes without a line end drop the
                    // connection.
                    if (!socket->canReadLine())
                    {
                        if (socket->bytesAvailable() > max_request_length)
                            socket->abort();
                        return;
                    }
                    const QByteArray line = socket->readLine(max_request_length);
                    if (line == request)
                    {
                        // Emitted before the reply is written, so directly connected slots have
                        // run by the time the asker reads it.
                        emit raise_requested();
                        socket->write(reply);
                    }
                    else if (line == sync_request && isSignalConnected(QMetaMethod::fromSignal(
                                                         &t_instance_server::sync_requested)))
                    {
                        // The asker may hang up during the sync, and its socket is then deleted;
                        // the pointer turns null and the answer is dropped.
                        QPointer<QLocalSocket> asker(socket);
                        emit sync_requested(
                            [asker](QString error)
                            {
                                if (!asker)
                                    return;
                                QString line = error;
                                // The answer must stay one line, as the asker stops reading at the
                                // first line end: "no route\nto host" is sent as "failed no route
                                // to host\n".
                                line.replace(QLatin1Char('\n'), QLatin1Char(' '));
                                asker->write(error.isEmpty() ? synced
                                                             : "failed " + line.toUtf8() + "\n");
                                asker->disconnectFromServer();
                            });
                        return; // answered when the sync ends
                    }
                    // Reached after a raise, but also for an unknown line or a sync nobody is
                    // connected to: the asker then sees the connection close instead of waiting
                    // out its timeout.
                    socket->disconnectFromServer(); // after the reply is written
                });
    }
}
