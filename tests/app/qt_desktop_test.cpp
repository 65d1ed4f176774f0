// The desktop adapter: the viewer gets the path as exactly one argument with no shell in
// between, a missing viewer is reported, and the help window opens only on a readable file.
#include "app/qt_desktop.h"
#include "app/t_help_window.h"
#include "support/t_temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <filesystem>

namespace
{
// If HORAVEX_BUILD_DIR is unset the result is "/horavex-help.html", a path at the root, which the
// existence check in the last test then prints.
QString help_document()
{
    return qEnvironmentVariable("HORAVEX_BUILD_DIR") + QStringLiteral("/horavex-help.html");
}

t_help_window* open_help_window()
{
    // Hidden windows are passed over, so null means that no help window is on screen, not that
    // none was ever created.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<t_help_window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}
} // namespace

class qt_desktop_test : public QObject
{
    Q_OBJECT

private slots:
    void viewer_gets_the_path_as_one_argument_data();
    void viewer_gets_the_path_as_one_argument();
    void missing_viewer_program_is_reported();
    void help_on_a_missing_file_is_reported();
    void help_opens_at_the_tutorial_and_at_the_contents();
};

void qt_desktop_test::viewer_gets_the_path_as_one_argument_data()
{
    // The column name has to match the QFETCH name in the test, which runs once for each row.
    QTest::addColumn<QString>("file_name");
    QTest::newRow("spaces") << "my diary/horavex log.log";
    QTest::newRow("shell characters") << "a;b $(touch x) 'q\" & c.log";
}

void qt_desktop_test::viewer_gets_the_path_as_one_argument()
{
    QFETCH(QString, file_name);
    t_temp_folder dir;
    const QString viewer = QString::fromStdString(dir.file("viewer.sh"));
    const QString report = QString::fromStdString(dir.file("report.txt"));
    // Written under another name first, so the report appears whole or not at all.
    write_bytes(dir.file("viewer.sh"),
                "#!/bin/sh\n"
                "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/report.tmp\"\n"
                "mv \"$(dirname \"$0\")/report.tmp\" \"$(dirname \"$0\")/report.txt\"\n");
    // The script is written as plain bytes, so it needs the execute bit before it can be started
    // as a program.
    std::filesystem::permissions(dir.file("viewer.sh"), std::filesystem::perms::owner_all);
    // Nothing is created at this path, not even the "my diary" folder, because the script only
    // prints its argument and never opens it.
    const QString path = QString::fromStdString(dir.name()) + file_name;

    qt_desktop desktop(QString(), nullptr, viewer);
    QVERIFY(desktop.start_viewer(path.toStdString()));

    // The viewer runs as a separate process, so its report can appear some time after start_viewer
    // has returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 10000);
    const QStringList lines =
        QString::fromStdString(read_bytes(dir.file("report.txt"))).split(QLatin1Char('\n'));
    // The script prints its argument count first and its first argument second. Splitting at the
    // spaces of "my diary/horavex log.log" would raise the count to 3 and cut the path short.
    QCOMPARE(lines.value(0), QStringLiteral("1"));
    QCOMPARE(lines.value(1), path);
    QVERIFY(!QFile::exists(QString::fromStdString(dir.file("x")))); // no shell ran the name
}

void qt_desktop_test::missing_viewer_program_is_reported()
{
    t_temp_folder dir;
    qt_desktop desktop(QString(), nullptr, QString::fromStdString(dir.file("no-such-viewer")));
    QVERIFY(!desktop.start_viewer("horavex.log"));
}

void qt_desktop_test::help_on_a_missing_file_is_reported()
{
    t_temp_folder dir;
    qt_desktop desktop(QString::fromStdString(dir.file("horavex-help.html")));
    QVERIFY(!desktop.show_help(""));
    QVERIFY(!desktop.show_help("Tutorial"));
    // Qt Test runs the slots in declared order, so this check comes before the test that opens a
    // window.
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
    // The jump to the heading may need a layout pass first, so the position is polled until it has
    // left the top.
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    // The point lies just inside the top left corner of the view, so its text block is the one
    // scrolled to the top.
    const QString top_line = browser->cursorForPosition(QPoint(4, 4)).block().text();
    QVERIFY2(top_line.startsWith(QStringLiteral("Tutorial")), qPrintable(top_line));

    QVERIFY(desktop.show_help(""));
    QCOMPARE(open_help_window(), window); // the one window is reused
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(qt_desktop_test)
#include "qt_desktop_test.moc"
