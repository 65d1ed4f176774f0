// The raise request between two copies: it reaches the copy listening, even over a socket left
// behind by a copy that died; nobody listening gives a refusal within the time allowed; a line
// that is not the request raises nothing; and the window comes back from being minimised.
#include "app/desktop/bring_to_front.h"
#include "app/start/t_instance_server.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
// Runs the second copy's side in a thread of its own, as the first copy's event loop has to
// go on answering; gives its result once it is in.
class asking_copy
{
public:
    asking_copy(QString name, int timeout_ms)
        : thread(
              [this, name, timeout_ms]
              {
                  result = t_instance_server::ask_to_raise(name, timeout_ms);
                  done = true;
              })
    {
    }
    ~asking_copy() { thread.join(); }
    std::atomic<bool> done = false;
    std::atomic<bool> result = false;

private:
    std::thread thread;
};

QString unique_name(const char* what)
{
    return t_instance_server::server_name(std::string("/tmp/horavex-test/") + what + "/" +
                                          std::to_string(::getpid()) + "/horavex.lock");
}
} // namespace

class t_instance_server_test : public QObject
{
    Q_OBJECT

private slots:
    void names_follow_the_lock_file();
    void request_reaches_the_listening_copy();
    void socket_of_a_dead_copy_is_replaced();
    void nobody_listening_is_a_refusal();
    void another_line_raises_nothing();
    void window_comes_back_from_minimised();
};

void t_instance_server_test::names_follow_the_lock_file()
{
    const auto a = t_instance_server::server_name("/home/a/horavex.lock");
    QCOMPARE(t_instance_server::server_name("/home/a/horavex.lock"), a);
    QVERIFY(t_instance_server::server_name("/home/b/horavex.lock") != a);
    QVERIFY(a.startsWith(QStringLiteral("horavex-%1-").arg(::getuid())));
    QVERIFY(!a.contains('/'));
}

void t_instance_server_test::request_reaches_the_listening_copy()
{
    t_instance_server server;
    const QString name = unique_name("reach");
    QVERIFY2(server.listen(name), qPrintable(server.error()));
    QSignalSpy raised(&server, &t_instance_server::raise_requested);
    asking_copy second(name, 5000);
    QTRY_VERIFY(second.done);
    QVERIFY(second.result);
    QCOMPARE(raised.count(), 1);
}

void t_instance_server_test::socket_of_a_dead_copy_is_replaced()
{
    const QString name = unique_name("stale");
    QLocalServer probe;
    QVERIFY(probe.listen(name));
    const QByteArray path = QFile::encodeName(probe.fullServerName());
    probe.close();
    // A socket file with nobody behind it, as a killed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QFile::decodeName(path)));

    t_instance_server server;
    QVERIFY2(server.listen(name), qPrintable(server.error()));
    QSignalSpy raised(&server, &t_instance_server::raise_requested);
    asking_copy second(name, 5000);
    QTRY_VERIFY(second.done);
    QVERIFY(second.result);
    QCOMPARE(raised.count(), 1);
}

void t_instance_server_test::nobody_listening_is_a_refusal()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!t_instance_server::ask_to_raise(unique_name("nobody"), 300));
    QVERIFY(clock.elapsed() >= 250); // it waited for a copy still starting
}

void t_instance_server_test::another_line_raises_nothing()
{
    t_instance_server server;
    const QString name = unique_name("other");
    QVERIFY(server.listen(name));
    QSignalSpy raised(&server, &t_instance_server::raise_requested);
    std::atomic<bool> done = false;
    QByteArray answer;
    std::thread other(
        [&]
        {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(3000))
            {
                socket.write("lower\n");
                socket.waitForBytesWritten(3000);
                while (socket.waitForReadyRead(1000))
                    answer += socket.readAll();
                socket.waitForDisconnected(1000);
            }
            done = true;
        });
    QTRY_VERIFY(done);
    other.join();
    QCOMPARE(raised.count(), 0);
    QVERIFY(answer.isEmpty());
}

void t_instance_server_test::window_comes_back_from_minimised()
{
    QWidget window;
    window.showMinimized();
    QVERIFY(window.isMinimized());
    t_instance_server server;
    const QString name = unique_name("window");
    QVERIFY(server.listen(name));
    connect(&server, &t_instance_server::raise_requested, &window,
            [&window] { bring_to_front(window); });
    asking_copy second(name, 5000);
    QTRY_VERIFY(second.done);
    QVERIFY(second.result);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    window.hide();
    bring_to_front(window);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(t_instance_server_test)
#include "t_instance_server_test.moc"
