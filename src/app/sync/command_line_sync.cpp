// The command line's sync: see the header.
#include "app/sync/command_line_sync.h"

#include "app/sync/sync_log.h"
#include "app/sync/sync_once.h"
#include "app/sync/t_store_sync_local.h"
#include "app/sync/t_sync_secrets.h"
#include "messages/data_file_rewrite.h"
#include "messages/ical_exchange.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "platform/file_access.h"
#include "platform/qt_locale.h"
#include "platform/t_clock.h"
#include "platform/t_instance_lock.h"
#include "settings/settings_file.h"
#include "settings/t_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdint>
#include <exception>
#include <ostream>
#include <sys/stat.h>

namespace
{
// Runs one sync without a window and turns its result into an exit status and lines on two
// streams. sync_from_command_line finds the files and takes the lock; if a window has it, that
// window is asked to do the work, and otherwise sync_program_files does it here. That function
// gathers the settings and the password, loads the data file, replays the journal over it and
// gives the resulting list to sync_once, with a callback that saves the store. The lock must be
// held from before the load until after the save, since the data file is rewritten from the list
// in memory.
std::string text(const char* source)
{
    return QCoreApplication::translate("command_line_sync", source).toStdString();
}

// QString::arg replaces every occurrence of %1, so a message may name the value twice, as the one
// about the password file's permissions does.
std::string text_with(const char* source, const std::string& value)
{
    return QCoreApplication::translate("command_line_sync", source)
        .arg(QString::fromStdString(value))
        .toStdString();
}

// Returns the exit status, so that a caller can report and leave in one statement.
int fail(std::ostream& err, const std::string& reason)
{
    err << "horavex: " << reason << std::endl;
    return 1;
}
} // namespace

// Leaves password untouched whenever it returns a reason.
std::string read_password_file(const std::string& file, std::string& password)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link is judged by the file it leads to. Directories, pipes
    // and devices are turned down here, before anything is opened.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return text_with(
            QT_TRANSLATE_NOOP("command_line_sync", "The password file %1 cannot be read."), file);
    // The mask covers every permission bit of group and others: mode 0600 gives 0 and passes, 0640
    // gives 0040 and is refused, and so is a file others can only write or execute.
    if ((info.st_mode & 0077) != 0)
        return text_with(
            QT_TRANSLATE_NOOP("command_line_sync",
                              "The password file %1 can be read by others; make it readable by its "
                              "owner only (chmod 600 %1)."),
            file);
    std::string bytes;
    if (const std::string problem = read_regular_file(file, bytes); !problem.empty())
        return problem;
    // Only the first line counts, without its line end: "abc\n" gives "abc". With no line end,
    // find_first_of returns npos and substr takes everything. Spaces are kept, and an empty file
    // gives an empty password, not an error.
    const auto end = bytes.find_first_of("\r\n");
    password = bytes.substr(0, end);
    return {};
}

int sync_program_files(const t_command_line_sync& run, std::ostream& out, std::ostream& err)
{
    t_settings settings;
    read_sync_settings(run.files.settings_file_name(), settings);
    if (settings.sync_url.empty())
        return fail(err,
                    text(QT_TRANSLATE_NOOP("command_line_sync",
                                           "No calendar is set up for sync (Options > Sync...).")));

    t_sync_account account;
    account.url = QUrl(QString::fromStdString(settings.sync_url));
    account.user = QString::fromStdString(settings.sync_user);
    account.allow_unencrypted = settings.sync_allow_unencrypted;
    // A password file wins over the secret store, which is then not asked at all.
    if (!run.password_file.empty())
    {
        std::string password;
        if (const std::string problem = read_password_file(run.password_file, password);
            !problem.empty())
            return fail(err, problem);
        account.password = QString::fromStdString(password);
    }
    else if (!account.user.isEmpty())
    {
        // Reached only with a user name; without one the sync runs with no password. A problem of
        // the store itself is reported in its own words, apart from the case that it merely has no
        // entry.
        const t_secret_read secret = t_sync_secrets::read(account.url, account.user);
        if (!secret.found)
            return fail(err, secret.store_problem.isEmpty()
                                 ? text(QT_TRANSLATE_NOOP(
                                       "command_line_sync",
                                       "The secret store holds no password for this calendar; "
                                       "enter it in Options > Sync..., or use --password-file."))
                                 : secret.store_problem.toStdString());
        account.password = secret.password;
    }

    QElapsedTimer step;
    step.start();
    t_mess_file data_file(run.files.data_file_name(), run.files.backup_file_name());
    const std::int32_t expiry_days = read_expiry_days(run.files.settings_file_name());
    t_mess_load_result loaded = data_file.load(expiry_days, run.now);
    // Leaving here keeps a list that did not load properly from being synced and later saved over
    // the data file.
    if (!loaded.error.empty())
        return fail(err, loaded.error + " " +
                             text(QT_TRANSLATE_NOOP("command_line_sync", "Nothing was synced.")));
    // The entries of a window that ended without its close are in the journal: the store is
    // what a window's start-up would read, so that they reach the server, once.
    t_mess_journal journal(run.files.data_file_name());
    // The second argument is the expiry limit: with 30 days it lies 720 hours before run.now.
    journal.replay(loaded.list, run.now - std::chrono::hours(24) * std::int64_t(expiry_days));
    qCDebug(sync_log) << "data file read:" << step.elapsed() << "ms";

    t_store_sync_local local(loaded.list, run.files.log_file_name(), run.now, run.locale);
    const t_sync_request request{account,
                                 sync_state_file_for(run.files.data_file_name()),
                                 {run.zone_name, run.now, decode_date_time(run.now).year}};
    // No stop flag is passed, so this sync runs until it is done or fails. The callback is called
    // only when something was received; otherwise the data file and the journal stay as they are
    // and the replayed entries remain in the journal.
    const t_sync_outcome outcome =
        sync_once(request, local, nullptr,
                  [&]() -> std::string
                  {
                      try
                      {
                          // As the window's close: the data file takes the journal's
                          // changes, and the journal goes in the same step.
                          const auto hooks = journal.rewrite_hooks(journal.appended_total());
                          // The save comes first: if it throws, the lines below are skipped, so
                          // the journal is not removed here while its entries are missing from the
                          // data file.
                          data_file.save(loaded.list, &hooks);
                          journal.remove();
                          forget_data_file_base(run.files.data_file_name());
                          return {};
                      }
                      catch (const std::exception& e)
                      {
                          // The exception becomes a reason, which makes sync_once leave the old
                          // sync state in place.
                          return e.what();
                      }
                  });
    // A problem with the log is reported but does not change the exit status.
    if (!local.log_problem().empty())
        err << "horavex: " << local.log_problem() << std::endl;
    // Conflicts are warnings as well, printed before the error is looked at, so they show even
    // when the sync then failed.
    for (const t_sync_conflict& c : outcome.conflicts)
        err << "horavex: "
            << QCoreApplication::translate("command_line_sync",
                                           "changed on both sides, both kept: %1 / %2")
                   .arg(QString::fromStdString(c.mine), QString::fromStdString(c.theirs))
                   .toStdString()
            << std::endl;
    if (!outcome.error.empty())
        return fail(err, outcome.error);
    out << QCoreApplication::translate("command_line_sync", "Synced: %1 sent, %2 received.")
               .arg(outcome.sent)
               .arg(outcome.received)
               .toStdString()
        << std::endl;
    return 0;
}

int sync_from_command_line(const std::string& password_file, const t_ask_window_to_sync& ask,
                           std::ostream& out, std::ostream& err)
{
    const t_program_files files = locate_program_files(
        QCoreApplication::applicationDirPath().toStdString(), user_folders_from_environment());
    // A named local, so the lock object lives until this function returns and covers the whole of
    // sync_program_files.
    const t_instance_lock lock(t_instance_lock::lock_file_for(files.data_file_name()));
    if (lock.state() == t_instance_lock::t_state::busy)
    {
        // An empty ask function counts the same as a window that did not answer.
        const std::optional<std::string> answer = ask ? ask(lock.file_name()) : std::nullopt;
        if (!answer)
            return fail(err, text_with(QT_TRANSLATE_NOOP(
                                           "command_line_sync",
                                           "Horavex is running with the messages in %1 and did not "
                                           "answer the request to sync."),
                                       lock.folder()));
        // The answer has three cases: none at all, a text that is the reason for a failure, and an
        // empty text for success.
        if (!answer->empty())
            return fail(err, *answer);
        out << text(QT_TRANSLATE_NOOP("command_line_sync", "Synced by the running window."))
            << std::endl;
        return 0;
    }
    // Neither busy nor held means that the lock could not be taken for another reason, which the
    // lock object itself supplies.
    if (!lock.held())
        return fail(err, lock.error());
    const t_system_clock clock;
    // The time is read once, after the lock is taken, so that loading, expiry and sync all work
    // with the same moment.
    return sync_program_files(
        {files, password_file, clock.now(), local_zone_name(), read_locale_info()}, out, err);
}
