// Writing out early: see the header.
#include "app/exchange/t_early_writeback_file_system.h"

#include <fcntl.h>

t_early_writeback_file_system::t_early_writeback_file_system(t_file_system& inner) : inner_(inner)
{
}

t_early_writeback_file_system::~t_early_writeback_file_system()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

int t_early_writeback_file_system::open(const std::string& path, int flags, mode_t mode)
{
    return inner_.open(path, flags, mode);
}

ssize_t t_early_writeback_file_system::write(int fd, const char* bytes, std::size_t size)
{
    const ssize_t written = inner_.write(fd, bytes, size);
    if (written <= 0)
        return written;
    std::unique_lock lock(mutex_);
    if (written_.fd != fd)
        written_ = {fd, 0, 0}; // writes go on from the start of a new temporary
    written_.to += std::size_t(written);
    // Handed to the thread once a stretch is full and the thread has nothing to do: a disk
    // slower than the writes leaves the rest to the flush.
    if (written_.to - written_.from >= stretch_bytes && !busy_)
    {
        asked_ = written_;
        written_.from = written_.to;
        busy_ = true;
        if (!thread_.joinable())
        {
            try
            {
                thread_ = std::thread([this] { run(); });
            }
            catch (const std::system_error&)
            {
                busy_ = false; // no thread to be had: the flush does it all
                return written;
            }
        }
        lock.unlock();
        changed_.notify_all();
    }
    return written;
}

int t_early_writeback_file_system::fsync(int fd)
{
    return inner_.fsync(fd);
}

int t_early_writeback_file_system::fchmod(int fd, mode_t mode)
{
    return inner_.fchmod(fd, mode);
}

int t_early_writeback_file_system::close(int fd)
{
    {
        std::unique_lock lock(mutex_);
        wait_until_idle(lock);
        if (written_.fd == fd)
            written_ = {};
    }
    return inner_.close(fd);
}

int t_early_writeback_file_system::rename(const std::string& from, const std::string& to)
{
    return inner_.rename(from, to);
}

int t_early_writeback_file_system::link(const std::string& from, const std::string& to)
{
    return inner_.link(from, to);
}

int t_early_writeback_file_system::unlink(const std::string& path)
{
    return inner_.unlink(path);
}

void t_early_writeback_file_system::wait_until_idle(std::unique_lock<std::mutex>& lock)
{
    changed_.wait(lock, [&] { return !busy_; });
}

void t_early_writeback_file_system::run()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        changed_.wait(lock, [&] { return done_ || busy_; });
        if (!busy_)
            return;
        const t_stretch stretch = asked_;
        lock.unlock();
        // A request only: what it does not manage, the flush does.
        ::sync_file_range(stretch.fd, off_t(stretch.from), off_t(stretch.to - stretch.from),
                          SYNC_FILE_RANGE_WRITE);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
