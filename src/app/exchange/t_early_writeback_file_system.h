// A file system that starts putting a large file's bytes on the disk while they are still being
// written: every few megabytes written to a file, a thread of its own asks the kernel to begin
// writing that stretch out (without waiting for it), so that the flush at the end of a large
// export waits for its last stretch rather than for all of it. For files written from their
// start on, one after another (as temporaries are). Every call is otherwise the inner file
// system's own; the flush still makes the file durable, whatever the early writes did.
#pragma once

#include "platform/t_file_system.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

class t_early_writeback_file_system : public t_file_system
{
public:
    explicit t_early_writeback_file_system(t_file_system& inner = real_file_system());
    t_early_writeback_file_system(const t_early_writeback_file_system&) = delete;
    t_early_writeback_file_system& operator=(const t_early_writeback_file_system&) = delete;
    ~t_early_writeback_file_system() override;

    // The bytes written to a file after which their writing out begins.
    static constexpr std::size_t stretch_bytes = 8 * 1024 * 1024;

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t write(int fd, const char* bytes, std::size_t size) override;
    int fsync(int fd) override;
    int fchmod(int fd, mode_t mode) override;
    // Waits until the thread is done with fd, which may be given to another file next.
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;

private:
    // The stretch of the file being written that is not asked for yet, and the one the thread
    // asks for (fd -1: none).
    struct t_stretch
    {
        int fd = -1;
        std::size_t from = 0;
        std::size_t to = 0;
    };
    void run();
    void wait_until_idle(std::unique_lock<std::mutex>& lock);

    t_file_system& inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    t_stretch written_;
    t_stretch asked_;
    bool busy_ = false;
    bool done_ = false;
    std::thread thread_;
};
