// The start-up read of the data file: see the header.
#include "app/t_message_loader.h"

#include "messages/t_mess_file.h"

#include <QMetaObject>
#include <QObject>

#include <exception>

// Reads the data file on a worker thread and hands the outcome to the thread that started it. When
// the read ends, well or badly, the loaded callback is queued; take and take_copy join the worker
// before they touch the results, so those need no lock and an early call waits. The file object
// must outlive the worker, which is joined here because destroying a joinable std::thread ends the
// program.
t_message_loader::~t_message_loader()
{
    if (thread_.joinable())
        thread_.join();
}

void t_message_loader::start(t_mess_file& file, std::int32_t expiry_days, t_date_time now,
                             QObject* context, std::function<void()> loaded)
{
    thread_ = std::thread(
        [this, &file, expiry_days, now, context, loaded = std::move(loaded)]
        {
            try
            {
                result_ = file.load(expiry_days, now);
                if (!file.data_file_unread())
                    copy_ = result_->list;
            }
            catch (const std::exception& e)
            {
                file.mark_unread(); // never written in this run
                // An empty result that carries only the error, so take still returns a value after
                // a failed read.
                result_.emplace();
                copy_.reset();
                result_->error = std::string("The messages could not be read: ") + e.what();
            }
            QMetaObject::invokeMethod(context, loaded, Qt::QueuedConnection);
        });
}

std::optional<t_mess_load_result> t_message_loader::take()
{
    if (thread_.joinable())
        thread_.join();
    auto taken = std::move(result_);
    // A moved-from optional still counts as holding a value; without the reset a second take would
    // return an emptied result.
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
        texts.push_back(std::to_string(loaded.bad_line_count) +
                        (loaded.bad_line_count == 1 ? " line" : " lines") + " of " +
                        data_file_name +
                        " could not be read as messages. They are kept unchanged and written "
                        "back at the end of the data file when Horavex closes.");
    return texts;
}
