// The desktop adapter: the opener gets the path as exactly one argument with no shell in
// between; an opener that is missing, cannot start, fails or crashes gives the log window,
// without the window waiting for the opener; only a log that cannot be read either is
// reported; the help window opens only on a readable file.
#include "app/desktop/qt_desktop.h"
#include "app/desktop/t_help_window.h"
#include "app/desktop/t_log_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace
{
// The folder comes from the environment at run time. With HORAVEX_BUILD_DIR unset the path becomes
// "/horavex-help.html", so the help test checks that the file exists before relying on it.
QString help_document()
{
    return qEnvironmentVariable("HORAVEX_BUILD_DIR") + QStringLiteral("/horavex-help.html");
}

// Writes an executable script at path.
bool write_script(const QString& path, const QByteArray& text)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size())
        return false;
    // Closing flushes the buffered text, and it must come before the script is run, since a system
    // may refuse to execute a file that is still open for writing.
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A log of many entries, more than any window shows at once.
QStringList write_log(const QString& path)
{
    // Returns the entries without line ends, for comparing with the window's text. The list is
    // empty when the file cannot be opened.
    QStringList lines;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly))
        return lines;
    for (int i = 1; i <= 200; ++i)
    {
        // The minute is padded to two digits and wraps at 60, so only the entry number is unique:
        // i = 61 gives "10:01:00" and "entry 61".
        lines << QStringLiteral("20/03/2031 10:%1:00  2031  3 21 -1 -1 entry %2")
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg(i);
        log.write(lines.back().toUtf8() + "\r\n");
    }
    return lines;
}

// The window pointer may be null, so no window and a hidden window both count as not shown.
bool shown(const t_log_window* window)
{
    return window && window->isVisible();
}

// Searches the application's top-level widgets for a visible help window and gives null when there
// is none.
t_help_window* open_help_window()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<t_help_window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}
} // namespace

// Two kinds of failure are told apart here: start_viewer returning false at once, and the
// callback, counted in late_failures, for an opener that fails after start_viewer has returned
// true. Each test works in its own temporary folder.
class qt_desktop_test : public QObject
{
    Q_OBJECT

private slots:
    void viewer_gets_the_path_as_one_argument_data();
    void viewer_gets_the_path_as_one_argument();
    void missing_viewer_program_is_reported();
    void working_opener_shows_no_log_window();
    void failing_opener_gives_the_log_window_data();
    void failing_opener_gives_the_log_window();
    void failing_opener_and_unreadable_log_are_reported();
    void help_on_a_missing_file_is_reported();
    void help_opens_at_the_tutorial_and_at_the_contents();
};

void qt_desktop_test::viewer_gets_the_path_as_one_argument_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::newRow("spaces") << "my diary/horavex log.log";
    QTest::newRow("shell characters") << "a;b $(touch x) 'q\" & c.log";
}

void qt_desktop_test::viewer_gets_the_path_as_one_argument()
{
    QFETCH(QString, file_name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString viewer = dir.filePath(QStringLiteral("viewer.sh"));
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    {
        QFile script(viewer);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Written under another name first, so the report appears whole or not at all.
        script.write("#!/bin/sh\n"
                     "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/report.tmp\"\n"
                     "mv \"$(dirname \"$0\")/report.tmp\" \"$(dirname \"$0\")/report.txt\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Nothing is created at this path; the script only prints the argument it was given.
    const QString path = dir.filePath(file_name);

    qt_desktop desktop(QString(), nullptr, viewer);
    QVERIFY(desktop.start_viewer(path.toStdString()));

    // The viewer is a separate process, so its report is polled for instead of being expected on
    // return.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 10000);
    QFile result(report);
    QVERIFY(result.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'));
    // The report holds the argument count, then the first argument. Had "my diary/horavex log.log"
    // been split at its spaces, the count would be 3 instead of 1.
    QCOMPARE(lines.value(0), QStringLiteral("1"));
    QCOMPARE(lines.value(1), path);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x")))); // no shell ran the name
}

void qt_desktop_test::missing_viewer_program_is_reported()
{
    // No opener and no log to show in the window: the one case the caller must report.
    QTemporaryDir dir;
    int late_failures = 0;
    qt_desktop desktop(QString(), nullptr, dir.filePath(QStringLiteral("no-such-viewer")),
                       [&] { ++late_failures; });
    QVERIFY(!desktop.start_viewer(dir.filePath(QStringLiteral("horavex.log")).toStdString()));
    QVERIFY(!shown(desktop.log_window()));
    // The false result is already the report, so the callback must not repeat it.
    QCOMPARE(late_failures, 0);
}

void qt_desktop_test::working_opener_shows_no_log_window()
{
    QTemporaryDir dir;
    const QString done = dir.filePath(QStringLiteral("done"));
    QVERIFY(write_script(dir.filePath(QStringLiteral("opener.sh")),
                         "#!/bin/sh\ntouch \"$(dirname \"$0\")/done\"\nexit 0\n"));
    // With a readable log in place, the window's absence below comes from the opener's success and
    // not from having nothing to show.
    write_log(dir.filePath(QStringLiteral("horavex.log")));
    int late_failures = 0;
    qt_desktop desktop(QString(), nullptr, dir.filePath(QStringLiteral("opener.sh")),
                       [&] { ++late_failures; });
    QVERIFY(desktop.start_viewer(dir.filePath(QStringLiteral("horavex.log")).toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 10000);
    QTest::qWait(300); // the opener's end reaches the event loop
    QVERIFY(!desktop.log_window());
    QCOMPARE(late_failures, 0);
}

void qt_desktop_test::failing_opener_gives_the_log_window_data()
{
    // opener: the script's text, or empty for no opener at all; waits: the script waits for
    // the file "go" first, so the test sees start_viewer return while the opener still runs.
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<bool>("waits");
    // The loop gives up after 200 rounds of 0.05 seconds, about 10 seconds, so a test that stops
    // early leaves no script running for good.
    const QByteArray wait =
        "#!/bin/sh\n"
        "cd \"$(dirname \"$0\")\"\n"
        "i=0; while [ ! -e go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    QTest::newRow("no opener") << QByteArray() << false;
    QTest::newRow("no handler for the file") << wait + "exit 3\n" << true;
    QTest::newRow("the action failed") << wait + "exit 4\n" << true;
    // $$ is the script's own process id, so it ends by a signal and not with an exit code.
    QTest::newRow("killed") << wait + "kill -KILL $$\n" << true;
    // The file exists and is executable, but its interpreter does not exist, so no line of it runs
    // and there is nothing to wait for.
    QTest::newRow("cannot be started") << QByteArray("#!/no/such/interpreter\n") << false;
}

void qt_desktop_test::failing_opener_gives_the_log_window()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, waits);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString opener_path = dir.filePath(QStringLiteral("opener.sh"));
    // An empty row leaves opener_path naming a file that does not exist.
    if (!opener.isEmpty())
        QVERIFY(write_script(opener_path, opener));
    const QString log = dir.filePath(QStringLiteral("my diary/horavex.log"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("my diary")));
    const QStringList lines = write_log(log);
    QVERIFY(!lines.isEmpty());
    int late_failures = 0;
    qt_desktop desktop(QString(), nullptr, opener_path, [&] { ++late_failures; });

    // True in every row, even without an opener, because the readable log can be shown in the
    // window instead.
    QVERIFY(desktop.start_viewer(log.toStdString()));
    if (waits)
    {
        QVERIFY(!shown(desktop.log_window())); // returned while the opener runs
        // Opening for writing creates the empty file, which ends the script's loop and lets it
        // fail.
        QFile go(dir.filePath(QStringLiteral("go")));
        QVERIFY(go.open(QIODevice::WriteOnly));
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(desktop.log_window()), 10000);
    t_log_window* window = desktop.log_window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The file ends each entry with CR LF, while the text must have plain line feeds and no empty
    // line after the last entry.
    QCOMPARE(window->text()->toPlainText(), lines.join(QLatin1Char('\n')));
    QVERIFY(window->text()->isReadOnly());
    QVERIFY(QFontInfo(window->text()->font()).fixedPitch());
    QScrollBar* bar = window->text()->verticalScrollBar();
    // Without this the next check would prove nothing: a log that fits the window has value and
    // maximum both 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum()); // the newest entries in view
    QCOMPARE(late_failures, 0);
}

void qt_desktop_test::failing_opener_and_unreadable_log_are_reported()
{
    QTemporaryDir dir;
    QVERIFY(write_script(dir.filePath(QStringLiteral("opener.sh")), "#!/bin/sh\nexit 4\n"));
    int late_failures = 0;
    qt_desktop desktop(QString(), nullptr, dir.filePath(QStringLiteral("opener.sh")),
                       [&] { ++late_failures; });
    // True because the opener does start; its failure and the absent log come to light only
    // afterwards, which leaves the callback as the way to report them.
    QVERIFY(desktop.start_viewer(dir.filePath(QStringLiteral("horavex.log")).toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(late_failures, 1, 10000);
    QVERIFY(!shown(desktop.log_window()));
}

void qt_desktop_test::help_on_a_missing_file_is_reported()
{
    QTemporaryDir dir;
    qt_desktop desktop(dir.filePath(QStringLiteral("horavex-help.html")));
    QVERIFY(!desktop.show_help(""));
    QVERIFY(!desktop.show_help("Tutorial"));
    QVERIFY(!open_help_window());
}

void qt_desktop_test::help_opens_at_the_tutorial_and_at_the_contents()
{
    QVERIFY2(QFile::exists(help_document()), qPrintable(help_document()));
    qt_desktop desktop(help_document());

    QVERIFY(desktop.show_help("Tutorial"));
    t_help_window* window = open_help_window();
    QVERIFY(window);
    QTextBrowser* browser = window->browser();
    // Retried because the scroll position may settle only after the window is laid out. A value
    // above 0 also shows that the topic is not at the top of the document.
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    // The point is in viewport coordinates, just inside the top left corner, so this is the
    // paragraph at the top of the view.
    const QString top_line = browser->cursorForPosition(QPoint(4, 4)).block().text();
    QVERIFY2(top_line.startsWith(QStringLiteral("Tutorial")), qPrintable(top_line));

    QVERIFY(desktop.show_help(""));
    QCOMPARE(open_help_window(), window); // the one window is reused
    // An empty topic must scroll the reused window back from the tutorial to the start.
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(qt_desktop_test)
#include "qt_desktop_test.moc"
