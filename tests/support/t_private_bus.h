// A session bus of the test's own: a dbus-daemon with a configuration that names no service
// folder, so that the only services on it are those the test registers itself. A bus started
// with the system's session configuration would find a notification daemon installed on the
// machine (dunst, xfce4-notifyd) and start it on the first call.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class t_private_bus
{
public:
    // Starts the daemon and waits for its address; empty when it could not be started.
    QByteArray start()
    {
        if (!folder_.isValid())
            return {};
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
                       "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:dir=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
                       .arg(folder_.path())
                       .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted())
            return {};
        for (int i = 0; i < 100 && !daemon_.canReadLine(); ++i)
            daemon_.waitForReadyRead(100);
        return daemon_.readLine().trimmed();
    }
    ~t_private_bus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
};
