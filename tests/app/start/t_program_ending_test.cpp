// Ending the program through the window's close: open modal windows are cancelled first and
// the close runs once the commands they belonged to have returned; a command that keeps asking
// cannot hold the ending up; a failed save still writes the settings and ends with status 1;
// nothing waits for an answer; the session manager's request saves and goes on.
#include "app/desktop/qt_dialogs.h"
#include "app/start/t_ending_dialogs.h"
#include "app/start/t_program_ending.h"
#include "settings/expiry_days_command.h"
#include "support/fake_dialogs.h"

#include "support/when_modal.h"
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <QtTest>

#include <functional>
#include <memory>
#include <sstream>

namespace
{

// Thrown by the test's stand-in for leaving the process.
struct left_process
{
    int status;
};
} // namespace

// Drives t_program_ending with a plain QWidget as the window and with hooks that log their names
// instead of saving anything. Qt Test calls init() before and cleanup() after each test slot, so
// every test starts with a new window, dialogs and ending, an empty log and hooks that succeed. A
// test then flips the flags the hooks read, calls end() or commit_data(), and compares the log,
// the error text and the finished signal.
class t_program_ending_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signal_with_the_input_box_open_cancels_it_and_closes_afterwards();
    void command_asking_again_cannot_hold_the_ending_up();
    void nested_modal_windows_are_all_cancelled();
    void failed_save_still_writes_the_settings_and_ends_with_status_1();
    void settings_not_written_end_with_status_1();
    void only_the_first_ending_counts();
    void commit_data_saves_and_goes_on();
    void dialogs_answer_for_themselves_once_ending();

private:
    // Answers a modal window that should never have opened, so that the test fails, not hangs.
    void refuse_modal_windows();

    // Handed to both the dialogs and the ending, and declared before them so that it is destroyed
    // after them.
    std::ostringstream err;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<t_ending_dialogs> dialogs;
    std::unique_ptr<t_program_ending> ending;
    std::vector<std::string> calls;
    bool close_saves = true;
    bool settings_ok = true;
    bool save_ok = true;
    bool modal_opened = false;
};

void t_program_ending_test::init()
{
    err.str({});
    calls.clear();
    close_saves = settings_ok = save_ok = true;
    modal_opened = false;
    QGuiApplication::setQuitOnLastWindowClosed(true);
    window = std::make_unique<QWidget>();
    window->show();
    dialogs = std::make_unique<t_ending_dialogs>(std::make_unique<qt_dialogs>(window.get()), err);
    t_ending_window hooks{.close =
                              [this]
                          {
                              calls.push_back("close");
                              if (!close_saves)
                              {
                                  // Goes through the same dialogs object the ending works with, so
                                  // during an ending the text lands in err instead of in a box
                                  // that would need an answer.
                                  dialogs->message_box("Unable to write to /x/horavex.dat",
                                                       t_message_kind::error);
                                  return false;
                              }
                              window->hide();
                              return true;
                          },
                          .write_settings = [this] { calls.push_back("write settings"); },
                          .settings_written = [this] { return settings_ok; },
                          .save =
                              [this]
                          {
                              calls.push_back("save");
                              return save_ok;
                          }};
    ending = std::make_unique<t_program_ending>(hooks, *dialogs, err);
    // The real call would take the test process with it. Throwing also means that the call does
    // not return, so the exception unwinds out of the running command into the test's catch.
    ending->leave_now = [](int status) { throw left_process{status}; };
}

void t_program_ending_test::cleanup()
{
    // Reverse of the order in init(): the ending refers to the dialogs, and the dialogs to the
    // window.
    ending.reset();
    dialogs.reset();
    window.reset();
}

void t_program_ending_test::refuse_modal_windows()
{
    when_modal(
        [this](QWidget* modal)
        {
            modal_opened = true;
            modal->close();
        });
}

void t_program_ending_test::signal_with_the_input_box_open_cancels_it_and_closes_afterwards()
{
    QSignalSpy finished(ending.get(), &t_program_ending::finished);
    t_settings settings;
    settings.expiry_days = 7;
    when_modal(
        [this](QWidget* modal)
        {
            QVERIFY(qobject_cast<QInputDialog*>(modal));
            // Called from inside the input box's event loop, with expiry_days_click still on the
            // stack. That is why the close cannot run here and has to be put off.
            ending->end();
        });

    QVERIFY(!expiry_days_click(settings, *dialogs));

    QVERIFY2(calls.empty(), "the close waits until the command has returned");
    // QTRY_COMPARE runs the event loop while it waits; the deferred close needs that, and a plain
    // QCOMPARE would still see a count of 0.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(ending->exit_status(), std::optional<int>(0));
    QCOMPARE(calls, std::vector<std::string>{"close"});
    QCOMPARE(settings.expiry_days, 7);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(err.str().empty());
}

void t_program_ending_test::command_asking_again_cannot_hold_the_ending_up()
{
    t_settings settings;
    settings.expiry_days = 7;
    when_modal(
        [this](QWidget* modal)
        {
            auto* box = qobject_cast<QInputDialog*>(modal);
            QVERIFY(box);
            // 99 is a value the command refuses, and the refusal opens the message box in which
            // the ending then starts. After that box the command asks again, which is the case
            // under test.
            box->setTextValue("99");
            box->accept();
            // The refusal's message box: the signal comes while it is open.
            when_modal(
                [this](QWidget* refusal)
                {
                    QVERIFY(qobject_cast<QMessageBox*>(refusal));
                    ending->end();
                });
        });

    int status = -1;
    try
    {
        expiry_days_click(settings, *dialogs);
        QFAIL("the command returned, but it asks again after a cancelled box");
    }
    catch (const left_process& left)
    {
        status = left.status;
    }
    QCOMPARE(status, 0);
    // The close has run although the command never returned: the ending does it before leaving the
    // process.
    QCOMPARE(calls, std::vector<std::string>{"close"});
    QCOMPARE(settings.expiry_days, 7);
    QVERIFY(!QApplication::activeModalWidget());
}

void t_program_ending_test::nested_modal_windows_are_all_cancelled()
{
    QSignalSpy finished(ending.get(), &t_program_ending::finished);
    QDialog outer(window.get());
    int outer_result = -1, inner_result = -1;
    when_modal(
        [&](QWidget*)
        {
            QMessageBox inner(QMessageBox::Critical, "Horavex", "text", QMessageBox::Ok, &outer);
            when_modal([this](QWidget*) { ending->end(); });
            inner_result = inner.exec();
        });
    // Two event loops are nested here: inner.exec() has to return before the lambda can, and only
    // then can outer.exec() return. A result still at -1 would mean that its exec() gave none.
    outer_result = outer.exec();
    QCOMPARE(outer_result, int(QDialog::Rejected));
    // A box with Ok as its single button takes Escape as a press of Ok, so a different result
    // shows that the box was not ended by that button.
    QVERIFY(inner_result != QMessageBox::Ok);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(calls, std::vector<std::string>{"close"});
}

void t_program_ending_test::failed_save_still_writes_the_settings_and_ends_with_status_1()
{
    QSignalSpy finished(ending.get(), &t_program_ending::finished);
    close_saves = false;
    refuse_modal_windows();
    ending->end();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // A close that succeeds logs only "close"; "write settings" appears here because the close
    // returned false.
    QCOMPARE(calls, (std::vector<std::string>{"close", "write settings"}));
    QVERIFY(!modal_opened);
    const QString text = QString::fromStdString(err.str());
    QVERIFY2(text.contains("horavex: Unable to write to /x/horavex.dat\n"), qPrintable(text));
    QVERIFY2(text.contains("ending without the messages saved"), qPrintable(text));
}

void t_program_ending_test::settings_not_written_end_with_status_1()
{
    QSignalSpy finished(ending.get(), &t_program_ending::finished);
    // The close itself succeeds, so status 1 comes from settings_written alone, and the
    // write_settings hook is not called.
    settings_ok = false;
    ending->end();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QCOMPARE(calls, std::vector<std::string>{"close"});
}

void t_program_ending_test::only_the_first_ending_counts()
{
    QSignalSpy finished(ending.get(), &t_program_ending::finished);
    ending->end();
    ending->end();
    QTRY_COMPARE(finished.count(), 1);
    ending->end();
    // Runs the event loop for 30 ms so that a second ending, if one had been queued, would show up
    // in the counts.
    QTest::qWait(30);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(calls, std::vector<std::string>{"close"});
}

void t_program_ending_test::commit_data_saves_and_goes_on()
{
    ending->commit_data();
    QCOMPARE(calls, std::vector<std::string>{"save"});
    QVERIFY(!ending->is_ending());
    QVERIFY(window->isVisible());
    QVERIFY(err.str().empty());

    save_ok = false;
    ending->commit_data();
    QVERIFY(QString::fromStdString(err.str()).contains("could not save"));

    ending->end();
    ending->commit_data();
    // Still two saves: once end() has been called, commit_data() does not save. "close" is absent
    // because it is deferred and the event loop has not run since.
    QCOMPARE(calls, (std::vector<std::string>{"save", "save"}));
}

void t_program_ending_test::dialogs_answer_for_themselves_once_ending()
{
    auto fake = std::make_unique<fake_dialogs>();
    // Taken before the move, which leaves fake empty; shut then owns the object, and the reference
    // stays good as long as shut keeps it.
    fake_dialogs& inner = *fake;
    t_ending_dialogs shut(std::move(fake), err);
    inner.colour_answers.push_back(cl_black);
    inner.input_answers.push_back("12");
    QCOMPARE(shut.choose_colour(cl_white, false, "Block Color"), std::optional<t_colour>(cl_black));
    QCOMPARE(shut.input_box("c", "p", "t"), std::optional<std::string>("12"));
    shut.message_box("before", t_message_kind::information);
    QCOMPARE(inner.message_calls.size(), std::size_t(1));

    int asked = 0;
    shut.on_asked_while_ending = [&] { ++asked; };
    shut.begin_ending();
    t_graphics_options options;
    QVERIFY(!shut.choose_colour(cl_white, false, "Block Color"));
    QVERIFY(!shut.choose_font({}, t_font_dialog_kind::titles));
    QVERIFY(!shut.open_file("Pictures|*.bmp"));
    QVERIFY(!shut.save_file_name("iCalendar files|*.ics", "horavex.ics"));
    QVERIFY(!shut.graphics_form(options));
    shut.about_form();
    QVERIFY(!shut.input_box("c", "p", "t"));
    // Seven dialogs were requested after begin_ending(), but the callback counts one.
    QCOMPARE(asked, 1);
    shut.message_box("The data file could not be written", t_message_kind::error);
    QCOMPARE(inner.colour_calls.size(), std::size_t(1));
    QCOMPARE(inner.input_calls.size(), std::size_t(1));
    QVERIFY(inner.font_calls.empty() && inner.file_calls.empty() && inner.graphics_calls.empty());
    QVERIFY(inner.save_calls.empty());
    QCOMPARE(inner.about_calls, 0);
    QCOMPARE(inner.message_calls.size(), std::size_t(1));
    // "before" is missing because that message went to the inner dialogs; only the one given
    // during the ending is written here.
    QCOMPARE(err.str(), std::string("horavex: The data file could not be written\n"));
    QCOMPARE(shut.reported(), std::vector<std::string>{"The data file could not be written"});
}

QTEST_MAIN(t_program_ending_test)
#include "t_program_ending_test.moc"
