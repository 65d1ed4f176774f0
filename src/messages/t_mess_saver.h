// Keeps the data file up to date while the program runs. Every entry and removal is appended to
// the journal beside the data file (t_mess_journal) and flushed to the disk by a thread of its
// own, a short delay after the first change it has not yet written, so that changes that come
// quickly share one flush and the window's thread never waits for the disk. A second thread
// has the data file written whole once the journal has grown past a size or an age, while the
// journal goes on taking changes; it keeps no copy of the store: the rewrite reads the data file
// and the journal back from the disk.
//
//   window thread            journal thread                      rewrite thread
//   added / removed ──► queue ──► (delay) ──► journal lines       (journal past its limits)
//                                   └──► report(result)           rewrite(position, hooks)
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_journal.h"
#include "messages/t_mess_key.h"
#include "platform/t_atomic_file_writer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

// When the data file is written whole in the background: once the journal holds this many bytes
// of changes, or its oldest change is this old.
struct t_rewrite_limits
{
    std::uint64_t journal_bytes = std::uint64_t(4) << 20;
    std::chrono::milliseconds age = std::chrono::minutes(10);
};

class t_mess_saver
{
public:
    // How long after a change the program writes it, so that quick changes share a write.
    static constexpr std::chrono::milliseconds program_delay{500};

    // Writes the store as it stood at the journal's position covered in place of the data file
    // (read back: the data file with the journal's changes up to there), running hooks around
    // the rename (t_mess_file::save); raises std::exception with a text for the user when it
    // cannot. changes_through: how many of the changes passed in so far that store holds
    // (counted from 1).
    using t_rewrite = std::function<void(std::uint64_t covered, std::uint64_t changes_through,
                                         const t_atomic_file_writer::t_commit_hooks& hooks)>;
    // Told on a saving thread after each journal write and each rewrite: empty when it
    // succeeded, else the reason.
    using t_report = std::function<void(const std::string& error)>;

    // Starts from the store as it stands now (as loaded, with the journal replayed). journal must
    // outlive the saver.
    // outside_changed, when given, is asked on the rewrite thread after each journal write
    // whether another program changed the data file; a yes brings a rewrite at once, so that
    // the change is taken over while it is fresh.
    t_mess_saver(std::chrono::milliseconds delay, t_mess_journal& journal, t_rewrite rewrite,
                 t_report report, t_rewrite_limits limits = {},
                 std::function<bool()> outside_changed = {});
    // Stops both threads after the work in progress, if any (a rewrite runs to its end);
    // changes not yet written are dropped (the close writes the store itself).
    ~t_mess_saver();
    t_mess_saver(const t_mess_saver&) = delete;
    t_mess_saver& operator=(const t_mess_saver&) = delete;

    // The store took this record / removed every record of this key; called on the window's
    // thread right after the store changed, in the same order.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // Waits until every change passed in so far is in the journal on the disk (or its write has
    // failed) and gives back the last journal write's error, empty when it succeeded. Changes
    // whose write failed are written again with the next ones.
    std::string wait_until_written();
    // Waits until every change passed in so far is in a data file written whole, and gives back
    // that rewrite's error, empty when it succeeded.
    std::string rewrite_now();

private:
    using t_change = std::variant<t_list_itm, t_mess_key>;

    void queue(t_change change);
    void run_journal();
    void run_rewrite();
    // With mutex_ held: the journal has passed a limit.
    bool rewrite_due() const;

    std::chrono::milliseconds delay_;
    t_mess_journal& journal_;
    t_rewrite rewrite_;
    t_report report_;
    t_rewrite_limits limits_;
    std::function<bool()> outside_changed_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable written_;
    std::condition_variable rewrite_wanted_;
    std::vector<t_change> pending_;
    std::uint64_t changes_queued_ = 0;
    std::uint64_t changes_written_ = 0;
    std::string last_error_;
    bool flush_requested_ = false;
    std::string unwritten_; // journal lines of changes whose write failed, to go first
    // The journal's position at the end of its last append (and how many changes it holds
    // then), and that of the last rewrite.
    std::uint64_t covered_ = 0;
    std::uint64_t covered_changes_ = 0;
    std::uint64_t looked_outside_at_ = 0; // the position at which outside_changed_ was asked
    std::uint64_t rewritten_ = 0;
    std::chrono::steady_clock::time_point retry_after_{};
    std::uint64_t rewrites_asked_ = 0;
    std::uint64_t rewrites_done_ = 0;
    std::string last_rewrite_error_;
    bool stopping_ = false;
    std::thread journal_thread_;
    std::thread rewrite_thread_;
};
