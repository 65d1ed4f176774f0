// A named pipe for tests of code that must never wait on one, with a guard against the hang
// such a test would otherwise turn into: should the code still be busy after a few seconds,
// the guard keeps opening and closing the pipe itself, which releases any open or read
// waiting on it, and the test can then fail instead of hanging. Writes to the pipe then fail
// instead of raising SIGPIPE.
#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class t_fifo_guard
{
public:
    explicit t_fifo_guard(std::string path, std::chrono::seconds patience = std::chrono::seconds(5))
        : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the named pipe " + path_);
        old_pipe_handler_ = std::signal(SIGPIPE, SIG_IGN);
        watcher_ = std::thread(
            [this, patience]
            {
                std::unique_lock lock(mutex_);
                if (done_.wait_for(lock, patience, [this] { return finished_; }))
                    return;
                fired_ = true;
                // Opening the pipe at both ends and closing it again ends a wait to open it,
                // and a read waiting on it then meets the end; as often as the code waits.
                do
                {
                    const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                } while (!done_.wait_for(lock, std::chrono::milliseconds(50),
                                         [this] { return finished_; }));
            });
    }
    t_fifo_guard(const t_fifo_guard&) = delete;
    t_fifo_guard& operator=(const t_fifo_guard&) = delete;
    ~t_fifo_guard()
    {
        finish();
        std::signal(SIGPIPE, old_pipe_handler_);
    }

    // The code under test is done with the pipe; true when it had to be released.
    bool finish()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (watcher_.joinable())
            watcher_.join();
        return fired_;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread watcher_;
    void (*old_pipe_handler_)(int) = nullptr;
};
