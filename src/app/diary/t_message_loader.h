// The start-up read of the data file on a thread of its own, so that a large file does not
// hold back the window's first paint. The result waits here until the window takes it.
#pragma once

#include "messages/t_mess_file.h"
#include "messages/t_mess_load_result.h"
#include "platform/t_date_time.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QObject;
class t_mess_journal;

class t_message_loader
{
public:
    t_message_loader() = default;
    t_message_loader(const t_message_loader&) = delete;
    t_message_loader& operator=(const t_message_loader&) = delete;
    // Waits for a read still running, and for the backup it began.
    ~t_message_loader();

    // Starts file.load(expiry_days, now, confirm) on a thread of its own (confirm is called on
    // it), then replays journal over the store when the data file was read; once it has
    // finished, loaded runs on the thread of context (never if context is gone by then). file
    // and journal must outlive the read. A read that raises gives a result with an empty store
    // and the reason in error.
    // The backup of the data file may still be being written when loaded runs: the thread then
    // waits for it, and when it has failed, backup_failed runs on the thread of context with
    // the text for the user (the text the result's error would have held).
    void start(t_mess_file& file, t_mess_journal& journal, std::int32_t expiry_days,
               t_date_time now, QObject* context, std::function<void()> loaded,
               t_expiry_confirm confirm = {},
               std::function<void(const std::string& text)> backup_failed = {});

    // Waits for the read to end (not for its backup) and hands its result over: once, and
    // empty when no read was started or its result was taken before.
    std::optional<t_mess_load_result> take();

    // What the user is told about a read of data_file_name: why it failed or the backup was
    // not written, and how many lines held no message; empty when all went well.
    static std::vector<std::string> problems(const t_mess_load_result& loaded,
                                             const std::string& data_file_name);
    // The hint line's text when the read let messages expire: how many, and where they went;
    // empty when none did.
    static std::string expiry_notice(const t_mess_load_result& loaded);

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable read_;
    bool reading_ = false;
    std::optional<t_mess_load_result> result_; // written by the thread while reading_
};
