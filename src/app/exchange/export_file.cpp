// Writing an export: see the header.
#include "app/exchange/export_file.h"

#include "platform/t_atomic_file_writer.h"

#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The process's umask, read without changing it (the kernel tells it since Linux 4.7); the
// usual 022 when it cannot be read.
mode_t current_umask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(std::stoul(line.substr(6), nullptr, 8) & 0777);
    return 022;
}
// Hands pieces to an atomic writer on a thread of its own, a few pieces ahead at most; all are
// written once the object is gone.
class t_piece_writer
{
public:
    explicit t_piece_writer(t_atomic_file_writer& writer)
        : writer_(writer), thread_([this] { run(); })
    {
    }
    t_piece_writer(const t_piece_writer&) = delete;
    t_piece_writer& operator=(const t_piece_writer&) = delete;
    ~t_piece_writer()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void write(std::string_view piece)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_.size() < max_waiting; });
        std::string copy;
        if (!spare_.empty())
        {
            copy = std::move(spare_.back());
            spare_.pop_back();
        }
        copy.assign(piece);
        waiting_.push_back(std::move(copy));
        lock.unlock();
        changed_.notify_all();
    }

private:
    static constexpr std::size_t max_waiting = 8;

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;)
        {
            changed_.wait(lock, [&] { return done_ || !waiting_.empty(); });
            if (waiting_.empty())
                return;
            std::string piece = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            writer_.write(piece);
            lock.lock();
            spare_.push_back(std::move(piece));
            changed_.notify_all();
        }
    }

    t_atomic_file_writer& writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::vector<std::string> spare_;
    bool done_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};
} // namespace

std::string write_export_file(const std::string& path,
                              const std::function<void(const t_ical_sink&)>& produce)
{
    struct stat old;
    const bool existed = ::stat(path.c_str(), &old) == 0;
    t_atomic_file_writer writer(path);
    if (std::string problem = writer.open(); !problem.empty())
        return problem;
    // The pieces are written on a thread of their own while the next ones are made; after a
    // failure the writer takes no more and commit reports it.
    {
        t_piece_writer pieces(writer);
        produce(
            [&](std::string_view piece)
            {
                pieces.write(piece);
                return true;
            });
    }
    if (std::string problem = writer.commit(); !problem.empty())
        return problem;
    // The writer made a new file private; give it what any program's new file would get.
    if (!existed)
        ::chmod(path.c_str(), 0666 & ~current_umask());
    return {};
}

std::string write_export_file(const std::string& path, std::string_view text)
{
    return write_export_file(path, [&](const t_ical_sink& sink) { sink(text); });
}
