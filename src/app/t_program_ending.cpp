// Ending through the window's close, and saving for the session manager.
#include "app/t_program_ending.h"

#include "app/t_ending_dialogs.h"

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
    : QObject(parent), leave_now(leave_process), window(std::move(window)), dialogs(dialogs),
      error_stream(error_stream)
{
    dialogs.on_asked_while_ending = [this] { finish_at_once(); };
}

void t_program_ending::end()
{
    if (ending)
        return;
    ending = true;
    dialogs.begin_ending();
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
    if (status)
        return;
    close_modal_windows();
    QGuiApplication::setQuitOnLastWindowClosed(false); // the status below decides the ending
    int result = 0;
    if (!window.close())
    {
        window.write_settings();
        error_stream << "horavex: ending without the messages saved" << std::endl;
        result = 1;
    }
    if (!window.settings_written())
        result = 1;
    status = result;
    emit finished(result);
}

void t_program_ending::finish_at_once()
{
    finish();
    leave_now(*status);
}

void t_program_ending::commit_data()
{
    if (ending)
        return;
    if (!window.save())
        error_stream << "horavex: could not save at the session manager's request" << std::endl;
}
