// The raise request between two copies: it reaches the copy listening, even over a socket left
// behind by a copy that died; nobody listening gives a refusal within the time allowed; a line
// that is not the request raises nothing; the window comes back from being minimised; the
// socket lies in a folder only the user can enter; and neither end speaks to a program that
// runs as another user.
#include "app/desktop/bring_to_front.h"
#include "app/start/private_socket_folder.h"
#include "app/start/t_instance_server.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
                  const auto answer = t_instance_server::ask_to_raise(name, timeout_ms);
                  result = answer.raised;
                  why = answer.why;
                  done = true;
              })
    {
    }
    ~asking_copy() { thread.join(); }
    std::atomic<bool> done = false;
    std::atomic<bool> result = false;
    QString why; // read once done

private:
    std::thread thread;
};

constexpr uid_t other_user = 65534; // nobody

// A child process running as other_user, for the tests of what another user can do; its
// function's result is the child's exit status. Only root can start one.
pid_t as_other_user(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::setgid(other_user) != 0 || ::setuid(other_user) != 0)
            ::_exit(99);
        ::_exit(work());
    }
    return child;
}

int exit_status_of(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

sockaddr_un address_of(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    return address;
}

// A folder anyone may enter and write in, as /tmp is.
QString open_folder(const QTemporaryDir& dir, const char* leaf)
{
    const QString path = dir.path() + "/" + leaf;
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    return path;
}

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
    void socket_folder_is_private_or_none();
    void answer_from_another_user_is_no_answer();
    void request_from_another_user_is_not_served();
    void a_socket_that_cannot_be_made_is_named_with_the_reason();
};

void t_instance_server_test::names_follow_the_lock_file()
{
    const auto a = t_instance_server::server_name("/home/a/horavex.lock");
    QCOMPARE(t_instance_server::server_name("/home/a/horavex.lock"), a);
    QVERIFY(t_instance_server::server_name("/home/b/horavex.lock") != a);
    const QFileInfo socket(a);
    QVERIFY2(socket.isAbsolute(), qPrintable(a));
    QVERIFY(socket.fileName().startsWith("horavex-"));
    QCOMPARE(
        QString::fromStdString(private_folder_problem(socket.absolutePath().toStdString(), true)),
        QString());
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
    const auto answer = t_instance_server::ask_to_raise(unique_name("nobody"), 300);
    QVERIFY(!answer.raised);
    QVERIFY(clock.elapsed() >= 250); // it waited for a copy still starting
    QVERIFY2(answer.why.contains("did not answer within 0.3 seconds"), qPrintable(answer.why));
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

void t_instance_server_test::socket_folder_is_private_or_none()
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string runtime = base + "/runtime";
    const std::string open_runtime = base + "/open-runtime";
    const std::string tmp = base + "/tmp";
    const std::string own = tmp + "/horavex-" + std::to_string(::geteuid());
    QDir().mkpath(QString::fromStdString(tmp));
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(open_runtime.c_str(), 0755);

    struct row
    {
        const char* name;
        std::function<void()> make; // what the fallback folder is beforehand
        const char* runtime_dir;    // XDG_RUNTIME_DIR, or null when unset
        std::string path;           // the folder expected; empty: none
        const char* problem;        // ... and then part of why
    };
    const bool root = ::geteuid() == 0;
    const std::vector<row> rows = {
        {"the session's runtime folder", [] {}, runtime.c_str(), runtime, ""},
        {"no runtime folder: our own, made", [] {}, nullptr, own, ""},
        {"a runtime folder open to others is passed over", [] {}, open_runtime.c_str(), own, ""},
        {"a relative runtime folder is passed over", [] {}, "runtime", own, ""},
        {"our own folder, open to others", [&] { ::chmod(own.c_str(), 0755); }, nullptr, "",
         "open to other users"},
        {"our own folder's name taken by a link",
         [&]
         {
             ::rmdir(own.c_str());
             ::symlink(runtime.c_str(), own.c_str());
         },
         nullptr, "", "not a folder"},
        {"our own folder's name taken by a file",
         [&]
         {
             ::unlink(own.c_str());
             QFile(QString::fromStdString(own)).open(QIODevice::WriteOnly);
         },
         nullptr, "", "not a folder"},
    };
    for (const row& r : rows)
    {
        r.make();
        const std::map<std::string, const char*> environment = {{"XDG_RUNTIME_DIR", r.runtime_dir},
                                                                {"TMPDIR", tmp.c_str()}};
        const auto folder = private_socket_folder(
            [&](const char* name) -> const char*
            {
                const auto found = environment.find(name);
                return found == environment.end() ? nullptr : found->second;
            });
        QVERIFY2(folder.path == r.path, r.name);
        QVERIFY2(folder.problem.find(r.problem) != std::string::npos, r.name);
        if (!r.path.empty())
        {
            struct stat st
            {
            };
            QCOMPARE(::lstat(r.path.c_str(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), 0700);
        }
    }
    if (!root)
        return;
    ::unlink(own.c_str());
    ::mkdir(own.c_str(), 0700);
    QCOMPARE(::chown(own.c_str(), other_user, other_user), 0);
    QVERIFY(private_folder_problem(own, false).find("owned by another user") != std::string::npos);
}

// Another user binds the name first and answers as the program would: the second copy does
// not take that for the hand-over.
void t_instance_server_test::answer_from_another_user_is_no_answer()
{
    if (::geteuid() != 0)
        QSKIP("only root can run a program as another user");
    QTemporaryDir dir;
    const QString name = open_folder(dir, "shared") + "/horavex.socket";
    const QByteArray path = QFile::encodeName(name);
    const pid_t impostor = as_other_user(
        [&]
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = address_of(path);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::chmod(path.constData(), 0777) != 0 || ::listen(fd, 1) != 0)
                return 1;
            const int client = ::accept(fd, nullptr, nullptr);
            char buffer[64];
            [[maybe_unused]] const ssize_t r = ::read(client, buffer, sizeof buffer);
            [[maybe_unused]] const ssize_t w = ::write(client, "raised\n", 7);
            ::close(client);
            return 0;
        });
    QTRY_VERIFY(QFile::exists(name));
    const auto answer = t_instance_server::ask_to_raise(name, 3000);
    ::kill(impostor, SIGKILL);
    exit_status_of(impostor);
    QVERIFY(!answer.raised);
    QVERIFY2(answer.why.contains("does not run as you"), qPrintable(answer.why));
}

// A program of another user that reaches the socket is not answered and raises nothing.
void t_instance_server_test::request_from_another_user_is_not_served()
{
    if (::geteuid() != 0)
        QSKIP("only root can run a program as another user");
    QTemporaryDir dir;
    const QString name = open_folder(dir, "shared") + "/horavex.socket";
    t_instance_server server;
    QVERIFY2(server.listen(name), qPrintable(server.error()));
    QSignalSpy raised(&server, &t_instance_server::raise_requested);
    const QByteArray path = QFile::encodeName(name);
    QCOMPARE(::chmod(path.constData(), 0777), 0); // as if anyone could reach it
    std::atomic<int> status = -2;
    std::thread waiting(
        [&]
        {
            status = exit_status_of(as_other_user(
                [&]
                {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                    const sockaddr_un address = address_of(path);
                    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                                  sizeof address) != 0)
                        return 2;
                    if (::write(fd, "raise\n", 6) != 6)
                        return 0; // cut off already
                    pollfd p{fd, POLLIN, 0};
                    if (::poll(&p, 1, 3000) != 1)
                        return 3;
                    char buffer[64];
                    return ::read(fd, buffer, sizeof buffer) > 0 ? 4 : 0;
                }));
        });
    QTRY_VERIFY_WITH_TIMEOUT(status != -2, 5000);
    waiting.join();
    QCOMPARE(int(status), 0);
    QCOMPARE(raised.count(), 0);
}

// What the first copy says when it cannot listen names the socket and what went wrong, in
// words of the program's own (the system's "Unknown error" texts never reach the user).
void t_instance_server_test::a_socket_that_cannot_be_made_is_named_with_the_reason()
{
    QTemporaryDir dir;
    const QString no_folder = dir.path() + "/missing/horavex.socket";
    const QString too_long = dir.path() + "/" + QString(120, 'x') + ".socket";
    const struct
    {
        QString name;
        const char* why;
    } rows[] = {
        {no_folder, "the folder of the socket"},
        {too_long, "is too long for a socket's name"},
    };
    for (const auto& r : rows)
    {
        t_instance_server server;
        QVERIFY(!server.listen(r.name));
        QVERIFY2(server.error().contains(r.name) && server.error().contains(r.why),
                 qPrintable(server.error()));
        QVERIFY(!server.error().contains("Unknown error"));
    }
}

QTEST_MAIN(t_instance_server_test)
#include "t_instance_server_test.moc"
