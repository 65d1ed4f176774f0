// Hands the signals that end the program to its event loop. The handler does nothing but
// write the signal's number into a pipe (async-signal-safe: one write(), errno kept); the event
// loop watches the pipe's other end and does the real work outside the handler. The signal mask
// is left alone, so programs started from here inherit no blocked signals, and both ends of the
// pipe are closed on exec. One pipe may exist at a time.
#pragma once

#include <csignal>
#include <vector>

class t_signal_pipe
{
public:
    // Catches each of signal_numbers except those that were ignored when the program started (as
    // nohup and a shell's background jobs ask), with SA_RESTART so that an interrupted system
    // call goes on. Throws std::system_error when the pipe or a handler cannot be set up, and
    // std::logic_error when another pipe exists; nothing is left changed then.
    explicit t_signal_pipe(const std::vector<int>& signal_numbers);
    // Puts back the handlers it replaced and closes the pipe.
    ~t_signal_pipe();
    t_signal_pipe(const t_signal_pipe&) = delete;
    t_signal_pipe& operator=(const t_signal_pipe&) = delete;

    // The end to watch: readable when a signal has come; never blocks.
    int read_descriptor() const { return read_fd_; }

    // The signals that came since the last call, oldest first; empty when none. Never blocks.
    std::vector<int> take_signals();

    // The signals handled here, in the order given (those ignored at the start left out).
    const std::vector<int>& caught() const { return caught_signals_; }

private:
    struct t_replaced
    {
        int signal;
        struct sigaction previous;
    };

    void restore();

    int read_fd_ = -1;
    int write_fd_ = -1;
    std::vector<int> caught_signals_;
    std::vector<t_replaced> replaced_;
};
