// Locating the program's own files and the folder for the files it writes.
#include "platform/t_program_files.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string with_slash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool has_own_files(const fs::path& dir)
{
    std::error_code ec;
    return fs::exists(dir / "horavex-help.html", ec) || fs::exists(dir / "jade.bmp", ec);
}
} // namespace

t_program_files locate_program_files(const std::string& executable_dir,
                                     const std::string& user_data_dir)
{
    t_program_files files;
    files.program_dir = with_slash(executable_dir);
    files.resource_dir = files.program_dir;
    const fs::path shared = fs::path(files.program_dir) / ".." / "share" / "horavex";
    const bool beside = has_own_files(files.program_dir);
    if (!beside && has_own_files(shared))
        files.resource_dir = with_slash(fs::weakly_canonical(shared).string());

    // A copy that keeps its own files beside itself, in a folder it may write, is a
    // self-contained copy and keeps its data there too; an installed copy never writes
    // into the installation.
    const bool installed = !beside && files.resource_dir != files.program_dir;
    if (!installed && access(files.program_dir.c_str(), W_OK) == 0)
        files.data_dir = files.program_dir;
    else
    {
        std::error_code ec;
        fs::create_directories(user_data_dir, ec);
        files.data_dir = with_slash(user_data_dir);
    }
    return files;
}
