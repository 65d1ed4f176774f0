// The data file kept in step with the store: see the header.
#include "app/diary/t_data_file_keeper.h"

#include "app/language/translated_text.h"

#include <QMetaObject>

#include <filesystem>

t_data_file_keeper::t_data_file_keeper(const std::string& data_file_name,
                                       const std::string& backup_file_name,
                                       std::function<void(const std::string&)> report,
                                       QObject* parent)
    : QObject(parent), file_(data_file_name, backup_file_name), data_file_name_(data_file_name),
      report_(std::move(report))
{
}

t_data_file_keeper::~t_data_file_keeper() = default;

void t_data_file_keeper::start_load(std::int32_t expiry_days, t_date_time now,
                                    std::function<void()> loaded)
{
    loader_.start(file_, expiry_days, now, this, std::move(loaded));
}

std::optional<t_mess_load_result> t_data_file_keeper::take_loaded()
{
    auto loaded = loader_.take();
    if (!loaded)
        return loaded;
    emit changed();
    if (auto copy = loader_.take_copy())
        saver_ = std::make_unique<t_mess_saver>(
            std::move(*copy), t_mess_saver::program_delay,
            [this](const t_mess_list& list) { file_.save(list); },
            [this](const std::string& error)
            {
                QMetaObject::invokeMethod(
                    this, [this, error] { written(error); }, Qt::QueuedConnection);
            });
    return loaded;
}

void t_data_file_keeper::added(const t_list_itm& item)
{
    changed_since_load_ = true;
    if (saver_)
        saver_->added(item);
    emit changed();
}

void t_data_file_keeper::removed(const t_mess_key& key)
{
    changed_since_load_ = true;
    if (saver_)
        saver_->removed(key);
    emit changed();
}

// A failed write is told once; the next change and the close write again.
void t_data_file_keeper::written(const std::string& error)
{
    if (error.empty())
        failure_reported_ = false;
    else if (!failure_reported_)
    {
        failure_reported_ = true;
        report_(filled_text(
            tr("%1\n\nYour messages are kept in memory; Horavex writes them again at the "
               "next change and when it closes."),
            {error}));
    }
}

std::string t_data_file_keeper::save_now()
{
    return saver_ ? saver_->wait_until_written() : std::string();
}

std::string t_data_file_keeper::save_at_close(const t_mess_list& list, t_date_time now,
                                              std::string& notice)
{
    take_loaded(); // a close during the start-up read waits for it
    saver_.reset();
    try
    {
        if (!file_.data_file_unread())
        {
            // A store as it was read leaves the file as it is; a first run makes it.
            std::error_code ec;
            if (changed_since_load_ ||
                !std::filesystem::exists(std::filesystem::symlink_status(data_file_name_, ec)))
                file_.save(list);
        }
        else if (changed_since_load_ && list.count() > 0)
            notice =
                filled_text(tr("The messages entered in this session were written to %1, since the "
                               "message file could not be read at start-up and was left as it is."),
                            {file_.save_recovery(list, now)});
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return {};
}
