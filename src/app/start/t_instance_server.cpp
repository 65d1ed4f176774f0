// Both ends of the raise request.
#include "app/start/t_instance_server.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <QMetaMethod>

#include <algorithm>
#include <unistd.h>

namespace
{
constexpr qint64 max_request_length = 64;
constexpr int connect_retry_ms = 50;
const QByteArray request = "raise\n";
const QByteArray reply = "raised\n";
const QByteArray sync_request = "sync\n";
const QByteArray synced = "synced\n";
} // namespace

QString t_instance_server::server_name(const std::string& lock_file_name)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(lock_file_name),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(24);
    return QStringLiteral("horavex-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
}

bool t_instance_server::ask_to_raise(const QString& name, int timeout_ms)
{
    const QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    for (;;)
    {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(connect_retry_ms); // not listening yet, or not any more
    }
    socket.write(request);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.contains('\n'))
    {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        answer += socket.readAll();
    }
    return answer == reply;
}

std::optional<std::string> t_instance_server::ask_to_sync(const QString& name, int timeout_ms)
{
    const QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(std::min<qint64>(deadline.remainingTime(), 5000))))
        return std::nullopt;
    socket.write(sync_request);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    QByteArray answer;
    while (!answer.contains('\n'))
    {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        answer += socket.readAll();
    }
    if (answer == synced)
        return std::string();
    if (answer.startsWith("failed "))
        return answer.mid(7).trimmed().toStdString();
    return std::nullopt;
}

t_instance_server::t_instance_server(QObject* parent) : QObject(parent), server_(this)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &t_instance_server::take_connection);
}

bool t_instance_server::listen(const QString& name)
{
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void t_instance_server::take_connection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection())
    {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket]
                {
                    if (!socket->canReadLine())
                    {
                        if (socket->bytesAvailable() > max_request_length)
                            socket->abort();
                        return;
                    }
                    const QByteArray line = socket->readLine(max_request_length);
                    if (line == request)
                    {
                        emit raise_requested();
                        socket->write(reply);
                    }
                    else if (line == sync_request && isSignalConnected(QMetaMethod::fromSignal(
                                                         &t_instance_server::sync_requested)))
                    {
                        QPointer<QLocalSocket> asker(socket);
                        emit sync_requested(
                            [asker](QString error)
                            {
                                if (!asker)
                                    return;
                                QString line = error;
                                line.replace(QLatin1Char('\n'), QLatin1Char(' '));
                                asker->write(error.isEmpty() ? synced
                                                             : "failed " + line.toUtf8() + "\n");
                                asker->disconnectFromServer();
                            });
                        return; // answered when the sync ends
                    }
                    socket->disconnectFromServer(); // after the reply is written
                });
    }
}
