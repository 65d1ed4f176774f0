// Everything the main window does with the data file: the start-up read on a thread of its
// own, the saving thread that writes every change about half a second after it is made, and
// the last write at close. The window keeps the store; this keeps the file in step with it.
#pragma once

#include "app/diary/t_message_loader.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_saver.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class t_data_file_keeper : public QObject
{
    Q_OBJECT
public:
    // report is called on the window's thread, from the event loop, with a text for the user.
    t_data_file_keeper(const std::string& data_file_name, const std::string& backup_file_name,
                       std::function<void(const std::string&)> report, QObject* parent = nullptr);
    ~t_data_file_keeper() override;

    // Starts the read; loaded runs on the window's thread once it has finished.
    void start_load(std::int32_t expiry_days, t_date_time now, std::function<void()> loaded);
    // The read's result, once (waiting for the read if it still runs); starts the saving
    // thread when the file was read.
    std::optional<t_mess_load_result> take_loaded();

    // The store took this record / removed the records of this key.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // The close's write of the whole store, made only when the store changed since it was read
    // (added or removed was called) or there is no data file yet: an unchanged store never
    // rewrites the file. Empty when the
    // window may close, else the reason it must stay open (the store is still whole in memory). A
    // data file that could not be read is left as it is; messages entered in this run then go to a
    // file of their own beside it, and notice tells where.
    std::string save_at_close(const t_mess_list& list, t_date_time now, std::string& notice);

    // Writes every change made so far and waits for it; empty, or why it failed.
    std::string save_now();

signals:
    // The store it keeps in step has changed: the read's messages were taken, or records were
    // added or removed (for those who follow the messages, such as the reminders).
    void changed();

private:
    void written(const std::string& error);

    t_mess_file file_;
    std::string data_file_name_;
    t_message_loader loader_;
    std::unique_ptr<t_mess_saver> saver_;
    std::function<void(const std::string&)> report_;
    bool failure_reported_ = false;
    bool changed_since_load_ = false;
};
