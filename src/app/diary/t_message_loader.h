// The start-up read of the data file on a thread of its own, so that a large file does not
// hold back the window's first paint. The result waits here until the window takes it.
#pragma once

#include "messages/t_mess_file.h"
#include "messages/t_mess_load_result.h"
#include "platform/t_date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QObject;

class t_message_loader
{
public:
    t_message_loader() = default;
    t_message_loader(const t_message_loader&) = delete;
    t_message_loader& operator=(const t_message_loader&) = delete;
    // Waits for a read still running.
    ~t_message_loader();

    // Starts file.load(expiry_days, now, confirm) on a thread of its own (confirm is called on
    // it); once it has finished, loaded runs on the thread of context (never if context is gone
    // by then). file must outlive the read. A read that raises gives a result with an empty
    // store and the reason in error.
    void start(t_mess_file& file, std::int32_t expiry_days, t_date_time now, QObject* context,
               std::function<void()> loaded, t_expiry_confirm confirm = {});

    // Waits for the read to end and hands its result over: once, and empty when no read was
    // started or its result was taken before.
    std::optional<t_mess_load_result> take();
    // A copy of the store as read, made on the reading thread for the saving thread to start
    // from; empty when the read failed. Taken once, after take.
    std::optional<t_mess_list> take_copy();

    // What the user is told about a read of data_file_name: why it failed or the backup was
    // not written, and how many lines held no message; empty when all went well.
    static std::vector<std::string> problems(const t_mess_load_result& loaded,
                                             const std::string& data_file_name);
    // The hint line's text when the read let messages expire: how many, and where they went;
    // empty when none did.
    static std::string expiry_notice(const t_mess_load_result& loaded);

private:
    std::thread thread_;
    std::optional<t_mess_load_result> result_; // written by the thread, read after the join
    std::optional<t_mess_list> copy_;          // likewise
};
