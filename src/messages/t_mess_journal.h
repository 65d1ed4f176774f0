// The journal beside the data file ("<data file>.journal"): every change of the store since the
// data file was last written whole, one line each in the data file's own line format, appended
// and flushed to the disk, so that an entry is safe in a time that does not grow with the store.
// An added record is its data file line (the key fields, a space, the text); a removal of every
// record of a key is the key fields alone, with no space and no text after them.
//
// The first line names the data file the changes apply to (its device, inode, size and time of
// change), so that a start-up after the data file was rewritten whole does not apply them twice.
// A rewrite of the data file changes the journal in the same step:
//
//   1  the new data file is written beside the old one and flushed (t_mess_file::save)
//   2  "<journal>.new" is written: a first line naming the new data file, then the changes made
//      since the store was copied for the rewrite; flushed, and the folder flushed
//   3  the new data file is renamed over the old one; the folder is flushed
//   4  "<journal>.new" is renamed over the journal; the folder is flushed
//
// A start-up replays the one of the two journals that names the data file as it finds it (after
// 3, the new one), and a journal that names another data file (replaced by someone else) all
// the same, since its changes are all there is of them. Appends wait while 2 to 4 run.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_change.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/t_date_time.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which file a path names, as far as the journal needs to know: equal only for the same file
// unchanged since.
struct t_file_identity
{
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changed_ns = 0;

    friend bool operator==(const t_file_identity&, const t_file_identity&) = default;
};
t_file_identity identity_of_file(const std::string& path);

class t_mess_journal
{
public:
    explicit t_mess_journal(std::string data_file_name);
    ~t_mess_journal();
    t_mess_journal(const t_mess_journal&) = delete;
    t_mess_journal& operator=(const t_mess_journal&) = delete;

    const std::string& path() const { return path_; }
    std::string next_path() const { return path_ + ".new"; }

    // The journal lines of a change.
    static void append_added(std::string& out, const t_list_itm& item);
    static void append_removed(std::string& out, const t_mess_key& key);

    // At start-up, right after the data file was read into list: applies the journal's changes
    // to list in order (an added record only when its block begins after cutoff, as the data
    // file's own lines) and makes it the journal that later changes extend. A torn last line (no
    // line end: the run ended while writing it) is ignored and cut off; so is any line that is
    // not a change. Gives back how many changes were applied.
    std::size_t replay(t_mess_list& list, t_date_time cutoff);

    // The same changes applied to list for a reader that must change nothing (the export of the
    // command line): no file is cut, renamed or removed, and nothing is noted for appends.
    std::size_t read_into(t_mess_list& list, t_date_time cutoff) const;
    // The same changes handed to apply in order, for a reader that keeps the messages in a form
    // of its own (the export's read, which builds no store).
    std::size_t read_changes(const std::function<void(const t_mess_change&)>& apply,
                             t_date_time cutoff) const;

    // Appends lines (whole journal lines) and flushes them to the disk; empty, or a text for the
    // user that says why not (the journal is then as it was before).
    std::string append(std::string_view lines);
    // Bytes of changes in the journal, and since when it holds any.
    std::uint64_t changes_size() const;
    std::optional<std::chrono::steady_clock::time_point> oldest_change() const;
    // Bytes of changes ever appended or replayed, across rewrites: the position of the journal's
    // end among all changes of the run.
    std::uint64_t appended_total() const;

    // The steps 2 to 4 above for a rewrite of the data file that holds every change up to the
    // position covered (an appended_total() of earlier); the later ones go on in the new journal.
    t_atomic_file_writer::t_commit_hooks rewrite_hooks(std::uint64_t covered);
    // For a rewrite that reads the store back from the disk: the journal's changes up to the
    // position covered, in order (the journal stays as it is). Empty, or a text for the user:
    // the journal cannot be read.
    std::string changes_up_to(std::uint64_t covered, std::vector<t_mess_change>& changes) const;
    // After the close's rewrite, which holds every change: the journal goes.
    void remove();

private:
    std::string append_lines(std::string_view lines);
    std::string first_line(const t_file_identity& data_file) const;
    // The changes of the journal file between the positions from and to (with mutex_ held);
    // empty, or why they cannot be read.
    std::string read_changes(std::uint64_t from, std::uint64_t to, std::string& changes) const;
    std::string write_next(const t_file_identity& data_file, std::string_view changes) const;
    void close_file();

    std::string data_file_name_;
    std::string path_;
    std::string folder_;
    mutable std::mutex mutex_;
    int fd_ = -1;                   // the journal open for appending, once a change came
    t_file_identity base_;          // the data file the journal's changes apply to
    std::uint64_t header_size_ = 0; // bytes of the first line in the journal file
    std::uint64_t file_start_ = 0;  // the position of the journal file's first change
    std::uint64_t total_ = 0;       // the position of its end
    std::optional<std::chrono::steady_clock::time_point> oldest_;
    // Between the hooks of a rewrite.
    t_file_identity rewritten_;
    std::uint64_t covered_ = 0;
    bool journal_existed_ = false;
};
