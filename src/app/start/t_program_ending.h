// Every ending of the program goes through the main window's close: a signal (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT) ends it as Exit does, after closing any open modal window as cancelled, and
// nothing waits for an answer on the way. A display that is lost ends it through the same
// close, less what needs the display. The session manager's request to save before the
// session ends saves without ending.
#pragma once

#include <QObject>

#include <functional>
#include <iosfwd>
#include <optional>

class t_ending_dialogs;

// What the ending needs of the main window.
struct t_ending_window
{
    // The window's close, the same as Exit: the messages, then the settings. True when it
    // closed; false when it stays open because the messages could not be saved.
    std::function<bool()> close;
    // The close's work without the display: the messages written and the store let go, no
    // window hidden or destroyed, no box shown. True when the messages were written.
    std::function<bool()> close_without_display;
    // Writes the settings as the window's destroy handler does, for a close that did not happen.
    std::function<void()> write_settings;
    // After either: false when the settings could not be written.
    std::function<bool()> settings_written;
    // Saves the messages and the settings and goes on; false when it could not.
    std::function<bool()> save;
};

class t_program_ending : public QObject
{
    Q_OBJECT

public:
    // dialogs are the window's dialogs; from the first end() on they open no more.
    t_program_ending(t_ending_window window, t_ending_dialogs& dialogs, std::ostream& error_stream,
                     QObject* parent = nullptr);

    // Ends the program, whatever it is doing: open modal windows are closed as cancelled, and
    // the window's close runs as soon as the event loop is back. Only the first call counts.
    // When the close fails to save the messages, the settings are written all the same, the
    // reason is on standard error and the status is 1.
    void end();

    // The display is gone and the process is ending at once: the close runs without the display
    // (the messages, then the settings; no window is closed, no box shown, the texts going to
    // standard error), and the process is left through leave_now with the status end() would
    // give. A close that has run already is not repeated; its status is kept.
    void end_display_lost();

    // The session manager's request to save (commit data): saves and goes on; a failure is
    // reported on standard error. Nothing once the program is ending.
    void commit_data();

    bool is_ending() const { return ending_; }
    // The status to end with, once the window's close has run.
    std::optional<int> exit_status() const { return status_; }

    // How the process is left when a command keeps asking after its box was closed and so
    // never returns to the event loop, and when the display is lost; the close has run by
    // then. Ends the process by default.
    std::function<void(int status)> leave_now;

signals:
    // The close has run; the program should end with status.
    void finished(int status);

private:
    void close_modal_windows();
    void finish();
    void finish_at_once();

    t_ending_window window_;
    t_ending_dialogs& dialogs_;
    std::ostream& error_stream_;
    bool ending_ = false;
    std::optional<int> status_;
};
