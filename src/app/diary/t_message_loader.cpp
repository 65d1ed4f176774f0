// The start-up read of the data file: see the header.
#include "app/diary/t_message_loader.h"

#include "app/language/translated_text.h"
#include "messages/t_mess_file.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <exception>

t_message_loader::~t_message_loader()
{
    if (thread_.joinable())
        thread_.join();
}

void t_message_loader::start(t_mess_file& file, std::int32_t expiry_days, t_date_time now,
                             QObject* context, std::function<void()> loaded,
                             t_expiry_confirm confirm)
{
    thread_ = std::thread(
        [this, &file, expiry_days, now, context, loaded = std::move(loaded),
         confirm = std::move(confirm)]
        {
            try
            {
                result_ = file.load(expiry_days, now, confirm);
                if (!file.data_file_unread())
                    copy_ = result_->list;
            }
            catch (const std::exception& e)
            {
                file.mark_unread(); // never written in this run
                result_.emplace();
                copy_.reset();
                result_->error =
                    filled_text(QCoreApplication::translate("t_message_loader",
                                                            "The messages could not be read: %1"),
                                {e.what()});
            }
            QMetaObject::invokeMethod(context, loaded, Qt::QueuedConnection);
        });
}

std::optional<t_mess_load_result> t_message_loader::take()
{
    if (thread_.joinable())
        thread_.join();
    auto taken = std::move(result_);
    result_.reset();
    return taken;
}

std::optional<t_mess_list> t_message_loader::take_copy()
{
    if (thread_.joinable())
        thread_.join();
    auto taken = std::move(copy_);
    copy_.reset();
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
