// Atomic file replacement on POSIX descriptors: create, write, fsync, close, rename.
#include "platform/t_atomic_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The file a path stands for: a symbolic link is followed, so that the link itself stays.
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
        ::fsync(fd); // best effort: the rename has already happened
        ::close(fd);
    }
}
} // namespace

t_atomic_file_writer::t_atomic_file_writer(std::string path, bool durable)
    : target_(resolved(path)), temporary_(target_ + ".new"), durable_(durable)
{
}

t_atomic_file_writer::~t_atomic_file_writer()
{
    abandon();
}

std::string t_atomic_file_writer::open()
{
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
    {
        error_ = std::strerror(errno);
        temporary_.clear(); // not ours to remove
        return error_;
    }
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0)
        ::fchmod(fd_, old.st_mode & 07777); // the new file keeps the old one's permissions
    return {};
}

void t_atomic_file_writer::write(std::string_view bytes)
{
    while (fd_ >= 0 && error_.empty() && !bytes.empty())
    {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno != EINTR)
                error_ = std::strerror(errno);
            continue;
        }
        bytes.remove_prefix(std::size_t(written));
    }
}

std::string t_atomic_file_writer::commit()
{
    if (fd_ < 0 && error_.empty())
        error_ = "the file was not opened";
    if (error_.empty() && durable_ && ::fsync(fd_) != 0)
        error_ = std::strerror(errno);
    if (error_.empty())
    {
        const int fd = fd_;
        fd_ = -1;
        // Without the flush, the old file goes first: renaming over it would make the file
        // system write the new one out at once, which is the slow part of a durable save.
        if (!durable_)
            ::unlink(target_.c_str());
        if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0)
            error_ = std::strerror(errno);
        else if (durable_)
            sync_folder_of(target_);
    }
    if (!error_.empty())
    {
        abandon();
        return error_;
    }
    temporary_.clear(); // committed: nothing to remove
    return {};
}

void t_atomic_file_writer::abandon()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty())
    {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}
