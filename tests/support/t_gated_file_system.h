// A file system for tests of work that runs on a thread of its own: every call is passed on to
// the real file system and the opens, flushes and renames are recorded, from any thread; the
// flush of a file whose path holds a chosen part waits until the test opens the gate, then
// succeeds or fails as the test chose.
#pragma once

#include "platform/t_file_system.h"

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class t_gated_file_system : public t_file_system
{
public:
    explicit t_gated_file_system(std::string held_part) : held_part_(std::move(held_part)) {}

    // Lets the held flushes go on: failing with failure as errno, or succeeding for 0.
    void open_gate(int failure = 0)
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        failure_ = failure;
        opened_.notify_all();
    }
    // The calls so far, as "fsync <path>" and the like.
    std::vector<std::string> calls()
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    int open(const std::string& path, int flags, mode_t mode) override
    {
        const int fd = real_file_system().open(path, flags, mode);
        std::lock_guard lock(mutex_);
        calls_.push_back("open " + path);
        if (fd >= 0)
            paths_[fd] = path;
        return fd;
    }
    ssize_t write(int fd, const char* bytes, std::size_t size) override
    {
        return real_file_system().write(fd, bytes, size);
    }
    int fsync(int fd) override
    {
        std::unique_lock lock(mutex_);
        const std::string path = paths_[fd];
        calls_.push_back("fsync " + path);
        if (path.find(held_part_) != std::string::npos)
        {
            opened_.wait(lock, [this] { return open_; });
            if (failure_ != 0)
            {
                errno = failure_;
                return -1;
            }
        }
        lock.unlock();
        return real_file_system().fsync(fd);
    }
    int fchmod(int fd, mode_t mode) override { return real_file_system().fchmod(fd, mode); }
    int close(int fd) override
    {
        {
            std::lock_guard lock(mutex_);
            paths_.erase(fd);
        }
        return real_file_system().close(fd);
    }
    int rename(const std::string& from, const std::string& to) override
    {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back("rename " + from + " " + to);
        }
        return real_file_system().rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override
    {
        return real_file_system().link(from, to);
    }
    int unlink(const std::string& path) override { return real_file_system().unlink(path); }

private:
    std::string held_part_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    int failure_ = 0;
    std::vector<std::string> calls_;
    std::map<int, std::string> paths_;
};
