// The few operating-system calls that replace a file (open, write, flush, change permissions,
// close, rename, link, remove), behind one interface, so that tests can record their order and make
// any of them fail. Each call behaves as its POSIX namesake: -1 with errno set on failure.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

class t_file_system
{
public:
    virtual ~t_file_system() = default;

    virtual int open(const std::string& path, int flags, mode_t mode) = 0;
    // Writes at most size bytes; how many were written.
    virtual ssize_t write(int fd, const char* bytes, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // A second name for a file; fails with EEXIST when to exists, whatever it is.
    virtual int link(const std::string& from, const std::string& to) = 0;
    virtual int unlink(const std::string& path) = 0;
};

// The operating system itself; lives for the whole run.
t_file_system& real_file_system();
