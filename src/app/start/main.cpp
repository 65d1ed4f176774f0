// Program entry: the command line (and its export, which needs no desktop), the check for a
// desktop, the application object, the file locations and the lock on them (or the hand-over
// to the copy already running on them; without the lock the program does not run), the main
// window with the endings that go through its close (a lost display among them), and the
// event loop.
#include "app/access/t_calendar_accessible.h"
#include "app/desktop/bring_to_front.h"
#include "app/desktop/program_icon.h"
#include "app/desktop/qt_dialogs.h"
#include "app/exchange/command_line_export.h"
#include "app/language/t_translations.h"
#include "app/language/translated_text.h"
#include "app/start/t_command_line.h"
#include "app/start/t_display_loss_watch.h"
#include "app/start/t_ending_dialogs.h"
#include "app/start/t_graphical_start.h"
#include "app/start/t_instance_server.h"
#include "app/start/t_program_ending.h"
#include "app/start/unusable_lock_text.h"
#include "app/sync/command_line_sync.h"
#include "app/window/TMainForm.h"
#include "platform/qt_locale.h"
#include "platform/qt_signal_notifier.h"
#include "platform/stale_temporaries.h"
#include "platform/t_instance_lock.h"
#include "platform/t_program_files.h"

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
constexpr int hand_over_timeout_ms = 5000;
constexpr int sync_answer_timeout_ms = 6 * 60 * 1000; // a whole sync of the running window

std::vector<std::string> arguments(int argc, char** argv)
{
    return {argv, argv + argc};
}

// Prints what the command line asked for and gives the status to end with.
int answer(const t_command_line& line)
{
    std::cout << line.output;
    std::cerr << line.error;
    return line.exit_status;
}

bool on_a_display()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Tells the user why the program ends: on standard error, and in a box when there is a desktop
// to show it on. Gives the status to end with.
int refuse(const std::string& text)
{
    std::cerr << text << std::endl;
    if (on_a_display())
        QMessageBox::warning(nullptr, QApplication::applicationDisplayName(),
                             QString::fromStdString(text));
    return 1;
}

// A second copy on the same files: the running copy raises its window and this one ends,
// having written nothing. When it cannot be reached, a box says so.
int hand_over(const t_instance_lock& lock)
{
    std::string no_folder;
    const QString name = t_instance_server::server_name(lock.file_name(), &no_folder);
    const auto answer =
        name.isEmpty()
            ? t_instance_server::t_answer{false, QCoreApplication::translate(
                                                     "main", "there is no private folder for "
                                                             "the socket that reaches it (%1)")
                                                     .arg(QString::fromStdString(no_folder))}
            : t_instance_server::ask_to_raise(name, hand_over_timeout_ms);
    if (answer.raised)
        return 0;
    return refuse(
        filled_text(QCoreApplication::translate(
                        "main", "Horavex is already running with the messages in %1."),
                    {lock.folder()}) +
        "\n" +
        filled_text(QCoreApplication::translate(
                        "main", "It could not be asked to show its window: %1. Look for its "
                                "window, or end it and start Horavex again."),
                    {answer.why.toStdString()}));
}

// The folder of the program's own files, which hold its translations.
std::string resource_folder()
{
    return resource_folder_of(QCoreApplication::applicationDirPath().toStdString());
}

std::unique_ptr<qt_signal_notifier> catch_ending_signals()
{
    try
    {
        return std::make_unique<qt_signal_notifier>(
            std::vector<int>{SIGTERM, SIGHUP, SIGINT, SIGQUIT});
    }
    catch (const std::exception& e)
    {
        std::cerr << "horavex: "
                  << QCoreApplication::translate("main",
                                                 "signals will end the program without saving: ")
                         .toStdString()
                  << e.what() << std::endl;
        return nullptr;
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::string needs_desktop_line;
    bool names_platform = false;
    {
        // An application object without any display, only for the command line's answers and
        // the export in the user's language; it is gone before the window's own is made. It
        // sees no argument, so that Qt takes none of them.
        int no_argc = 1;
        char* no_argv[] = {argv[0], nullptr};
        QCoreApplication command_line_app(no_argc, no_argv);
        install_translations(command_line_app, resource_folder() + "translations/");
        const auto early = read_command_line(arguments(argc, argv), t_qt_options::still_there);
        if (early.action == t_command_action::export_icalendar) // for scripts: no window, no lock
            return export_from_command_line(early.value, std::cout, std::cerr);
        if (early.action == t_command_action::sync) // no window; the lock, or the window's sync
            return sync_from_command_line(
                early.value,
                [](const std::string& lock_file)
                {
                    return t_instance_server::ask_to_sync(t_instance_server::server_name(lock_file),
                                                          sync_answer_timeout_ms);
                },
                std::cout, std::cerr);
        if (early.action != t_command_action::run)
            return answer(early);
        names_platform = early.names_platform;
        needs_desktop_line =
            QCoreApplication::translate("t_graphical_start", needs_desktop_text).toStdString();
    }
    if (t_graphical_start::no_display_named(names_platform, std::getenv))
    {
        std::cerr << needs_desktop_line << std::endl;
        return 1;
    }

    t_graphical_start graphical_start(needs_desktop_line);
    QApplication app(argc, argv);
    graphical_start.started();
    // The translations come first: the command line's answers and the folders' notices are
    // composed in the user's language.
    install_translations(app, resource_folder() + "translations/");
    const auto rest = read_command_line(arguments(argc, argv), t_qt_options::taken_out);
    if (rest.action != t_command_action::run)
        return answer(rest);
    QApplication::setApplicationName("horavex");
    QApplication::setApplicationDisplayName("Horavex");
    QGuiApplication::setDesktopFileName("io.github.horavex.Horavex"); // its menu entry and icon
    QApplication::setWindowIcon(program_icon());

    const t_system_clock clock;
    const auto files = locate_program_files(QCoreApplication::applicationDirPath().toStdString(),
                                            user_folders_from_environment());

    const t_instance_lock lock(t_instance_lock::lock_file_for(files.data_file_name()));
    if (lock.state() == t_instance_lock::t_state::busy)
        return hand_over(lock);
    if (!lock.held()) // files that another copy may be writing are not touched
        return refuse(unusable_lock_text(lock));
    // Saves cut short in an earlier run left their temporaries; no save runs now.
    remove_stale_temporaries(files.data_dir);
    if (!files.config_dir.empty() && files.config_dir != files.data_dir)
        remove_stale_temporaries(files.config_dir);
    t_instance_server instance_server;
    std::string no_folder;
    const QString server_name = t_instance_server::server_name(lock.file_name(), &no_folder);
    if (server_name.isEmpty() || !instance_server.listen(server_name))
        std::cerr << "horavex: "
                  << filled_text(QCoreApplication::translate(
                                     "main", "a second copy started on these files could not ask "
                                             "this one to show its window: %1"),
                                 {server_name.isEmpty() ? no_folder
                                                        : instance_server.error().toStdString()})
                  << std::endl;
    const auto ending_signals = catch_ending_signals();

    t_ending_dialogs dialogs(nullptr, std::cerr);
    t_calendar_accessible::install(); // before the window, whose calendar it describes
    t_main_form_services services{clock, files, read_locale_info(), &dialogs};
    TMainForm MainForm(services);
    dialogs.set_inner(std::make_unique<qt_dialogs>(&MainForm));

    t_program_ending ending(
        {.close = [&MainForm] { return MainForm.close(); },
         .close_without_display = [&MainForm] { return MainForm.FormClose(); },
         .write_settings = [&MainForm] { MainForm.FormDestroy(); },
         .settings_written = [&MainForm] { return !MainForm.block_mover; },
         // The window's own save that goes on afterwards: every change, then the settings.
         .save = [&MainForm] { return MainForm.save_now(); }},
        dialogs, std::cerr);
    // Qt ends the process at once when the display goes; the close without it runs first.
    const t_display_loss_watch display_loss([&ending] { ending.end_display_lost(); });
    QObject::connect(&ending, &t_program_ending::finished, &app,
                     [](int status) { QCoreApplication::exit(status); });
    if (ending_signals)
        QObject::connect(ending_signals.get(), &qt_signal_notifier::signal_received, &ending,
                         &t_program_ending::end);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &ending,
                     [&ending](QSessionManager&) { ending.commit_data(); });
    QObject::connect(&instance_server, &t_instance_server::raise_requested, &MainForm,
                     [&MainForm] { bring_to_front(MainForm); });
    QObject::connect(&instance_server, &t_instance_server::sync_requested, &MainForm,
                     [&MainForm](std::function<void(QString)> answer)
                     { MainForm.sync_for_command_line(std::move(answer)); });

    MainForm.show();
    // What the choice of folders had to tell: files carried over from a program folder that
    // cannot be written, or a move that failed.
    for (const std::string& text : {files.changes_moved_notice(), files.problem})
        if (!text.empty())
            QTimer::singleShot(0, &MainForm,
                               [&dialogs, text]
                               { dialogs.message_box(text, t_message_kind::information); });
    return app.exec();
}
