// POSIX file system: each call goes straight to the operating system.
#include "platform/t_posix_file_system.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Forwards each call with its arguments unchanged to the system or C library function of the same
// name, so return values, errno and partial writes reach the caller untouched. The qualified names
// matter: an unqualified name would find the method itself.
int t_posix_file_system::open(const std::string& path, int flags, mode_t mode)
{
    return ::open(path.c_str(), flags, mode);
}

ssize_t t_posix_file_system::write(int fd, const char* bytes, std::size_t size)
{
    return ::write(fd, bytes, size);
}

int t_posix_file_system::fsync(int fd)
{
    return ::fsync(fd);
}

int t_posix_file_system::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int t_posix_file_system::close(int fd)
{
    return ::close(fd);
}

int t_posix_file_system::rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str());
}

int t_posix_file_system::link(const std::string& from, const std::string& to)
{
    return ::link(from.c_str(), to.c_str());
}

int t_posix_file_system::unlink(const std::string& path)
{
    return ::unlink(path.c_str());
}

t_file_system& real_file_system()
{
    // Built on the first call and then shared by all callers; the language makes this
    // initialisation safe across threads.
    static t_posix_file_system file_system;
    return file_system;
}
