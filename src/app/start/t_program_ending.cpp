// Ending through the window's close, and saving for the session manager.
#include "app/start/t_program_ending.h"

#include "app/start/t_ending_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace
{
constexpr int max_modal_windows = 32; // more nested modal windows than the program ever opens

void leave_process(int status)
{
    std::fflush(nullptr);
    std::_Exit(status); // everything is written; the commands on the stack never return
}
} // namespace

t_program_ending::t_program_ending(t_ending_window window, t_ending_dialogs& dialogs,
                                   std::ostream& error_stream, QObject* parent)
    : QObject(parent), leave_now(leave_process), window_(std::move(window)), dialogs_(dialogs),
      error_stream_(error_stream)
{
    dialogs.on_asked_while_ending = [this] { finish_at_once(); };
}

void t_program_ending::end()
{
    if (ending_)
        return;
    ending_ = true;
    dialogs_.begin_ending();
    close_modal_windows();
    // The commands whose dialogs were just closed go on and return first; the close then runs
    // from the event loop, as Exit's does.
    QTimer::singleShot(0, this, &t_program_ending::finish);
}

void t_program_ending::close_modal_windows()
{
    for (int i = 0; i < max_modal_windows; ++i)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide(); // one that refused to close
    }
}

void t_program_ending::finish()
{
    if (status_)
        return;
    close_modal_windows();
    QGuiApplication::setQuitOnLastWindowClosed(false); // the status below decides the ending
    int result = 0;
    if (!window_.close())
    {
        window_.write_settings();
        error_stream_ << "horavex: " << tr("ending without the messages saved").toStdString()
                      << std::endl;
        result = 1;
    }
    if (!window_.settings_written())
        result = 1;
    status_ = result;
    emit finished(result);
}

void t_program_ending::finish_at_once()
{
    finish();
    leave_now(*status_);
}

void t_program_ending::end_display_lost()
{
    if (!status_)
    {
        ending_ = true;
        dialogs_.begin_ending();
        error_stream_ << "horavex: "
                      << tr("the connection to the display was lost; ending").toStdString()
                      << std::endl;
        int result = 0;
        if (!window_.close_without_display())
        {
            error_stream_ << "horavex: " << tr("ending without the messages saved").toStdString()
                          << std::endl;
            result = 1;
        }
        window_.write_settings();
        if (!window_.settings_written())
            result = 1;
        status_ = result;
    }
    leave_now(*status_);
}

void t_program_ending::commit_data()
{
    if (ending_)
        return;
    if (!window_.save())
        error_stream_ << "horavex: "
                      << tr("could not save at the session manager's request").toStdString()
                      << std::endl;
}
