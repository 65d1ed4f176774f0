// Reading in blocks and appending, on POSIX descriptors, which give the error of every step.
#include "messages/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Looks up, reads and appends to files through raw descriptors; reading and appending turn errno
// into the text they return, empty for success. The descriptor's owner closes it on each early
// return. Reading passes on whole lines from one buffer and carries the unfinished rest over to
// the next read; appending writes until nothing is left, then checks the close too.
constexpr std::size_t block_size = std::size_t(1) << 20;

std::string last_error()
{
    return std::strerror(errno);
}

// Closes the descriptor when it goes out of scope unless it was closed on purpose.
class t_descriptor
{
public:
    explicit t_descriptor(int fd) : fd_(fd) {}
    t_descriptor(const t_descriptor&) = delete;
    t_descriptor& operator=(const t_descriptor&) = delete;
    ~t_descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool close()
    {
        // Forgets the number before closing, so the destructor cannot close it again even when
        // this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};
} // namespace

t_file_presence file_presence(const std::string& path)
{
    struct stat st;
    // A failure such as EACCES counts as something_else, so that a file which may well exist is
    // not taken for a missing one.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? t_file_presence::absent
                                                   : t_file_presence::something_else;
    return S_ISREG(st.st_mode) ? t_file_presence::regular_file : t_file_presence::something_else;
}

std::string read_in_blocks(const std::string& path,
                           const std::function<void(std::uint64_t size)>& on_open,
                           const std::function<void(std::string_view lines)>& consume)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; the type check on the
    // open descriptor then refuses it.
    t_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return last_error();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return last_error();
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    on_open(std::uint64_t(st.st_size));

    // One buffer throughout, no larger than the file needs: the unfinished last line of a
    // block moves to its front.
    std::string buffer(std::clamp<std::size_t>(std::size_t(st.st_size) + 1, 4096, block_size),
                       '\0');
    std::size_t filled = 0;
    for (;;)
    {
        // Without growth the next read would ask for 0 bytes, return 0 and pass for the end of the
        // file.
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        const ssize_t got = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
        const std::string_view data(buffer.data(), filled);
        const std::size_t last_lf = data.rfind('\n');
        if (last_lf == std::string_view::npos)
            continue;
        consume(data.substr(0, last_lf + 1));
        // Of "ab\ncd", consume gets "ab\n" and "cd" moves to the front, with filled at 2. The move
        // overwrites the bytes consume was shown, so its view holds only during the call.
        filled -= last_lf + 1;
        std::memmove(buffer.data(), buffer.data() + last_lf + 1, filled);
    }
    if (filled > 0)
        consume(std::string_view(buffer.data(), filled));
    return {};
}

std::string append_to_file(const std::string& path, std::string_view content)
{
    t_descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return last_error();
    while (!content.empty())
    {
        const ssize_t written = ::write(fd.get(), content.data(), content.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        content.remove_prefix(std::size_t(written));
    }
    // A file system may report a failed write only at the close, so the destructor's unchecked
    // close would lose that error.
    if (!fd.close())
        return last_error();
    return {};
}
