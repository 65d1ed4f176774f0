// Recording file system: see the header.
#include "platform/t_recording_file_system.h"

#include <cerrno>
#include <utility>

namespace
{
// Stands between a caller and inner_, noting each call before it is passed on, so calls that are
// made to fail are noted too. The methods share one pattern: record appends the call and tells
// whether a planned failure is due, in which case the method returns -1 with errno set instead of
// the inner result. A successful open ties its descriptor to the path until close, which lets the
// calls that take only a descriptor be recorded by path.
const char* name_of(t_file_op op)
{
    switch (op)
    {
    case t_file_op::open:
        return "open";
    case t_file_op::write:
        return "write";
    case t_file_op::fsync:
        return "fsync";
    case t_file_op::fchmod:
        return "fchmod";
    case t_file_op::close:
        return "close";
    case t_file_op::rename:
        return "rename";
    case t_file_op::link:
        return "link";
    case t_file_op::unlink:
        return "unlink";
    }
    return "?";
}
} // namespace

std::string to_string(const t_file_call& call)
{
    std::string text = std::string(name_of(call.op)) + " " + call.path;
    if (call.op == t_file_op::rename || call.op == t_file_op::link)
        text += " -> " + call.to;
    return text;
}

bool t_recording_file_system::record(t_file_call call)
{
    const t_file_op op = call.op;
    calls_.push_back(std::move(call));
    // Counts down each plan for this op until one reaches zero: after fail(write, ENOSPC, 2) the
    // first write goes from 2 to 1 and passes, the second reaches 0 and fails. The loop ends
    // there, so plans further on are not counted down by that call, and the erased iterator is not
    // used again.
    for (auto f = failures_.begin(); f != failures_.end(); ++f)
        if (f->op == op && --f->remaining == 0)
        {
            errno = f->error;
            failures_.erase(f);
            return true;
        }
    return false;
}

std::string t_recording_file_system::path_of(int fd) const
{
    const auto found = open_paths_.find(fd);
    // "?" stands for a descriptor not opened through this object, or already closed.
    return found == open_paths_.end() ? "?" : found->second;
}

void t_recording_file_system::fail(t_file_op op, int error, int nth)
{
    failures_.push_back({op, error, nth});
}

int t_recording_file_system::open(const std::string& path, int flags, mode_t mode)
{
    if (record({t_file_op::open, path, {}, flags, mode}))
        return -1;
    const int fd = inner_.open(path, flags, mode);
    if (fd >= 0)
        open_paths_[fd] = path;
    return fd;
}

ssize_t t_recording_file_system::write(int fd, const char* bytes, std::size_t size)
{
    if (record({t_file_op::write, path_of(fd)}))
        return -1;
    return inner_.write(fd, bytes, size);
}

int t_recording_file_system::fsync(int fd)
{
    if (record({t_file_op::fsync, path_of(fd)}))
        return -1;
    return inner_.fsync(fd);
}

int t_recording_file_system::fchmod(int fd, mode_t mode)
{
    if (record({t_file_op::fchmod, path_of(fd), {}, 0, mode}))
        return -1;
    return inner_.fchmod(fd, mode);
}

int t_recording_file_system::close(int fd)
{
    // Looked up before the entry is erased, since record needs the path; the entry must go because
    // the system may give the same number to a later open.
    const std::string path = path_of(fd);
    open_paths_.erase(fd);
    // A failing close still releases the descriptor, as the real one does.
    if (record({t_file_op::close, path}))
    {
        // The inner close may change errno, and the caller has to see the planned error.
        const int error = errno;
        inner_.close(fd);
        errno = error;
        return -1;
    }
    return inner_.close(fd);
}

int t_recording_file_system::rename(const std::string& from, const std::string& to)
{
    if (record({t_file_op::rename, from, to}))
        return -1;
    return inner_.rename(from, to);
}

int t_recording_file_system::link(const std::string& from, const std::string& to)
{
    if (record({t_file_op::link, from, to}))
        return -1;
    return inner_.link(from, to);
}

int t_recording_file_system::unlink(const std::string& path)
{
    if (record({t_file_op::unlink, path}))
        return -1;
    return inner_.unlink(path);
}
