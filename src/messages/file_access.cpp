// File access on POSIX descriptors, which give the error of every step and the fsync that an
// atomic replacement needs.
#include "messages/file_access.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view content)
{
    while (!content.empty())
    {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(std::size_t(written));
    }
    return true;
}

// The file a path stands for: a symbolic link is followed, so the link itself stays.
std::string resolved(const std::string& path)
{
    std::error_code ec;
    const auto target = std::filesystem::canonical(path, ec);
    return ec ? path : target.string();
}

void sync_folder_of(const std::string& path)
{
    auto folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd); // best effort: the rename itself has already happened
        ::close(fd);
    }
}
} // namespace

t_file_presence file_presence(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? t_file_presence::absent
                                                   : t_file_presence::something_else;
    return S_ISREG(st.st_mode) ? t_file_presence::regular_file : t_file_presence::something_else;
}

std::string read_whole_file(const std::string& path, std::string& content)
{
    content.clear();
    t_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return last_error();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return last_error();
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    // The size is a hint only: read on until the end, however long the file has become.
    content.resize(std::size_t(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == content.size())
            content.resize(content.size() * 2);
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            const std::string error = last_error();
            content.clear();
            return error;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    content.resize(filled);
    return {};
}

std::string write_whole_file(const std::string& path, std::string_view content)
{
    t_descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0 || !write_all(fd.get(), content))
        return last_error();
    if (!fd.close())
        return last_error();
    return {};
}

std::string replace_file_atomically(const std::string& path, std::string_view content)
{
    const std::string target = resolved(path);
    const std::string temporary = target + ".new";
    t_descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return last_error();
    struct stat old;
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777);
    if (!write_all(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.close() ||
        ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const std::string error = last_error();
        ::unlink(temporary.c_str());
        return error;
    }
    sync_folder_of(target);
    return {};
}

std::string append_to_file(const std::string& path, std::string_view content)
{
    t_descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (fd.get() < 0 || !write_all(fd.get(), content))
        return last_error();
    if (!fd.close())
        return last_error();
    return {};
}
