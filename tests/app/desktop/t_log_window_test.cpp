// The log window: the log shown whole, read-only and at its end; new entries appear while the
// window is open, followed at the end and not pulling a reader away from older ones; a log
// removed and written again is found again.
#include "app/desktop/t_log_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The number at the end makes each line unique, so a missing, doubled or misplaced entry shows
// when texts are compared. The day field stays within 1 to 28 and is padded to two places: entry
// 30 gives 1 + 30 % 28 = 3, written as " 3".
QString entry(int i)
{
    return QStringLiteral("20/03/2031 10:40:00  2031  3 %1 -1 -1 entry number %2")
        .arg(1 + i % 28, 2)
        .arg(i);
}

// Adds the entries first to last to the log, each line ended as the program ends it.
bool append_entries(const QString& path, int first, int last)
{
    // Append mode creates the file when it is missing, which lets a test write a removed log anew.
    // The buffer is flushed when the file closes at the return, so the lines are on their way to
    // the reader before the caller goes on.
    QFile log(path);
    if (!log.open(QIODevice::Append))
        return false;
    for (int i = first; i <= last; ++i)
        log.write(entry(i).toUtf8() + "\r\n");
    return log.error() == QFileDevice::NoError;
}

QString entries(int first, int last)
{
    // The text as the window should show it: joined by bare line feeds, as toPlainText() separates
    // lines, with none after the last.
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << entry(i);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

class t_log_window_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so no log is carried from one
    // to the next.
    void init();
    void unreadable_log_is_not_loaded();
    void shows_the_log_read_only_at_its_end();
    void new_entries_appear_data();
    void new_entries_appear();
    void removed_log_written_again_is_shown();
    void closes_with_its_button_esc_or_ctrl_w_data();
    void closes_with_its_button_esc_or_ctrl_w();

private:
    // Held by pointer so that init() can put a new folder in its place; the replaced one is
    // deleted with its contents.
    std::unique_ptr<QTemporaryDir> dir;
    QString log;
};

void t_log_window_test::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // This names the path and creates nothing; the log exists once a test calls append_entries().
    log = dir->filePath(QStringLiteral("horavex.log"));
}

void t_log_window_test::unreadable_log_is_not_loaded()
{
    // Nothing has been written yet, so the path names no file. The second case is a path that
    // exists but cannot be opened as a file.
    t_log_window missing(log);
    QVERIFY(!missing.load());
    t_log_window folder(dir->path());
    QVERIFY(!folder.load());
}

void t_log_window_test::shows_the_log_read_only_at_its_end()
{
    QVERIFY(append_entries(log, 1, 300));
    t_log_window window(log);
    QVERIFY(window.load());
    window.show();
    // The scroll bar's range depends on the size of the laid out view, so it is looked at after
    // the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.text()->toPlainText(), entries(1, 300)); // no CRs, no empty last line
    QVERIFY(window.text()->isReadOnly());
    QVERIFY(QFontInfo(window.text()->font()).fixedPitch());
    const QScrollBar* bar = window.text()->verticalScrollBar();
    // Without a range the next comparison would be 0 against 0 and prove nothing; 300 entries are
    // meant to overflow the view.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // The bar counts lines, so its maximum grows as the view shrinks: 300 lines with 20 in view
    // end at about 280, with 10 in view at about 290. A position that merely stayed would then no
    // longer be the end.
    const int old_maximum = bar->maximum();
    window.resize(window.width(), window.height() / 2); // fewer lines in view: the end stays
    QTRY_VERIFY(bar->maximum() > old_maximum);
    QCOMPARE(bar->value(), bar->maximum());
}

void t_log_window_test::new_entries_appear_data()
{
    QTest::addColumn<bool>("reading_older_entries");
    QTest::newRow("end in view") << false;
    QTest::newRow("reading older entries") << true;
}

void t_log_window_test::new_entries_appear()
{
    QFETCH(bool, reading_older_entries);
    QVERIFY(append_entries(log, 1, 100));
    t_log_window window(log);
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar* bar = window.text()->verticalScrollBar();
    if (reading_older_entries)
        bar->setValue(10);
    const int old_maximum = bar->maximum();

    QVERIFY(append_entries(log, 101, 140));
    // The wait keeps the event loop running, which the window needs to notice the change, and goes
    // on as soon as the text matches.
    QTRY_COMPARE_WITH_TIMEOUT(window.text()->toPlainText(), entries(1, 140), 10000);
    QVERIFY(bar->maximum() > old_maximum);
    // The range has grown in both rows, so a reader must still be at 10 while the other view must
    // have moved on to the new maximum.
    QCOMPARE(bar->value(), reading_older_entries ? 10 : bar->maximum());

    QVERIFY(append_entries(log, 141, 141)); // and again: the watch lasts
    QTRY_COMPARE_WITH_TIMEOUT(window.text()->toPlainText(), entries(1, 141), 10000);
    QCOMPARE(bar->value(), reading_older_entries ? 10 : bar->maximum());
}

void t_log_window_test::removed_log_written_again_is_shown()
{
    QVERIFY(append_entries(log, 1, 5));
    t_log_window window(log);
    QVERIFY(window.load());
    QVERIFY(QFile::remove(log));
    // Events are handled during this wait, so the window has the chance to notice the removal
    // before its text is checked.
    QTest::qWait(100);
    QCOMPARE(window.text()->toPlainText(),
             entries(1, 5)); // what was read stays while there is none

    // The new file holds entries 6 and 7 alone, and the text must be just these: the old five are
    // replaced, not added to. Entry 8 then shows that the new file is watched too.
    QVERIFY(append_entries(log, 6, 7));
    QTRY_COMPARE_WITH_TIMEOUT(window.text()->toPlainText(), entries(6, 7), 10000);
    QVERIFY(append_entries(log, 8, 8));
    QTRY_COMPARE_WITH_TIMEOUT(window.text()->toPlainText(), entries(6, 8), 10000);
}

void t_log_window_test::closes_with_its_button_esc_or_ctrl_w_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close button") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("Ctrl+W") << "ctrl_w";
}

void t_log_window_test::closes_with_its_button_esc_or_ctrl_w()
{
    QFETCH(QString, way);
    QVERIFY(append_entries(log, 1, 3));
    t_log_window window(log);
    QVERIFY(window.load());
    window.show();
    // Qt matches keyboard shortcuts against the active window, so the keys are sent after
    // activation.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* box = window.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QPushButton* close = box->button(QDialogButtonBox::Close);
    QVERIFY(close);
    // The keys go to the text view, where a reader's focus may be, so the view must not swallow
    // them. A way that is neither "button" nor "escape" is taken as Ctrl+W.
    if (way == QLatin1String("button"))
        QTest::mouseClick(close, Qt::LeftButton);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(window.text(), Qt::Key_Escape);
    else
        QTest::keyClick(window.text(), Qt::Key_W, Qt::ControlModifier);
    // Checked without a wait: the window must be closed by the time the click or key has been
    // handled.
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(t_log_window_test)
#include "t_log_window_test.moc"
