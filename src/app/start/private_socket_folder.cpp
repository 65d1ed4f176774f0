// Finding the private folder for the socket: see the header.
#include "app/start/private_socket_folder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Covers the group's bits as well as everyone else's: a folder of mode 0750 leaves 050 under this
// mask and is refused.
constexpr mode_t others_bits = 077;
constexpr mode_t owner_only_folder = 0700;

bool absolute(const char* path)
{
    return path && path[0] == '/';
}
} // namespace

std::string private_folder_problem(const std::string& path, bool follow_links)
{
    struct stat st
    {
    };
    // With lstat a link is described as itself, so it fails the folder test below even when it
    // points to a folder.
    const int result = follow_links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0)
        return path + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return path + ": not a folder";
    if (st.st_uid != ::geteuid())
        return path + ": owned by another user";
    if ((st.st_mode & others_bits) != 0)
        return path + ": open to other users";
    return {};
}

t_private_socket_folder private_socket_folder(const t_environment_lookup& environment)
{
    const char* runtime = environment("XDG_RUNTIME_DIR");
    // A runtime folder that fails the check is passed over without a message; only the fallback's
    // problem reaches the caller.
    if (absolute(runtime) && private_folder_problem(runtime, true).empty())
        return {runtime, {}};

    const char* temporary = environment("TMPDIR");
    std::string base = absolute(temporary) ? temporary : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string own = base + "/horavex-" + std::to_string(::geteuid());
    // EEXIST is no failure here: the name may be left from an earlier run, or be somebody else's,
    // which the check below decides.
    if (::mkdir(own.c_str(), owner_only_folder) != 0 && errno != EEXIST)
        return {{}, own + ": " + std::strerror(errno)};
    std::string problem = private_folder_problem(own, false);
    if (!problem.empty())
        return {{}, std::move(problem)};
    return {own, {}};
}
