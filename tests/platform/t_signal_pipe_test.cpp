/*
 * Raises real signals in the test process and checks what a t_signal_pipe makes of them: which
 * handlers it installs and puts back, which signals it hands out and in what order, and what
 * happens when its pipe is full. The checks rest on raise() returning only after the handler has
 * run, so nothing has to wait. The fixture's own handler counts its calls, which shows whether a
 * signal went to the pipe or past it.
 */
#include "platform/t_signal_pipe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>

namespace
{
int previous_handler_calls = 0;
extern "C" void count_call(int)
{
    ++previous_handler_calls;
}

struct sigaction action_of(int signal)
{
    struct sigaction action
    {
    };
    // With a null new action sigaction() only reports the present one, so looking changes nothing.
    sigaction(signal, nullptr, &action);
    return action;
}

// Each test starts and ends with its signals at a handler of its own, so that a fault leaves
// no default action behind to kill the test program.
class signal_pipe : public testing::Test
{
protected:
    void SetUp() override
    {
        previous_handler_calls = 0;
        for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1})
            std::signal(s, count_call);
    }
    void TearDown() override
    {
        for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1})
            std::signal(s, SIG_DFL);
    }
};
} // namespace

TEST_F(signal_pipe, each_signal_arrives_once_in_order)
{
    t_signal_pipe pipe({SIGTERM, SIGHUP, SIGINT, SIGQUIT});
    EXPECT_TRUE(pipe.take_signals().empty());
    raise(SIGTERM);
    raise(SIGHUP);
    raise(SIGTERM);
    raise(SIGQUIT);
    raise(SIGINT);
    // SIGTERM appears twice: repeats are kept, not merged.
    EXPECT_EQ(pipe.take_signals(), (std::vector<int>{SIGTERM, SIGHUP, SIGTERM, SIGQUIT, SIGINT}));
    EXPECT_TRUE(pipe.take_signals().empty());
    EXPECT_EQ(previous_handler_calls, 0);
}

TEST_F(signal_pipe, handler_restarts_calls_and_previous_handlers_come_back)
{
    {
        // Lives in a block of its own, so its destructor has run before the handlers are checked
        // again.
        t_signal_pipe pipe({SIGTERM, SIGHUP});
        for (const int s : {SIGTERM, SIGHUP})
        {
            const auto action = action_of(s);
            EXPECT_NE(action.sa_handler, count_call);
            EXPECT_NE(action.sa_handler, SIG_DFL);
            EXPECT_NE(action.sa_handler, SIG_IGN);
            // Without this flag a signal could make a blocking system call fail with EINTR.
            EXPECT_TRUE(action.sa_flags & SA_RESTART);
        }
        EXPECT_EQ(action_of(SIGINT).sa_handler, count_call) << "a signal not asked for is left";
    }
    EXPECT_EQ(action_of(SIGTERM).sa_handler, count_call);
    EXPECT_EQ(action_of(SIGHUP).sa_handler, count_call);
    raise(SIGTERM);
    EXPECT_EQ(previous_handler_calls, 1);
}

TEST_F(signal_pipe, signal_ignored_at_the_start_stays_ignored)
{
    // Has to be set before the pipe is made, which then leaves the signal out of caught().
    std::signal(SIGHUP, SIG_IGN);
    t_signal_pipe pipe({SIGTERM, SIGHUP});
    EXPECT_EQ(pipe.caught(), std::vector<int>{SIGTERM});
    EXPECT_EQ(action_of(SIGHUP).sa_handler, SIG_IGN);
    raise(SIGHUP);
    EXPECT_TRUE(pipe.take_signals().empty());
}

TEST_F(signal_pipe, descriptors_are_not_inherited_and_never_block)
{
    t_signal_pipe pipe({SIGTERM});
    const int fd = pipe.read_descriptor();
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
}

TEST_F(signal_pipe, full_pipe_drops_signals_without_blocking_or_touching_errno)
{
    t_signal_pipe pipe({SIGUSR1});
    const long capacity = fcntl(pipe.read_descriptor(), F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // Runs one time more than the pipe has bytes. Each signal takes one byte, so the last raise
    // already finds it full.
    for (long i = 0; i <= capacity; ++i)
        raise(SIGUSR1);
    // Set after the filling, to a value that a failed write would not leave.
    errno = EDOM;
    raise(SIGUSR1); // its write fails with EAGAIN inside the handler
    EXPECT_EQ(errno, EDOM);
    EXPECT_EQ(long(pipe.take_signals().size()), capacity);
    raise(SIGUSR1);
    EXPECT_EQ(pipe.take_signals(), std::vector<int>{SIGUSR1}) << "the pipe works again";
}

TEST_F(signal_pipe, only_one_pipe_at_a_time)
{
    t_signal_pipe first({SIGTERM});
    EXPECT_THROW(t_signal_pipe({SIGHUP}), std::logic_error);
    // The refused pipe must not have touched the handler of its signal.
    EXPECT_EQ(action_of(SIGHUP).sa_handler, count_call);
    raise(SIGTERM);
    EXPECT_EQ(first.take_signals(), std::vector<int>{SIGTERM});
}
