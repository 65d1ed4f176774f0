// The journal of the store's changes beside the data file: see the header.
#include "messages/t_mess_journal.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "messages/text_encoding.h"
#include "platform/translatable.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// After this prefix comes either the word none or four numbers, as in "#horavex journal 2049 131
// 560 1700000000000000000" for device, inode, size and time of change in nanoseconds.
constexpr std::string_view header_start = "#horavex journal ";
constexpr std::string_view line_end = "\r\n";

std::string error_text(int error)
{
    return std::strerror(error);
}

// Flushing a file does not put its directory entry on the disk, so a create or rename needs the
// folder flushed as well. This is a best effort: a folder that cannot be opened or flushed raises
// nothing and returns nothing.
void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// All bytes, or the error number of the failed write.
int write_all(int fd, std::string_view bytes)
{
    // A single write may take only part of the bytes, so the rest is offered again. Empty bytes
    // give 0 without a system call, which append_lines relies on when no header is due.
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

// The whole file at path, or nothing when there is none; false when it cannot be read.
bool read_file(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file counts as read with bytes left empty, so callers test bytes.empty() as well
    // as the result.
    if (fd < 0)
        return errno == ENOENT;
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ::close(fd);
            return n == 0;
        }
        bytes.append(buffer, std::size_t(n));
    }
}

bool file_exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as
    // existing here, unlike in identity_of_file.
    return ::lstat(path.c_str(), &st) == 0;
}

// The data file named by a journal's first line (without its line end); empty when the line is
// not one.
std::optional<t_file_identity> parse_first_line(std::string_view line)
{
    if (!line.starts_with(header_start))
        return std::nullopt;
    line.remove_prefix(header_start.size());
    t_file_identity identity;
    // The default identity, with present false and zeros elsewhere, equals what identity_of_file
    // gives for a missing file, so the two compare equal.
    if (line == "none")
        return identity;
    identity.present = true;
    const char* p = line.data();
    const char* const end = p + line.size();
    // The first three numbers must each be followed by exactly one space: from_chars skips no
    // blanks, so a second space makes the next number fail.
    for (std::uint64_t* field : {&identity.device, &identity.inode, &identity.size})
    {
        const auto [next, error] = std::from_chars(p, end, *field);
        if (error != std::errc() || next == end || *next != ' ')
            return std::nullopt;
        p = next + 1;
    }
    const auto [next, error] = std::from_chars(p, end, identity.changed_ns);
    // The last number must reach the end of the line, so trailing characters make the line no
    // header.
    if (error != std::errc() || next != end)
        return std::nullopt;
    return identity;
}

// The first line of bytes if it is a whole journal first line: its identity and length.
std::optional<t_file_identity> first_line_of(std::string_view bytes, std::size_t& length)
{
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes.substr(0, lf);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    // The length includes the line end, so it is also the offset of the first change. For
    // "#horavex journal none" with CR LF the LF is at index 22 and the length is 23.
    length = lf + 1;
    return parse_first_line(line);
}

// Hands the changes of the whole lines of bytes from pos on to apply (the record added, or the
// key removed), an added record only when its block begins after cutoff; moves pos to the end
// of the last whole line. How many were applied.
template <typename t_apply>
std::size_t apply_changes(std::string_view bytes, std::size_t& pos, const t_apply& apply,
                          t_date_time cutoff)
{
    std::size_t applied = 0;
    std::size_t next = pos;
    std::string_view line;
    while (next_line(bytes, next, line))
    {
        if (bytes[next - 1] != '\n' && bytes[next - 1] != '\r')
            break; // torn: the run ended while writing it
        // The position moves on before the line is parsed, so a whole line that holds no change is
        // passed over but still lies within the part of the file that replay keeps.
        pos = next;
        t_mess_key key;
        std::string_view rest;
        if (!parse_written_mess_line(line, key, rest) && !parse_mess_line(line, key, rest))
            continue;
        // Nothing after the key fields means a removal. It is applied whatever its time, since
        // cutoff concerns added records only.
        if (rest.empty())
            apply(t_mess_change(key));
        else if (const auto begins =
                     try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
                 begins && *begins > cutoff)
            apply(t_mess_change(t_list_itm(to_utf8(mess_text(rest)), key.yr, key.mth, key.day,
                                           key.hr, key.qtr_hr)));
        else
            continue;
        ++applied;
    }
    return applied;
}
} // namespace

t_file_identity identity_of_file(const std::string& path)
{
    struct stat st;
    t_file_identity identity;
    // stat follows symbolic links, so the identity is that of the file behind a link. Any failure,
    // not just a missing file, gives an identity that is not present.
    if (::stat(path.c_str(), &st) != 0)
        return identity;
    identity.present = true;
    identity.device = std::uint64_t(st.st_dev);
    identity.inode = std::uint64_t(st.st_ino);
    identity.size = std::uint64_t(st.st_size);
    identity.changed_ns = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return identity;
}

t_mess_journal::t_mess_journal(std::string data_file_name)
    : data_file_name_(std::move(data_file_name)), path_(data_file_name_ + ".journal")
{
    // A bare file name has an empty parent path, which open would refuse, so the current folder
    // stands in for it.
    folder_ = std::filesystem::path(path_).parent_path().string();
    if (folder_.empty())
        folder_ = ".";
    // Noted here so that an append made without a replay before it still has a data file to name
    // in a new journal's first line.
    base_ = identity_of_file(data_file_name_);
}

t_mess_journal::~t_mess_journal()
{
    close_file();
}

void t_mess_journal::close_file()
{
    if (fd_ >= 0)
        ::close(fd_);
    // With -1 the next append opens the journal by its path again. That matters after a rename,
    // when the old descriptor would still write to the replaced file.
    fd_ = -1;
}

void t_mess_journal::append_added(std::string& out, const t_list_itm& item)
{
    append_mess_line(out, t_mess_key::of(item), item.mess);
}

void t_mess_journal::append_removed(std::string& out, const t_mess_key& key)
{
    append_key_fields(out, key);
    out += line_end;
}

std::string t_mess_journal::first_line(const t_file_identity& data_file) const
{
    std::string line(header_start);
    if (!data_file.present)
        line += "none";
    else
        line += std::to_string(data_file.device) + ' ' + std::to_string(data_file.inode) + ' ' +
                std::to_string(data_file.size) + ' ' + std::to_string(data_file.changed_ns);
    line += line_end;
    return line;
}

std::size_t t_mess_journal::replay(t_mess_list& list, t_date_time cutoff)
{
    std::lock_guard lock(mutex_);
    close_file();
    base_ = identity_of_file(data_file_name_);
    // Positions count bytes of changes without the first line, and a replay starts them again at
    // zero.
    header_size_ = file_start_ = total_ = 0;
    oldest_.reset();

    // A rewrite cut short between its steps: the new journal holds the changes when the data
    // file it names is in place, and is of no use otherwise.
    const std::string next = next_path();
    std::string bytes;
    std::size_t length = 0;
    if (file_exists(next))
    {
        const auto named = read_file(next, bytes) ? first_line_of(bytes, length) : std::nullopt;
        if (named && *named == base_ && ::rename(next.c_str(), path_.c_str()) == 0)
            sync_folder(folder_);
        else
            ::unlink(next.c_str());
    }

    if (!read_file(path_, bytes) || bytes.empty())
        return 0;
    // The line is checked for its form only; the identity in it is not compared with base_, so the
    // changes of a journal that names another data file are applied too.
    if (!first_line_of(bytes, length))
    {
        // Cut off while its first line was written: it holds no change.
        ::unlink(path_.c_str());
        return 0;
    }
    std::size_t whole = length; // the end of the last whole line
    const std::size_t applied = apply_changes(
        bytes, whole, [&](const t_mess_change& c) { apply_change(list, c); }, cutoff);
    if (whole < bytes.size())
    {
        // Later changes must not be joined to the torn piece.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
        {
            if (::ftruncate(fd, off_t(whole)) == 0)
                ::fsync(fd);
            ::close(fd);
        }
    }
    header_size_ = length;
    // With a first line of 23 bytes and whole lines up to byte 103, total_ becomes 80. As
    // file_start_ is 0 here, changes_size() then gives 80 as well.
    total_ = whole - length;
    if (total_ > 0)
        oldest_ = std::chrono::steady_clock::now();
    return applied;
}

std::string t_mess_journal::append(std::string_view lines)
{
    std::string problem = append_lines(lines);
    if (problem.empty())
        return problem;
    return with_arguments(
        translated("t_mess_journal", "The latest changes could not be written to %1 (%2)."),
        {"\"" + path_ + "\"", problem});
}

std::string t_mess_journal::append_lines(std::string_view lines)
{
    std::lock_guard lock(mutex_);
    bool created = false;
    if (fd_ < 0)
    {
        // The file is opened or created at the first append, so a run without changes makes no
        // journal. O_APPEND puts writes at the file's end, and a new file is private to its owner.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return error_text(errno);
        struct stat st;
        if (::fstat(fd_, &st) != 0)
        {
            const int error = errno;
            close_file();
            return error_text(error);
        }
        // An empty file that was already there is treated like a new one and gets a first line.
        created = st.st_size == 0;
    }
    // The file's length before this append, kept for undoing a failed one. With a first line of 60
    // bytes, file_start_ 420 and total_ 500 it is 60 + 80 = 140.
    const std::uint64_t old_size = created ? 0 : header_size_ + (total_ - file_start_);
    std::string header;
    if (created)
        header = first_line(base_);
    int error = write_all(fd_, header);
    if (error == 0)
        error = write_all(fd_, lines);
    // The lines count as appended only once they are flushed; total_ moves after this has
    // succeeded.
    if (error == 0 && ::fdatasync(fd_) != 0)
        error = errno;
    if (error != 0)
    {
        // Cutting back to the old length removes a partly written line, which the next append
        // would otherwise be joined to. When the file held nothing before, it is closed and
        // removed, so the next append starts it afresh.
        if (::ftruncate(fd_, off_t(old_size)) != 0 || old_size == 0)
        {
            close_file();
            if (old_size == 0)
                ::unlink(path_.c_str());
        }
        return error_text(error);
    }
    if (created)
    {
        header_size_ = header.size();
        sync_folder(folder_); // the journal's name is on the disk, too
    }
    // Equal positions mean that the journal held no change until now, so its age begins with this
    // append.
    if (total_ == file_start_)
        oldest_ = std::chrono::steady_clock::now();
    total_ += lines.size();
    return {};
}

std::uint64_t t_mess_journal::changes_size() const
{
    std::lock_guard lock(mutex_);
    return total_ - file_start_;
}

std::optional<std::chrono::steady_clock::time_point> t_mess_journal::oldest_change() const
{
    std::lock_guard lock(mutex_);
    return oldest_;
}

std::uint64_t t_mess_journal::appended_total() const
{
    std::lock_guard lock(mutex_);
    return total_;
}

std::string t_mess_journal::read_changes(std::uint64_t from, std::uint64_t to,
                                         std::string& changes) const
{
    changes.clear();
    if (to <= from)
        return {};
    // A descriptor of its own is needed, since fd_ is open for writing only and may not be open at
    // all.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return error_text(errno);
    changes.resize(std::size_t(to - from));
    // Turns a position among all changes into a file offset. With a first line of 60 bytes and
    // file_start_ 420, position 450 is at byte 60 + 30 = 90.
    const off_t start = off_t(header_size_ + (from - file_start_));
    std::size_t done = 0;
    while (done < changes.size())
    {
        const ssize_t n =
            ::pread(fd, changes.data() + done, changes.size() - done, start + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // An end of file before all bytes are read sets no errno, so it is reported as an
            // input/output error.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return error_text(error);
        }
        done += std::size_t(n);
    }
    ::close(fd);
    return {};
}

std::string t_mess_journal::write_next(const t_file_identity& data_file,
                                       std::string_view changes) const
{
    const std::string next = next_path();
    const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return error_text(errno);
    int error = write_all(fd, first_line(data_file));
    if (error == 0)
        error = write_all(fd, changes);
    // The contents must be on the disk before this file can take the journal's place, so a failed
    // flush counts as a failed write and the file is removed.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (error != 0)
    {
        ::unlink(next.c_str());
        return error_text(error);
    }
    sync_folder(folder_);
    return {};
}

t_atomic_file_writer::t_commit_hooks t_mess_journal::rewrite_hooks(std::uint64_t covered)
{
    t_atomic_file_writer::t_commit_hooks hooks;
    // The hooks keep a pointer to this journal, so it must outlive them.
    hooks.before_rename = [this, covered](const std::string& temporary) -> std::string
    {
        mutex_.lock(); // held until after_rename: appends wait for the switch
        // A rename keeps device, inode, size and modification time, so the identity taken from the
        // temporary file is the one the data file will have once it is in place.
        rewritten_ = identity_of_file(temporary);
        // Changes before file_start_ are no longer in the journal file, so an older position is
        // raised to where the file begins.
        covered_ = std::max(covered, file_start_);
        journal_existed_ = fd_ >= 0 || file_exists(path_);
        if (!journal_existed_)
            return {};
        std::string tail;
        // The tail is what the new data file lacks: with covered_ 420 and total_ 500, the last 80
        // bytes go on into the new journal.
        std::string problem = read_changes(covered_, total_, tail);
        if (problem.empty())
            problem = write_next(rewritten_, tail);
        if (!problem.empty())
            mutex_.unlock(); // after_rename will not run
        return problem;
    };
    hooks.after_rename = [this](bool replaced)
    {
        if (replaced)
        {
            // Set even when there was no journal, so that one created later names the new data
            // file.
            base_ = rewritten_;
            if (journal_existed_)
            {
                // The open descriptor belongs to the file about to be replaced; appends through it
                // would be lost with that file.
                close_file();
                if (::rename(next_path().c_str(), path_.c_str()) == 0)
                    sync_folder(folder_);
                // Worked out afresh, since the new identity's numbers may have more or fewer
                // digits than the old ones.
                header_size_ = first_line(rewritten_).size();
                // total_ stays as it is, so positions handed out earlier by appended_total() keep
                // their meaning across the rewrite.
                file_start_ = covered_;
                oldest_.reset();
                if (total_ > file_start_)
                    oldest_ = std::chrono::steady_clock::now();
            }
        }
        else if (journal_existed_)
            ::unlink(next_path().c_str());
        // Releases the lock taken in before_rename. A std::mutex must be unlocked by the thread
        // that locked it, so both hooks have to run on the same thread.
        mutex_.unlock();
    };
    return hooks;
}

std::string t_mess_journal::changes_up_to(std::uint64_t covered,
                                          std::vector<t_mess_change>& changes) const
{
    changes.clear();
    std::string lines;
    {
        std::lock_guard lock(mutex_);
        // The position is held between file_start_ and total_: with 420 and 500, a covered of 300
        // reads nothing and one of 900 reads up to 500.
        if (const std::string problem =
                read_changes(file_start_, std::min(std::max(covered, file_start_), total_), lines);
            !problem.empty())
            return with_arguments(translated("t_mess_journal", "%1 cannot be read (%2)."),
                                  {"\"" + path_ + "\"", problem});
    }
    std::size_t pos = 0;
    std::string_view line;
    // The lock is already released, as lines is a copy. No cutoff applies here: each line that
    // parses becomes a change.
    while (next_line(lines, pos, line))
    {
        t_mess_key key;
        std::string_view rest;
        if (!parse_written_mess_line(line, key, rest) && !parse_mess_line(line, key, rest))
            continue;
        if (rest.empty())
            changes.emplace_back(key);
        else
            changes.emplace_back(
                t_list_itm(to_utf8(mess_text(rest)), key.yr, key.mth, key.day, key.hr, key.qtr_hr));
    }
    return {};
}

std::size_t t_mess_journal::read_into(t_mess_list& list, t_date_time cutoff) const
{
    return read_changes([&](const t_mess_change& change) { apply_change(list, change); }, cutoff);
}

std::size_t t_mess_journal::read_changes(const std::function<void(const t_mess_change&)>& apply,
                                         t_date_time cutoff) const
{
    // Works from the files alone, without the lock or the positions, and so needs no replay before
    // it.
    std::string bytes;
    std::size_t length = 0;
    const std::string next = next_path();
    // The new journal of a rewrite cut short once its data file is in place, as replay takes.
    if (read_file(next, bytes) && !bytes.empty())
        if (const auto named = first_line_of(bytes, length);
            named && *named == identity_of_file(data_file_name_))
        {
            std::size_t pos = length;
            return apply_changes(bytes, pos, apply, cutoff);
        }
    if (!read_file(path_, bytes) || bytes.empty() || !first_line_of(bytes, length))
        return 0;
    // The position is thrown away afterwards: a torn last line is left unapplied and stays in the
    // file, where replay would cut it off.
    std::size_t pos = length;
    return apply_changes(bytes, pos, apply, cutoff);
}

void t_mess_journal::remove()
{
    std::lock_guard lock(mutex_);
    close_file();
    ::unlink(next_path().c_str());
    if (::unlink(path_.c_str()) == 0)
        sync_folder(folder_);
    base_ = identity_of_file(data_file_name_);
    header_size_ = 0;
    // Moving the start up to the end makes changes_size() zero while appended_total() does not go
    // back.
    file_start_ = total_;
    oldest_.reset();
}
