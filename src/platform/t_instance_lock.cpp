// Finding and taking the lock of one set of files.
#include "platform/t_instance_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* lock_file_leaf = "horavex.lock";
constexpr int max_links_followed = 40; // as the kernel's own limit for one path

// The path a chain of symbolic links ends at, read link by link so that a link whose target
// does not exist yet (the data file before its first save) still counts.
fs::path followed(fs::path path)
{
    std::error_code ec;
    for (int i = 0; i < max_links_followed && fs::is_symlink(path, ec); ++i)
    {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}
} // namespace

std::string t_instance_lock::lock_file_for(const std::string& data_file_name)
{
    std::error_code ec;
    fs::path data = followed(fs::absolute(data_file_name, ec));
    if (ec)
        data = data_file_name;
    fs::path folder = data.parent_path();
    if (folder.empty())
        folder = ".";
    // The folder's own links, and any "." or "..", resolved as far as the folder exists.
    const fs::path real = fs::weakly_canonical(folder, ec);
    return ((ec ? folder : real) / lock_file_leaf).string();
}

t_instance_lock::t_instance_lock(std::string lock_file_name) : lock_file_(std::move(lock_file_name))
{
    fd_ = ::open(lock_file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(lock_file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY); // flock needs no write
    if (fd_ < 0)
    {
        error_text_ = lock_file_ + ": " + std::strerror(errno);
        return;
    }
    int result;
    do
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        lock_state_ = t_state::held;
    else if (errno == EWOULDBLOCK)
        lock_state_ = t_state::busy;
    else
        error_text_ = lock_file_ + ": " + std::strerror(errno);
}

t_instance_lock::~t_instance_lock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string t_instance_lock::folder() const
{
    return fs::path(lock_file_).parent_path().string();
}
