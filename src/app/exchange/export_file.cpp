// Writing an export: see the header.
#include "app/exchange/export_file.h"

#include "platform/t_atomic_file_writer.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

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
} // namespace

std::string write_export_file(const std::string& path,
                              const std::function<void(const t_ical_sink&)>& produce)
{
    struct stat old;
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // The writer asks the disk to start on every few megabytes as they come.
    t_atomic_file_writer writer(path);
    if (std::string problem = writer.open(); !problem.empty())
        return problem;
    // Each piece is written as it comes (a large store's export goes on making the next ones on
    // other threads meanwhile); after a failure the writer takes no more and commit reports it.
    produce(
        [&](std::string_view piece)
        {
            writer.write(piece);
            return true;
        });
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
