// The start-up read of the data file: see the header.
#include "app/diary/t_message_loader.h"

#include "app/language/translated_text.h"
#include "messages/data_file_rewrite.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <exception>

// Reads the data file on a background thread and reports back to the window's thread through
// queued calls. The thread that start launches loads the store, replays the journal over it, puts
// the result in result_ under mutex_ and only then queues loaded; take waits on read_ until
// reading_ is false and moves the result out. The thread lives on to learn how the backup went, so
// the join in the destructor can last longer than the read itself. problems and expiry_notice only
// turn a result into text and touch no shared state.
t_message_loader::~t_message_loader()
{
    if (thread_.joinable())
        thread_.join();
}

void t_message_loader::start(t_mess_file& file, t_mess_journal& journal, std::int32_t expiry_days,
                             t_date_time now, QObject* context, std::function<void()> loaded,
                             t_expiry_confirm confirm,
                             std::function<void(const std::string& text)> backup_failed)
{
    // Set before the thread exists, so it needs no lock, and a take called right after start waits
    // instead of returning empty.
    reading_ = true;
    // Assigning to a thread_ that is still joinable ends the program, so a loader is good for one
    // start.
    thread_ = std::thread(
        [this, &file, &journal, expiry_days, now, context, loaded = std::move(loaded),
         confirm = std::move(confirm), backup_failed = std::move(backup_failed)]
        {
            std::optional<t_mess_load_result> result;
            try
            {
                result = file.load(expiry_days, now, confirm, t_backup_timing::in_background);
                // The journal goes only over a store that came from the file. Its cut-off is now
                // less the expiry period in days of 24 hours: 30 days give 720 hours.
                if (!file.data_file_unread())
                {
                    // The changes of a run that ended before its close wrote them whole.
                    journal.replay(result->list,
                                   now - std::chrono::hours(24) * std::int64_t(expiry_days));
                    keep_data_file_base(file.data_file_name());
                }
            }
            catch (const std::exception& e)
            {
                file.mark_unread(); // never written in this run
                // The exception may have come before result held a value, or halfway through the
                // replay; emplace gives an empty store in both cases, ready to carry the error.
                result.emplace();
                result->error =
                    filled_text(QCoreApplication::translate("t_message_loader",
                                                            "The messages could not be read: %1"),
                                {e.what()});
            }
            {
                // The result and the flag change under one lock, so whoever sees reading_ false
                // also finds the result in place.
                std::lock_guard lock(mutex_);
                result_ = std::move(result);
                reading_ = false;
            }
            read_.notify_all();
            // Queued after the result is stored, so loaded can call take without waiting.
            QMetaObject::invokeMethod(context, loaded, Qt::QueuedConnection);
            // The store is in use by now; the backup's failure is told once it is known.
            std::string problem;
            // An exception leaving the thread's function would end the program, so it becomes the
            // problem text instead.
            try
            {
                problem = file.backup_problem();
            }
            catch (const std::exception& e)
            {
                problem = e.what();
            }
            if (!problem.empty() && backup_failed)
                QMetaObject::invokeMethod(
                    context, [backup_failed, problem] { backup_failed(problem); },
                    Qt::QueuedConnection);
        });
}

std::optional<t_mess_load_result> t_message_loader::take()
{
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so a take that comes after the notification, or
    // without any start, returns at once.
    read_.wait(lock, [this] { return !reading_; });
    auto taken = std::move(result_);
    // An optional that was moved from still counts as holding a value; the reset is what makes a
    // second take empty.
    result_.reset();
    return taken;
}

std::vector<std::string> t_message_loader::problems(const t_mess_load_result& loaded,
                                                    const std::string& data_file_name)
{
    std::vector<std::string> texts;
    if (!loaded.error.empty())
        texts.push_back(loaded.error);
    if (loaded.bad_line_count > 0)
    {
        // The literals are only marked for translation here and looked up below, a whole sentence
        // for each number: a count of 1 picks "%1 line of %2", 2 or more "%1 lines of %2".
        const char* text = loaded.bad_line_count == 1
                               ? QT_TRANSLATE_NOOP("t_message_loader",
                                                   "%1 line of %2 could not be read as messages. "
                                                   "They are kept unchanged and written back at "
                                                   "the end of the data file when Horavex closes.")
                               : QT_TRANSLATE_NOOP("t_message_loader",
                                                   "%1 lines of %2 could not be read as messages. "
                                                   "They are kept unchanged and written back at "
                                                   "the end of the data file when Horavex closes.");
        texts.push_back(filled_text(QCoreApplication::translate("t_message_loader", text),
                                    {std::to_string(loaded.bad_line_count), data_file_name}));
    }
    return texts;
}

std::string t_message_loader::expiry_notice(const t_mess_load_result& loaded)
{
    if (loaded.expired_count == 0)
        return {};
    const char* text =
        loaded.expired_count == 1
            ? QT_TRANSLATE_NOOP("t_message_loader", "%1 expired message was moved to %2.")
            : QT_TRANSLATE_NOOP("t_message_loader", "%1 expired messages were moved to %2.");
    return filled_text(QCoreApplication::translate("t_message_loader", text),
                       {std::to_string(loaded.expired_count), loaded.archive_file_name});
}
