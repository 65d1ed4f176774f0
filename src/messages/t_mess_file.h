// The data file that keeps the messages between runs, with its backup and the archive of
// expired messages. A start-up load copies the data file to the backup, moves expired messages
// to the archive and keeps every line it cannot read; a save writes the store, followed by
// those lines, in place of the old file in one atomic step, unless another program has changed
// the file since: then the new contents are the base the unsaved changes are made on.
//
// Line format: the five key numbers right-aligned in widths 6, 4, 4, 4, 4, one space, the text,
// CR LF. Files are UTF-8; in a line that is not valid UTF-8 the bytes that are not are read as
// Windows-1252 (see to_utf8), and a byte order mark at the start of the file is passed over. Lines
// ended by LF or CR alone are read too; lines of white space only hold no message and are dropped.
#pragma once

#include "messages/parsed_lines.h"
#include "messages/t_mess_change.h"
#include "messages/t_mess_list.h"
#include "messages/t_mess_load_result.h"
#include "platform/file_access.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/t_date_time.h"
#include "platform/t_file_system.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What a start-up's expiry is about to do when that looks like a mistake: more than half of
// the messages would go, or the clock reads more than a day earlier than the data file's last
// save. Asked before anything is written; in the second case also when nothing expires (an
// earlier run's clock may have been far ahead), and the answer then changes nothing.
struct t_expiry_check
{
    std::size_t expiring = 0; // messages whose time is up
    std::size_t messages = 0; // all messages of the file
    bool clock_behind = false;
    t_date_time now{};        // what the clock reads
    t_date_time last_saved{}; // when the data file was last written
    std::string archive_file_name;
};
// True: let them expire (into the archive); false: keep every message in this run.
using t_expiry_confirm = std::function<bool(const t_expiry_check&)>;

// What another program had changed in the data file when a save found it so.
struct t_outside_change
{
    bool found = false;
    std::size_t came_in = 0; // messages of the new file that the store did not hold
    std::size_t went = 0;    // messages of the store's file that the new one lacks
};

// When a start-up load's backup is put in place: before load returns, or on a thread of its
// own once the data file has been read (see t_mess_file::load).
enum class t_backup_timing
{
    before_return,
    in_background,
};

// How the writing of a backup went: empty, or what went wrong; and the hash of the data file's
// bytes (as t_atomic_file_writer::hash_of gives it), which was computed beside it.
struct t_backup_outcome
{
    std::string problem;
    std::uint64_t hash = 0;
};

class t_mess_file
{
public:
    // The backup and the data file are replaced through file_system, which must outlive this.
    t_mess_file(std::string data_file_name, std::string backup_file_name,
                t_file_system& file_system = real_file_system());

    // Reads the data file (through a symbolic link, too). A missing data file gives an empty
    // store and leaves the backup as it is. Otherwise the backup is rewritten from the data file
    // (every line that holds a message with its numbers in the widths of the format, every other
    // line as it is; it replaces the old backup only once the whole data file has been read), and a
    // message is kept when its block begins after now - expiry_days x 24 hours. Never raises for
    // anything the file holds; result.bad_lines are the lines that hold no message, which save
    // writes back. When the data file exists but cannot be read (including anything but a regular
    // file, such as a named pipe, which is never waited on, and a link to a missing file), the
    // store stays empty, the backup is not touched, error says so and save will not replace the
    // file. When the backup cannot be written, error says so and the expired lines are kept in the
    // data file as well, since no other copy of them would remain.
    // Expired messages are added to the archive beside the data file ("horavex.expired", the
    // data file's line format) before they can leave the data file; when that fails they stay
    // in the data file, and error says so. When the expiry looks like a mistake (see
    // t_expiry_check), confirm is asked first, before anything is written; false keeps every
    // message. Without confirm the expiry goes ahead.
    // With t_backup_timing::in_background, a load at which nothing expires returns before the
    // backup is on the disk: the backup is finished on a thread of its own, and its error is
    // not in the result but given by backup_problem. Every save, the next load and the
    // destructor wait for it first, so the data file is never replaced before its backup is
    // whole or has failed. A load that lets messages expire always waits for the backup, since
    // the expired lines may leave the data file only once the backup and the archive hold them.
    t_mess_load_result load(std::int32_t expiry_days, t_date_time now,
                            const t_expiry_confirm& confirm = {},
                            t_backup_timing backup_timing = t_backup_timing::before_return);

    // Waits for a backup that load left running (at once when there is none) and tells how it
    // went: empty, or the text for the user that load would have put in its result's error.
    // The same text on every call until the next load.
    std::string backup_problem();

    // Reads the data file as load does, for a reader that must change nothing (the export of
    // the command line): the same messages, bad lines and unreadable-file error, but no file
    // is written or replaced, the backup included, and nothing is noted for a later save.
    t_mess_load_result read(std::int32_t expiry_days, t_date_time now) const;

    // Writes the records of list in list order, then the kept lines, in place of the data file,
    // in one step and flushed to the disk (see t_atomic_file_writer); an empty store with no kept
    // lines writes an empty file. CR and LF inside a text are written as spaces. Raises
    // std::runtime_error with a text for the user, naming the path, when it cannot; the old
    // data file then stays whole.
    // Refuses (raising) to replace a data file that is a folder or any other non-regular file,
    // a symbolic link to a missing file, and a data file that load could not read while it still
    // cannot be read. Should such a file have become readable by then (the user mended it), its
    // lines are written first, as they are, so that its messages are kept and the store's follow
    // them.
    // A data file that is read-only for this user is refused like one in a read-only folder; a
    // missing folder of the data file is made again (private to its owner) first.
    // hooks, when given, run around the rename that puts the new file in place (see
    // t_atomic_file_writer::commit), for the journal that must change in the same step.
    void save(const t_mess_list& list, const t_atomic_file_writer::t_commit_hooks* hooks = nullptr);

    // save, unless the data file has changed since this object last read or wrote it (another
    // program edited or replaced it): then its new contents become the store, unsaved (this
    // run's changes that the file has not had yet, in order) is applied to them, list is
    // replaced by the result, and that is saved. A data file that has gone is no change: the
    // store is written where it was. The answer says what came in; raises as save does.
    t_outside_change
    save_keeping_outside_changes(t_mess_list& list, const std::vector<t_mess_change>& unsaved,
                                 const t_atomic_file_writer::t_commit_hooks* hooks = nullptr);

    const std::string& data_file_name() const { return data_file_name_; }
    // Whether the data file looks changed since this object last read or wrote it, by its
    // stamp alone (no read): a hint that a save would find another program's change.
    bool stamp_changed() const
    {
        if (!known_)
            return false;
        const t_file_stamp now = file_stamp_of(data_file_name_);
        return now.present && !(now == known_stamp_);
    }
    // The data file is still there and the one last read or written here, by its stamp.
    bool unchanged_since_known() const;
    // The archive of expired messages beside the data file.
    std::string archive_file_name() const;

    // The last load found a data file it could not read (or failed inside): the file must not
    // be replaced in this run.
    bool data_file_unread() const { return data_file_unread_; }
    // Marks the data file unread after a load that ended by an exception.
    void mark_unread() { data_file_unread_ = true; }

    // Writes the records of list, in the data file's format, to a new file beside the data file
    // named "<data file>.recovered-YYYYMMDD-HHMMSS" after now, and gives back its name; for a
    // run whose data file could not be read. Raises std::runtime_error when it cannot.
    std::string save_recovery(const t_mess_list& list, t_date_time now) const;

    // The lines that save writes after the store's records, without line ends.
    const std::vector<std::string>& kept_lines() const { return kept_lines_; }

    t_mess_file(const t_mess_file&) = delete;
    t_mess_file& operator=(const t_mess_file&) = delete;
    // Waits for a backup still being written.
    ~t_mess_file();

private:
    // A backup that a load left running, with what its wait has found.
    struct t_pending_backup
    {
        std::mutex mutex;
        std::future<t_backup_outcome> running;
        std::string problem; // the text for the user, once running has ended
    };
    // Waits for a running backup; takes in the data file's hash it computed.
    void finish_backup();
    std::string backup_problem_text(const std::string& problem) const;

    // Adds the expired lines to the archive; empty, or what went wrong.
    std::string write_archive(const std::vector<t_parsed_lines>& parsed) const;
    // Whether the data file is no longer the one last read or written; contents then holds it.
    bool changed_since_known(t_file_contents& contents);

    std::string data_file_name_;
    std::string backup_file_name_;
    t_file_system* file_system_;
    // Lines of a data file that load could not read but save found readable; written first.
    std::vector<std::string> leading_lines_;
    std::vector<std::string> kept_lines_;
    bool data_file_unread_ = false;
    // The data file as last read or written here: its stamp and a hash of its bytes.
    bool known_ = false;
    t_file_stamp known_stamp_;
    std::uint64_t known_hash_ = 0;
    std::unique_ptr<t_pending_backup> backup_ = std::make_unique<t_pending_backup>();
};
