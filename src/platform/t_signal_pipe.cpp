// The self-pipe behind the program's ending signals.
#include "platform/t_signal_pipe.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace
{
// The write end the handler uses; -1 while no pipe exists.
std::atomic<int> handler_fd{-1};
// A handler can interrupt a thread that holds a lock and would then wait for it forever.
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free descriptor");

// Runs in signal context, so it does no more than an atomic load and a write, which is
// async-signal-safe.
extern "C" void write_signal_number(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved_errno = errno;
    const int fd = handler_fd.load(std::memory_order_relaxed);
    if (fd >= 0)
    {
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe already holds plenty of reasons to end; the byte may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved_errno;
}

std::system_error os_error(const char* what)
{
    return std::system_error(errno, std::generic_category(), what);
}
} // namespace

t_signal_pipe::t_signal_pipe(const std::vector<int>& signal_numbers)
{
    int fds[2];
    // Non-blocking, so the handler cannot hang on a full pipe and take_signals returns once it is
    // drained.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw os_error("cannot create the signal pipe");
    int expected = -1;
    // Succeeds only while no other pipe is published, and comes before any handler is installed,
    // so the first signal already finds a descriptor.
    if (!handler_fd.compare_exchange_strong(expected, fds[1]))
    {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::logic_error("a signal pipe exists already");
    }
    read_fd_ = fds[0];
    write_fd_ = fds[1];

    for (const int signal : signal_numbers)
    {
        struct sigaction previous
        {
        };
        struct sigaction action
        {
        };
        action.sa_handler = write_signal_number;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(signal, nullptr, &previous) != 0)
        {
            // Built before restore, whose system calls may change errno. restore is called by hand
            // because a constructor that throws gets no destructor call.
            const auto error = os_error("cannot read a signal's handler");
            restore();
            throw error;
        }
        if (previous.sa_handler == SIG_IGN)
            continue; // whoever started the program asked for this signal to be ignored
        if (::sigaction(signal, &action, nullptr) != 0)
        {
            const auto error = os_error("cannot set a signal's handler");
            restore();
            throw error;
        }
        replaced_.push_back({signal, previous});
        caught_signals_.push_back(signal);
    }
}

t_signal_pipe::~t_signal_pipe()
{
    restore();
}

void t_signal_pipe::restore()
{
    // Backwards, so a signal listed twice ends with its original handler: its second entry holds
    // write_signal_number as the previous one.
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
        ::sigaction(it->signal, &it->previous, nullptr);
    replaced_.clear();
    caught_signals_.clear();
    // Withdrawn before the closes, so a handler starting later does not pick up a number that may
    // be reused.
    handler_fd.store(-1);
    if (read_fd_ >= 0)
        ::close(read_fd_);
    if (write_fd_ >= 0)
        ::close(write_fd_);
    read_fd_ = write_fd_ = -1;
}

std::vector<int> t_signal_pipe::take_signals()
{
    std::vector<int> taken;
    unsigned char bytes[64];
    for (;;)
    {
        const ssize_t n = ::read(read_fd_, bytes, sizeof bytes);
        if (n > 0)
        {
            // One byte is one signal number; repeats are kept, in the order written.
            taken.insert(taken.end(), bytes, bytes + n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return taken; // EAGAIN: nothing more waiting
    }
}
