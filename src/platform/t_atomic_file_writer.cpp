// Atomic file replacement: resolve links, create a uniquely named temporary with O_EXCL and
// O_NOFOLLOW, write, fsync, close, rename over the file, fsync the folder.
#include "platform/t_atomic_file_writer.h"

#include "platform/file_access.h"
#include "platform/translatable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view temporary_suffix = ".tmp";
constexpr std::size_t random_length = 6;
constexpr std::string_view name_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int max_name_attempts = 100;
// How many bytes a write lets gather before it asks the disk to start on them.
constexpr std::uint64_t disk_start_bytes = std::uint64_t(8) << 20;
// The most bytes write hands to the file in one step.
constexpr std::size_t write_piece_bytes = std::size_t(1) << 20;

std::string error_text(int error)
{
    return std::strerror(error);
}

std::string random_letters()
{
    std::random_device source;
    std::string letters(random_length, ' ');
    for (char& c : letters)
        c = name_characters[source() % name_characters.size()];
    return letters;
}

bool is_name_character(char c)
{
    return name_characters.find(c) != std::string_view::npos;
}
} // namespace

bool t_atomic_file_writer::is_temporary_name(std::string_view entry_name,
                                             std::string_view file_name)
{
    const std::size_t prefix_length = 1 + file_name.size() + 1;
    if (entry_name.size() != prefix_length + random_length + temporary_suffix.size() ||
        entry_name[0] != '.' || entry_name.substr(1, file_name.size()) != file_name ||
        entry_name[prefix_length - 1] != '.' || !entry_name.ends_with(temporary_suffix))
        return false;
    for (const char c : entry_name.substr(prefix_length, random_length))
        if (!is_name_character(c))
            return false;
    return true;
}

t_atomic_file_writer::t_atomic_file_writer(std::string path, t_file_system& file_system)
    : path_(std::move(path)), file_system_(file_system), hash_state_(XXH3_createState())
{
}

t_atomic_file_writer::~t_atomic_file_writer()
{
    abandon();
    XXH3_freeState(hash_state_);
}

std::string t_atomic_file_writer::open()
{
    abandon();
    error_.clear();
    target_ = follow_own_links(path_, error_);
    if (!error_.empty())
        return error_;

    struct stat old;
    const bool replaces = ::lstat(target_.c_str(), &old) == 0;
    if (!replaces && errno != ENOENT)
        return error_ = error_text(errno);
    if (replaces && S_ISDIR(old.st_mode))
        return error_ = translated("file_access", "it is a folder");
    if (replaces && !S_ISREG(old.st_mode))
        return error_ = translated("file_access", "it is not a regular file");

    const fs::path target(target_);
    const std::string prefix = "." + target.filename().string() + ".";
    for (int attempt = 0; attempt < max_name_attempts; ++attempt)
    {
        const std::string name =
            (target.parent_path() / (prefix + random_letters() + std::string(temporary_suffix)))
                .string();
        fd_ = file_system_.open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                new_file_mode);
        if (fd_ >= 0)
        {
            temporary_ = name;
            break;
        }
        if (errno != EEXIST)
            return error_ = error_text(errno);
    }
    if (fd_ < 0)
        return error_ = error_text(EEXIST);
    // Our own file keeps the permissions its owner gave it; one that someone else made never
    // lends its more open ones to ours.
    if (replaces && old.st_uid == ::geteuid() && file_system_.fchmod(fd_, old.st_mode & 07777) != 0)
    {
        error_ = error_text(errno);
        abandon();
    }
    if (hash_state_ == nullptr || XXH3_64bits_reset(hash_state_) != XXH_OK)
        hash_state_ = nullptr;
    followed_ = handed_to_disk_ = 0;
    return error_;
}

void t_atomic_file_writer::write(std::string_view bytes)
{
    // A piece at a time, so that the hash reads what was just written while it is still in
    // the cache, and the disk is asked to start during a large write.
    while (!bytes.empty())
    {
        const std::string_view piece = bytes.substr(0, write_piece_bytes);
        put_bytes(piece);
        follow_bytes(piece);
        bytes.remove_prefix(piece.size());
    }
}

void t_atomic_file_writer::put_bytes(std::string_view bytes)
{
    while (fd_ >= 0 && error_.empty() && !bytes.empty())
    {
        const ssize_t written = file_system_.write(fd_, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno != EINTR)
                error_ = error_text(errno);
            continue;
        }
        bytes.remove_prefix(std::size_t(written));
    }
}

// Reads nothing that put_bytes changes: after a failed write the hash and the disk's start
// are of no use, and commit reports the failure.
void t_atomic_file_writer::follow_bytes(std::string_view bytes)
{
    if (fd_ < 0)
        return;
    if (hash_state_ != nullptr)
        XXH3_64bits_update(hash_state_, bytes.data(), bytes.size());
    followed_ += bytes.size();
    if (followed_ - handed_to_disk_ >= disk_start_bytes)
    {
        // Only a request, which commit's flush does not depend on: its failure changes nothing.
        ::sync_file_range(fd_, off64_t(handed_to_disk_), off64_t(followed_ - handed_to_disk_),
                          SYNC_FILE_RANGE_WRITE);
        handed_to_disk_ = followed_;
    }
}

std::uint64_t t_atomic_file_writer::written_hash() const
{
    return hash_state_ != nullptr ? XXH3_64bits_digest(hash_state_) : 0;
}

std::uint64_t t_atomic_file_writer::hash_of(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::string t_atomic_file_writer::commit(t_replace replace)
{
    return commit(replace, nullptr);
}

std::string t_atomic_file_writer::commit(const t_commit_hooks& hooks)
{
    return commit(t_replace::always, &hooks);
}

std::string t_atomic_file_writer::commit(t_replace replace, const t_commit_hooks* hooks)
{
    if (fd_ < 0 && error_.empty())
        error_ = "the file was not opened";
    if (error_.empty() && file_system_.fsync(fd_) != 0)
        error_ = error_text(errno);
    if (error_.empty())
        stamp_ = file_stamp_of_descriptor(fd_); // a rename leaves these as they are
    if (fd_ >= 0)
    {
        const int fd = fd_;
        fd_ = -1;
        if (file_system_.close(fd) != 0 && error_.empty())
            error_ = error_text(errno);
    }
    bool hooked = false;
    if (error_.empty() && hooks && hooks->before_rename)
    {
        error_ = hooks->before_rename(temporary_);
        hooked = error_.empty();
    }
    if (error_.empty() && replace == t_replace::always &&
        file_system_.rename(temporary_, target_) != 0)
        error_ = error_text(errno);
    if (error_.empty() && replace == t_replace::never)
        put_in_place_unless_present();
    if (!error_.empty())
    {
        abandon();
        if (hooked && hooks->after_rename)
            hooks->after_rename(false);
        return error_;
    }
    temporary_.clear(); // it is the file now
    sync_folder();
    if (hooked && hooks->after_rename)
        hooks->after_rename(true);
    return {};
}

// A second name that fails when the file is there already, then the temporary's name goes; on
// a file system without such names, a rename once no file is found there.
void t_atomic_file_writer::put_in_place_unless_present()
{
    if (file_system_.link(temporary_, target_) == 0)
    {
        file_system_.unlink(temporary_);
        return;
    }
    const int error = errno;
    struct stat st;
    if (error == EEXIST || ::lstat(target_.c_str(), &st) == 0)
        error_ = error_text(EEXIST);
    else if (file_system_.rename(temporary_, target_) != 0)
        error_ = error_text(errno);
}

void t_atomic_file_writer::sync_folder() const
{
    // Best effort: the new file is in place already, and some file systems cannot flush a
    // folder at all.
    std::string folder = fs::path(target_).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = file_system_.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0)
    {
        file_system_.fsync(fd);
        file_system_.close(fd);
    }
}

void t_atomic_file_writer::abandon()
{
    if (fd_ >= 0)
    {
        file_system_.close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty())
    {
        file_system_.unlink(temporary_);
        temporary_.clear();
    }
}

std::string replace_file(const std::string& path, std::string_view content,
                         t_file_system& file_system)
{
    t_atomic_file_writer writer(path, file_system);
    if (std::string problem = writer.open(); !problem.empty())
        return problem;
    writer.write(content);
    return writer.commit();
}
