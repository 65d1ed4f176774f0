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

std::string write_export_file(const std::string& path, std::string_view text)
{
    struct stat old;
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (std::string problem = replace_file(path, text); !problem.empty())
        return problem;
    // The writer made a new file private; give it what any program's new file would get.
    if (!existed)
        ::chmod(path.c_str(), 0666 & ~current_umask());
    return {};
}
