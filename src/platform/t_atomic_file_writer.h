// Writes a file in place of an old one in a single step, so that the file is always either
// the whole old one or the whole new one, whatever ends the program and whenever. The bytes go
// to a temporary file of a unique name beside the file (".<name>.XXXXXX.tmp", see
// is_temporary_name), created afresh and never through a link; it is flushed to the disk,
// renamed over the old file, and the folder is flushed after the rename. A new file is private
// (read and write for its owner alone); one that replaces an old file of ours takes the old
// one's permissions, one that replaces a file of another owner is private all the same. When
// the path is a symbolic link of ours (or root's) into a folder of ours (or root's), the link
// stays and the file it leads to is replaced (the temporary then sits beside that file); any
// other link is refused (see follow_own_links). Errors come back as texts; whenever a step
// fails the old file stays as it was and the temporary is removed.
#pragma once

#include "platform/file_access.h"
#include "platform/t_file_system.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <xxhash.h>

class t_atomic_file_writer
{
public:
    // The steps go through file_system, which must outlive the writer.
    explicit t_atomic_file_writer(std::string path,
                                  t_file_system& file_system = real_file_system());
    t_atomic_file_writer(const t_atomic_file_writer&) = delete;
    t_atomic_file_writer& operator=(const t_atomic_file_writer&) = delete;
    // Removes the temporary unless it was committed.
    ~t_atomic_file_writer();

    // Creates the temporary; empty, or why it cannot be created. Refuses a path that is (or
    // leads to) anything but a regular file, such as a folder, a named pipe or a device.
    std::string open();
    // Appends bytes; after a failure further writes do nothing and commit reports it. Every few
    // megabytes the disk is asked to start on what has come so far, so that a large file is
    // mostly there by the time commit waits for it.
    void write(std::string_view bytes);
    // The two halves of write, for a caller that writes from one thread and has a second one
    // follow it: put_bytes puts bytes in the file; follow_bytes, given the same bytes in the
    // same order once put_bytes has taken them, takes them into written_hash and asks the disk
    // to start on them. The two may run at once, each on a thread of its own; nothing else of
    // the writer may run meanwhile.
    void put_bytes(std::string_view bytes);
    void follow_bytes(std::string_view bytes);
    // Flushes the temporary and renames it over the file; empty, or what went wrong (the old
    // file is then untouched). With t_replace::never the file is put in place only when there
    // is none yet, and an existing one is an error.
    enum class t_replace
    {
        always,
        never,
    };
    std::string commit(t_replace replace = t_replace::always);

    // Steps of another file that must happen around the rename of a commit (t_replace::always):
    // before_rename gets the flushed temporary's path and may stop the commit with a problem
    // text (the old file then stays); after_rename runs only if before_rename let the commit go
    // on, once the rename and the folder's flush are done (replaced) or the rename has failed.
    struct t_commit_hooks
    {
        std::function<std::string(const std::string& temporary)> before_rename;
        std::function<void(bool replaced)> after_rename;
    };
    std::string commit(const t_commit_hooks& hooks);

    // The file that commit replaces (the path with its links followed), once open succeeded.
    const std::string& target() const { return target_; }
    // The temporary's path while there is one.
    const std::string& temporary() const { return temporary_; }
    // A hash of the bytes written since open (see hash_of; with the halves of write, of those
    // followed, which after a successful commit are the same), and, once commit succeeded, the
    // stamp of the file it put in place: together they tell later whether the file is still
    // the one written.
    std::uint64_t written_hash() const;
    const t_file_stamp& written_stamp() const { return stamp_; }
    // The hash written_hash gives for these bytes.
    static std::uint64_t hash_of(std::string_view bytes);

    // Mode of a file that did not exist before.
    static constexpr unsigned new_file_mode = 0600;
    // Whether entry_name is the name of a temporary that a writer of file_name makes:
    // "." file_name "." six letters or digits ".tmp".
    static bool is_temporary_name(std::string_view entry_name, std::string_view file_name);

private:
    std::string commit(t_replace replace, const t_commit_hooks* hooks);
    void abandon();
    void put_in_place_unless_present();
    void sync_folder() const;

    std::string path_;
    t_file_system& file_system_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::string error_;
    XXH3_state_t* hash_state_;
    t_file_stamp stamp_;
    // Bytes followed since open, and up to where the disk has been asked to take them.
    std::uint64_t followed_ = 0;
    std::uint64_t handed_to_disk_ = 0;
};

// Writes content in place of the file at path in one step (see t_atomic_file_writer); empty,
// or what went wrong.
std::string replace_file(const std::string& path, std::string_view content,
                         t_file_system& file_system = real_file_system());
