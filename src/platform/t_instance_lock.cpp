// Finding and taking the lock of one set of files.
#include "platform/t_instance_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* lock_file_leaf = "horavex.lock";
constexpr int max_links_followed = 40; // as the kernel's own limit for one path
constexpr mode_t owner_only = 0600;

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

// The lock file is never followed through a link, so that nobody can point it elsewhere.
int open_lock_file(const std::string& name)
{
    constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | flags, owner_only);
    if (fd >= 0 || (errno != EACCES && errno != EROFS))
        return fd;
    const int refused = errno;
    const int read_only = ::open(name.c_str(), O_RDONLY | flags); // flock needs no write
    if (read_only < 0 && errno == ENOENT)
        errno = refused; // the folder is there; the file could not be made in it
    return read_only;
}

t_instance_lock::t_problem problem_of_errno(int error)
{
    switch (error)
    {
    case ELOOP:
        return t_instance_lock::t_problem::a_link;
    case EISDIR:
        return t_instance_lock::t_problem::a_folder;
    case ENOENT:
    case ENOTDIR:
        return t_instance_lock::t_problem::folder_missing;
    case ENXIO: // a socket
        return t_instance_lock::t_problem::not_a_file;
    default:
        return t_instance_lock::t_problem::system_error;
    }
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
    fd_ = open_lock_file(lock_file_);
    if (fd_ < 0)
    {
        fail(problem_of_errno(errno), errno);
        return;
    }
    struct stat st
    {
    };
    if (::fstat(fd_, &st) != 0)
    {
        fail(t_problem::system_error, errno);
        return;
    }
    if (!S_ISREG(st.st_mode))
    {
        fail(t_problem::not_a_file, 0);
        return;
    }
    // Whoever can open the file can hold the lock: it has to be ours, and closed to others.
    if (st.st_uid != ::geteuid())
    {
        fail(t_problem::other_owner, 0);
        return;
    }
    if ((st.st_mode & 07777) != owner_only && ::fchmod(fd_, owner_only) != 0)
    {
        fail(t_problem::system_error, errno);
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
        fail(t_problem::system_error, errno);
}

void t_instance_lock::fail(t_problem problem, int error_number)
{
    problem_ = problem;
    error_number_ = error_number;
    lock_state_ = t_state::unavailable;
    switch (problem)
    {
    case t_problem::a_folder:
        error_text_ = lock_file_ + ": a folder";
        break;
    case t_problem::not_a_file:
        error_text_ = lock_file_ + ": not a plain file";
        break;
    case t_problem::other_owner:
        error_text_ = lock_file_ + ": owned by another user";
        break;
    default:
        error_text_ = lock_file_ + ": " + std::strerror(error_number);
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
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
