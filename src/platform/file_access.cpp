// Reading in blocks, reading whole files and appending, on POSIX descriptors, which give the
// error of every step.
#include "platform/file_access.h"

#include "platform/parallel_work.h"
#include "platform/translatable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// As many links as the system itself follows before it gives up.
constexpr int max_links = 40;
constexpr std::size_t block_size = std::size_t(1) << 20;
// A file smaller than this is read on the calling thread alone.
constexpr std::size_t parallel_read_bytes = std::size_t(4) << 20;

std::string last_error()
{
    return std::strerror(errno);
}

// Closes the descriptor when it goes out of scope unless it was closed on purpose.
class t_descriptor
{
public:
    explicit t_descriptor(int fd) : fd_(fd) {}
    t_descriptor(const t_descriptor&) = delete;
    t_descriptor& operator=(const t_descriptor&) = delete;
    ~t_descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The problem with a file whose status is st, or empty when it is a regular file.
std::string problem_of(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return {};
    return S_ISDIR(st.st_mode) ? translated("file_access", "it is a folder")
                               : translated("file_access", "it is not a regular file");
}

// Clears O_NONBLOCK once the file is known to be regular, where it means nothing anyway.
std::string make_blocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return last_error();
    return {};
}

t_file_stamp stamp_of(const struct stat& st)
{
    t_file_stamp stamp;
    stamp.present = true;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.size = std::uint64_t(st.st_size);
    stamp.changed_seconds = std::int64_t(st.st_mtim.tv_sec);
    stamp.changed_nanoseconds = std::int64_t(st.st_mtim.tv_nsec);
    return stamp;
}

// Whether a file or folder of this owner may steer where our files go: our own, or root's.
bool is_trusted_owner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// The descriptor of a regular file open for reading, or why there is none; size is its size.
// The open does not wait: a named pipe without a writer opens at once, and is then refused.
std::string open_regular_file(const std::string& path, t_descriptor& fd, std::uint64_t& size,
                              t_file_stamp* stamp = nullptr)
{
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return last_error();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return last_error();
    if (std::string problem = problem_of(st); !problem.empty())
        return problem;
    size = std::uint64_t(st.st_size);
    if (stamp != nullptr)
        *stamp = stamp_of(st);
    return make_blocking(fd.get());
}

// Reads up to length bytes at offset into out, stopping early only at the end of the file;
// got is how many came.
std::string read_at(int fd, char* out, std::size_t length, std::size_t offset, std::size_t& got)
{
    got = 0;
    while (got < length)
    {
        const ssize_t n = ::pread(fd, out + got, length - got, off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return last_error();
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return {};
}

// Reads the first length bytes of the file into out, in parts on parallel threads when there
// are many; filled is how many came before the first part that met the end of the file.
std::string read_parts(int fd, char* out, std::size_t length, std::size_t& filled)
{
    const std::size_t parts = length < parallel_read_bytes ? 1 : worker_count();
    std::vector<std::string> problems(parts);
    std::vector<std::size_t> got(parts);
    const auto start_of = [&](std::size_t part) { return length / parts * part; };
    run_in_parallel(parts,
                    [&](std::size_t part)
                    {
                        const std::size_t start = start_of(part);
                        const std::size_t end = part + 1 == parts ? length : start_of(part + 1);
                        problems[part] = read_at(fd, out + start, end - start, start, got[part]);
                    });
    filled = 0;
    for (std::size_t part = 0; part < parts; ++part)
    {
        if (!problems[part].empty())
            return problems[part];
        filled += got[part];
        if (filled != (part + 1 == parts ? length : start_of(part + 1)))
            break; // the file has become shorter
    }
    return {};
}
} // namespace

t_file_stamp file_stamp_of(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return stamp_of(st);
}

t_file_stamp file_stamp_of_descriptor(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return {};
    return stamp_of(st);
}

std::string follow_own_links(const std::string& path, std::string& problem)
{
    fs::path current = path;
    for (int link = 0; link <= max_links; ++link)
    {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current.string();
        if (!is_trusted_owner(st.st_uid))
        {
            problem =
                translated("file_access", "it is a symbolic link that belongs to another user");
            return {};
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
        {
            problem = ec.message();
            return {};
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
        fs::path folder = current.parent_path();
        if (folder.empty())
            folder = ".";
        struct stat folder_status;
        if (::stat(folder.c_str(), &folder_status) == 0 && !is_trusted_owner(folder_status.st_uid))
        {
            problem =
                translated("file_access", "it is a symbolic link into a folder that belongs to "
                                          "another user");
            return {};
        }
    }
    problem = std::strerror(ELOOP);
    return {};
}

std::string make_missing_folders(const std::string& dir)
{
    fs::path made;
    for (const auto& part : fs::path(dir))
    {
        if (part.empty())
            continue; // the end of a name with a trailing "/"
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return with_arguments(translated("file_access", "the folder %1 cannot be made (%2)"),
                                  {made.string(), std::strerror(errno)});
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return with_arguments(translated("file_access",
                                         "the folder %1 cannot be made (a file of that name is in "
                                         "the way)"),
                              {dir});
    return {};
}

t_file_presence file_presence(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? t_file_presence::absent
                                                   : t_file_presence::something_else;
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? t_file_presence::broken_link
                                                   : t_file_presence::something_else;
    return S_ISREG(st.st_mode) ? t_file_presence::regular_file : t_file_presence::something_else;
}

std::string not_regular_problem(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
        return translated("file_access", "it is a symbolic link to a missing file");
    return problem_of(st);
}

std::string read_in_blocks(const std::string& path,
                           const std::function<void(std::uint64_t size)>& on_open,
                           const std::function<void(std::string_view lines)>& consume)
{
    t_descriptor fd(-1);
    std::uint64_t size = 0;
    if (std::string problem = open_regular_file(path, fd, size); !problem.empty())
        return problem;
    on_open(size);

    // One buffer throughout, no larger than the file needs: the unfinished last line of a
    // block moves to its front.
    std::string buffer(std::clamp<std::size_t>(std::size_t(size) + 1, 4096, block_size), '\0');
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        const ssize_t got = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
        const std::string_view data(buffer.data(), filled);
        const std::size_t last_lf = data.rfind('\n');
        if (last_lf == std::string_view::npos)
            continue;
        consume(data.substr(0, last_lf + 1));
        filled -= last_lf + 1;
        std::memmove(buffer.data(), buffer.data() + last_lf + 1, filled);
    }
    if (filled > 0)
        consume(std::string_view(buffer.data(), filled));
    return {};
}

std::string read_whole_file(const std::string& path, t_file_contents& contents, t_file_stamp* stamp)
{
    contents = {};
    t_descriptor fd(-1);
    std::uint64_t size = 0;
    if (std::string problem = open_regular_file(path, fd, size, stamp); !problem.empty())
        return problem;
    // One more byte than the file holds, so that the read that finds its end needs no growth.
    std::size_t capacity = std::size_t(size) + 1;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t filled = 0;
    if (std::string problem = read_parts(fd.get(), bytes.get(), std::size_t(size), filled);
        !problem.empty())
        return problem;
    for (;;) // to the end, should the file have grown since
    {
        if (filled == capacity)
        {
            auto larger = std::make_unique_for_overwrite<char[]>(2 * capacity);
            std::memcpy(larger.get(), bytes.get(), filled);
            bytes = std::move(larger);
            capacity *= 2;
        }
        std::size_t got = 0;
        if (std::string problem =
                read_at(fd.get(), bytes.get() + filled, capacity - filled, filled, got);
            !problem.empty())
            return problem;
        if (got == 0)
            break;
        filled += got;
    }
    contents.bytes = std::move(bytes);
    contents.size = filled;
    return {};
}

std::string read_regular_file(const std::string& path, std::string& bytes)
{
    bytes.clear();
    t_descriptor fd(-1);
    std::uint64_t size = 0;
    if (std::string problem = open_regular_file(path, fd, size); !problem.empty())
        return problem;
    bytes.resize(std::size_t(size));
    std::size_t got = 0;
    if (std::string problem = read_at(fd.get(), bytes.data(), bytes.size(), 0, got);
        !problem.empty())
    {
        bytes.clear();
        return problem;
    }
    bytes.resize(got);
    char more[4096]; // to the end, should the file have grown since
    for (;;)
    {
        std::size_t extra = 0;
        if (std::string problem = read_at(fd.get(), more, sizeof more, bytes.size(), extra);
            !problem.empty())
        {
            bytes.clear();
            return problem;
        }
        if (extra == 0)
            return {};
        bytes.append(more, extra);
    }
}

std::string append_to_file(const std::string& path, std::string_view content)
{
    std::string link_problem;
    const std::string target = follow_own_links(path, link_problem);
    if (!link_problem.empty())
        return link_problem;
    // Without waiting: a named pipe with no reader fails to open, one with a reader is refused.
    t_descriptor fd(::open(
        target.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0600));
    if (fd.get() < 0)
    {
        const std::string problem = last_error();
        const std::string kind = not_regular_problem(path);
        return kind.empty() ? problem : kind;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return last_error();
    if (std::string problem = problem_of(st); !problem.empty())
        return problem;
    if (std::string problem = make_blocking(fd.get()); !problem.empty())
        return problem;
    while (!content.empty())
    {
        const ssize_t written = ::write(fd.get(), content.data(), content.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        content.remove_prefix(std::size_t(written));
    }
    if (!fd.close())
        return last_error();
    return {};
}
