// The file-system calls of t_file_system made directly on the operating system.
#pragma once

#include "platform/t_file_system.h"

// Implements t_file_system by handing its calls to the operating system. It adds no data members,
// so one object can serve many callers, and closing an opened descriptor is left to the caller.
class t_posix_file_system : public t_file_system
{
public:
    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t write(int fd, const char* bytes, std::size_t size) override;
    int fsync(int fd) override;
    int fchmod(int fd, mode_t mode) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
};
