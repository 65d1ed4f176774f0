// The command line read before and after Qt takes its own options: which action each set of
// arguments asks for, the status it ends with and what it prints.
#include "app/start/t_command_line.h"

#include <QtTest>

// Table-driven checks of read_command_line, and pattern checks of the text from usage_text. Qt
// Test calls each slot whose name ends in _data first, then runs the slot of the same name without
// the ending once per row, fetching the columns by name. Both runners rebuild an argument vector
// from the row and compare the fields of the returned line. A row also says whether Qt's options
// are still among the arguments, because that changes the answer: "-platform xcb" is passed over
// before Qt, while a leftover "-display" after it is an error. Declaring the two types as
// metatypes lets them travel in test columns.
Q_DECLARE_METATYPE(t_command_action)
Q_DECLARE_METATYPE(t_qt_options)

class t_command_line_test : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void export_takes_a_file_data();
    void export_takes_a_file();
    void help_lists_every_option();
};

void t_command_line_test::arguments_data()
{
    // The values of a row are streamed in the order of these columns, and QFETCH looks them up by
    // name and type, so a change here has to be made in the rows and in the runner too.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<t_qt_options>("qt");
    QTest::addColumn<t_command_action>("action");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // what standard output starts with
    QTest::addColumn<QString>("error");  // a part of standard error's text
    QTest::addColumn<bool>("platform");  // names_platform

    const auto before = t_qt_options::still_there;
    const auto after = t_qt_options::taken_out;
    const auto run = t_command_action::run;
    const auto help = t_command_action::help;
    const auto version = t_command_action::version;
    const auto fault = t_command_action::usage_error;
    const QString usage = "Usage: horavex [options]\n";
    // Spelled out in full, so a change of the program's version has to be followed here.
    const QString horavex = "Horavex 1.01\n";

    QTest::newRow("nothing, before Qt") << QStringList{} << before << run << 0 << ""
                                        << "" << false;
    QTest::newRow("nothing, after Qt") << QStringList{} << after << run << 0 << ""
                                       << "" << false;
    QTest::newRow("--help") << QStringList{"--help"} << before << help << 0 << usage << "" << false;
    QTest::newRow("-h") << QStringList{"-h"} << before << help << 0 << usage << "" << false;
    QTest::newRow("--version") << QStringList{"--version"} << before << version << 0 << horavex
                               << "" << false;
    QTest::newRow("-v") << QStringList{"-v"} << before << version << 0 << horavex << "" << false;
    // Reading stops at the first option that settles the action: the output has to start with the
    // version line although --help follows.
    QTest::newRow("first option decides")
        << QStringList{"--version", "--help"} << before << version << 0 << horavex << "" << false;
    // "offscreen" is skipped as the value of -platform and -reverse takes none, so --help is
    // reached as the program's own option.
    QTest::newRow("help among Qt's options")
        << QStringList{"-platform", "offscreen", "-reverse", "--help"} << before << help << 0
        << usage << "" << false;
    // An unknown option settles the action just as --help would: the fault comes first, so the
    // status is 2 and standard output stays empty.
    QTest::newRow("help after an option nobody takes")
        << QStringList{"--bogus", "--help"} << before << fault << 2 << ""
        << "horavex: unknown option '--bogus'\nUsage: horavex [options]\n"
        << false;
    // The value of -qmljsdebugger is attached with =, so the argument after it must not be
    // swallowed as its value.
    QTest::newRow("help after Qt's flags")
        << QStringList{"-reverse", "-sync", "-qmljsdebugger=port:1234", "--help"} << before << help
        << 0 << usage << "" << false;
    // -qwindowtitle takes the next argument whatever it looks like, so here --help is a window
    // title and the program runs.
    QTest::newRow("a Qt option's value is not ours")
        << QStringList{"-qwindowtitle", "--help"} << before << run << 0 << ""
        << "" << false;
    QTest::newRow("-platform named") << QStringList{"-platform", "xcb"} << before << run << 0 << ""
                                     << "" << true;
    QTest::newRow("--platform named")
        << QStringList{"--platform", "xcb"} << before << run << 0 << ""
        << "" << true;
    // If 640x480 were not taken as the value of --qwindowgeometry, it would be left over as an
    // unexpected argument and the status would be 2.
    QTest::newRow("Qt's options with = and without value")
        << QStringList{"-style=fusion", "-reverse", "--qwindowgeometry", "640x480"} << before << run
        << 0 << ""
        << "" << false;
    QTest::newRow("unknown option before Qt, without a display")
        << QStringList{"--bogus"} << before << fault << 2 << ""
        << "horavex: unknown option '--bogus'\nUsage: horavex [options]\n"
        << false;
    QTest::newRow("unknown short option before Qt")
        << QStringList{"-platform", "xcb", "-x"} << before << fault << 2 << ""
        << "unknown option '-x'" << false;
    // -reverse takes no value, so notes.txt does not belong to it and counts as a stray argument.
    QTest::newRow("argument before Qt")
        << QStringList{"-reverse", "notes.txt"} << before << fault << 2 << ""
        << "unexpected argument 'notes.txt'" << false;
    QTest::newRow("Qt's value option with =, left for Qt")
        << QStringList{"-stylesheet=dark.qss", "--display=:1"} << before << run << 0 << ""
        << "" << false;
    QTest::newRow("unknown option after Qt")
        << QStringList{"--bogus"} << after << fault << 2 << ""
        << "horavex: unknown option '--bogus'\nUsage: horavex [options]\n"
        << false;
    // Once Qt has taken its options out, one that remains gets no special treatment: -display is
    // reported as unknown, and its value is not reached.
    QTest::newRow("Qt's option not taken by Qt")
        << QStringList{"-display", ":0"} << after << fault << 2 << ""
        << "unknown option '-display'" << false;
    // Short options are not split up: -hv is one unknown option, not -h followed by -v.
    QTest::newRow("grouped short options") << QStringList{"-hv"} << after << fault << 2 << ""
                                           << "unknown option '-hv'" << false;
    QTest::newRow("argument after Qt") << QStringList{"notes.txt"} << after << fault << 2 << ""
                                       << "unexpected argument 'notes.txt'" << false;
    // After -- the word --help is a plain argument, and the program accepts none, hence
    // "unexpected argument" and not "unknown option".
    QTest::newRow("after -- nothing is an option, before Qt")
        << QStringList{"--", "--help"} << before << fault << 2 << ""
        << "unexpected argument '--help'" << false;
    QTest::newRow("after -- nothing is an option, after Qt")
        << QStringList{"--", "--help"} << after << fault << 2 << ""
        << "unexpected argument '--help'" << false;
    QTest::newRow("lone --") << QStringList{"--"} << after << run << 0 << ""
                             << "" << false;
    // A value attached to an option that takes none is a fault, so --help=yes does not show the
    // help.
    QTest::newRow("own option given a value")
        << QStringList{"--help=yes"} << before << fault << 2 << ""
        << "option '--help' takes no value" << false;
}

void t_command_line_test::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(t_qt_options, qt);
    QFETCH(t_command_action, action);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(bool, platform);

    // The program's own path comes first, as in main. If it were read as an argument, the rows
    // with no arguments would end in a usage error.
    std::vector<std::string> argv{"/opt/horavex/horavex"};
    for (const auto& a : args)
        argv.push_back(a.toStdString());
    const auto line = read_command_line(argv, qt);
    QCOMPARE(line.action, action);
    QCOMPARE(line.exit_status, status);
    QVERIFY2(QString::fromStdString(line.output).startsWith(output), line.output.c_str());
    // Every text starts with the empty string, so the check above proves nothing for a row that
    // expects no output; this one demands that there is none. The error text below is handled the
    // same way.
    if (output.isEmpty())
        QVERIFY(line.output.empty());
    QVERIFY2(QString::fromStdString(line.error).contains(error), line.error.c_str());
    if (error.isEmpty())
        QVERIFY(line.error.empty());
    QCOMPARE(line.names_platform, platform);
}

void t_command_line_test::export_takes_a_file_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<t_qt_options>("qt");
    QTest::addColumn<t_command_action>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // the first line of standard error

    const auto before = t_qt_options::still_there;
    const auto after = t_qt_options::taken_out;
    const auto run = t_command_action::run;
    const auto exports = t_command_action::export_icalendar;
    const auto fault = t_command_action::usage_error;
    // Compared with the whole first line of the error, not with a part of it as in the other
    // table.
    const QString no_file = "horavex: option '--export' needs a value (FILE)";

    QTest::newRow("the next argument")
        << QStringList{"--export", "trip.ics"} << before << exports << "trip.ics"
        << "";
    QTest::newRow("after =") << QStringList{"--export=My Trip.ics"} << before << exports
                             << "My Trip.ics"
                             << "";
    QTest::newRow("standard output") << QStringList{"--export", "-"} << before << exports << "-"
                                     << "";
    // --export takes the next argument unconditionally, so --help becomes the file name and no
    // help is shown.
    QTest::newRow("a value that looks like an option")
        << QStringList{"--export", "--help"} << before << exports << "--help"
        << "";
    QTest::newRow("among Qt's options")
        << QStringList{"-platform", "xcb", "--export", "a.ics", "-reverse"} << before << exports
        << "a.ics"
        << "";
    QTest::newRow("after Qt") << QStringList{"--export", "a.ics"} << after << exports << "a.ics"
                              << "";
    // --help has already decided, so the file after it is not read and the value stays empty.
    QTest::newRow("help first") << QStringList{"--help", "--export", "a.ics"} << before
                                << t_command_action::help << ""
                                << "";
    QTest::newRow("no file") << QStringList{"--export"} << before << fault << "" << no_file;
    // An empty name counts as a missing one, with the same message as when nothing follows the
    // option.
    QTest::newRow("an empty file name")
        << QStringList{"--export", ""} << before << fault << "" << no_file;
    QTest::newRow("nothing after =")
        << QStringList{"--export="} << before << fault << "" << no_file;
    QTest::newRow("no short form") << QStringList{"-e", "a.ics"} << after << fault << ""
                                   << "horavex: unknown option '-e'";
    // The reverse of the row with --help as a file name: -style takes --export as its value, so
    // nothing is exported.
    QTest::newRow("a Qt option's value") << QStringList{"-style", "--export"} << before << run << ""
                                         << "";
    const auto syncs = t_command_action::sync;
    QTest::newRow("--sync alone") << QStringList{"--sync"} << before << syncs << ""
                                  << "";
    // The value field depends on the action: the file to write for an export, the password file
    // for a sync.
    QTest::newRow("--sync with a password file")
        << QStringList{"--sync", "--password-file", "/run/pw"} << before << syncs << "/run/pw"
        << "";
    // Unlike --help or --version, --password-file does not settle the action by itself, so --sync
    // may come after it.
    QTest::newRow("the password file first")
        << QStringList{"--password-file=/run/pw", "--sync"} << after << syncs << "/run/pw"
        << "";
    QTest::newRow("--sync among Qt's options")
        << QStringList{"-platform", "xcb", "--sync", "--password-file", "pw"} << before << syncs
        << "pw"
        << "";
}

void t_command_line_test::export_takes_a_file()
{
    QFETCH(QStringList, args);
    QFETCH(t_qt_options, qt);
    QFETCH(t_command_action, action);
    QFETCH(QString, value);
    QFETCH(QString, error);

    std::vector<std::string> argv{"/opt/horavex/horavex"};
    for (const auto& a : args)
        argv.push_back(a.toStdString());
    const auto line = read_command_line(argv, qt);
    QCOMPARE(line.action, action);
    QCOMPARE(QString::fromStdString(line.value), value);
    // Only the first line counts, since the usage text may follow it. For a row without an error
    // this gives an empty string, which matches the empty column.
    QCOMPARE(QString::fromStdString(line.error).section('\n', 0, 0), error);
    // The status is derived from the action instead of having a column: 2 for a usage error, 0 for
    // the rest.
    QCOMPARE(line.exit_status, action == t_command_action::usage_error ? 2 : 0);
    QVERIFY(line.output.empty() || action == t_command_action::help);
}

void t_command_line_test::help_lists_every_option()
{
    const QString text = QString::fromStdString(usage_text());
    // MultilineOption lets ^ and $ match at each line of the text; without it they would match
    // only at the ends of the whole text.
    QVERIFY(text.contains(QRegularExpression("^  -h, --help +Show this help and exit$",
                                             QRegularExpression::MultilineOption)));
    QVERIFY(text.contains(QRegularExpression("^  -v, --version +Show the program's version",
                                             QRegularExpression::MultilineOption)));
    QVERIFY(text.contains(QRegularExpression("^      --export FILE +Write the messages as "
                                             "iCalendar to FILE \\(- for standard output\\)$",
                                             QRegularExpression::MultilineOption)));
    // Two spaces and then a dash fit only options with a short form, here -h and -v; the long-only
    // ones are indented by six spaces and are counted further down.
    QCOMPARE(text.count(QRegularExpression("^  -", QRegularExpression::MultilineOption)), 2);
    QVERIFY(text.contains(QRegularExpression("^      --sync +Sync the messages once",
                                             QRegularExpression::MultilineOption)));
    QVERIFY(text.contains(QRegularExpression("^      --password-file FILE +With --sync",
                                             QRegularExpression::MultilineOption)));
    QCOMPARE(text.count(QRegularExpression("^      --", QRegularExpression::MultilineOption)), 3);
    // The descriptions start in one column.
    const QStringList lines = text.split('\n').filter(QRegularExpression("^  +-"));
    // The two options with a short form and the three without make five, so a new option in the
    // help needs these counts raised.
    QCOMPARE(lines.size(), 5);
    // The earlier patterns have already shown that these words are present, so indexOf gives real
    // columns here and not -1 on both sides.
    QCOMPARE(lines[1].indexOf("Show"), lines[0].indexOf("Show"));
    QCOMPARE(lines[2].indexOf("Write"), lines[0].indexOf("Show"));
}

// No application object is created: the reader is given a plain vector of strings, so the test
// needs neither a display nor Qt's own handling of arguments. The moc file is included because the
// class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(t_command_line_test)
#include "t_command_line_test.moc"
