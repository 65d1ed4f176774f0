// Keeps the data file up to date while the program runs: every entry and removal is repeated
// on a copy of the store owned by a thread of its own, which writes that copy to the disk a
// short delay after the first change it has not yet written, so that changes that come quickly
// share one write and the window's thread never waits for the disk.
//
//   window thread                     saving thread
//   added / removed ──► change queue ──► (delay) ──► copy of the store ──► save(copy)
//                                                                    └──► report(result)
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

class t_mess_saver
{
public:
    // How long after a change the program writes it, so that quick changes share a write.
    static constexpr std::chrono::milliseconds program_delay{500};

    // Writes the copy of the store in place of the data file; raises std::exception with a
    // text for the user when it cannot. changes_through: how many changes passed in so far the
    // copy holds (counted from 1). The copy may be replaced by what was written instead (the
    // data file's new contents with the changes applied, after another program changed it).
    using t_save = std::function<void(t_mess_list& copy, std::uint64_t changes_through)>;
    // Told on the saving thread after each write: empty when it succeeded, else the reason.
    using t_report = std::function<void(const std::string& error)>;

    // copy: the store as it stands now (as loaded); it is moved to the saving thread.
    t_mess_saver(t_mess_list copy, std::chrono::milliseconds delay, t_save save, t_report report);
    // Stops the saving thread after the write in progress, if any; changes not yet written
    // are dropped (the close writes the store itself).
    ~t_mess_saver();
    t_mess_saver(const t_mess_saver&) = delete;
    t_mess_saver& operator=(const t_mess_saver&) = delete;

    // The store took this record / removed every record of this key; called on the window's
    // thread right after the store changed, in the same order.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // Waits until every change passed in so far has been written (or its write has failed)
    // and gives back the last write's error, empty when it succeeded.
    std::string wait_until_written();

private:
    using t_change = std::variant<t_list_itm, t_mess_key>;

    void queue(t_change change);
    void run();

    std::chrono::milliseconds delay_;
    t_save save_;
    t_report report_;
    t_mess_list copy_; // the saving thread's own, after the constructor

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable written_;
    std::vector<t_change> pending_;
    std::uint64_t changes_queued_ = 0;
    std::uint64_t changes_written_ = 0;
    std::string last_error_;
    bool flush_requested_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
