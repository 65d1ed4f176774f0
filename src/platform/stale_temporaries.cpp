// Removing stale temporaries: the folder's entries are looked at and removed through its own
// descriptor, and never through a link.
#include "platform/stale_temporaries.h"

#include "platform/t_atomic_file_writer.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Clears leftover temporaries out of one folder. Matching names are gathered first, then each is
// checked and unlinked relative to the same open descriptor, so renaming the folder meanwhile does
// not redirect the work. An entry that fails a step is skipped and not reported.
bool is_temporary_of_any(std::string_view name, std::span<const std::string_view> file_names)
{
    return std::any_of(file_names.begin(), file_names.end(),
                       [&](std::string_view file)
                       { return t_atomic_file_writer::is_temporary_name(name, file); });
}
} // namespace

std::vector<std::string> remove_stale_temporaries(const std::string& folder,
                                                  std::span<const std::string_view> file_names)
{
    std::vector<std::string> removed;
    const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return removed;
    DIR* const dir = ::fdopendir(fd);
    // On success the stream owns fd; on failure it is still ours to close.
    if (dir == nullptr)
    {
        ::close(fd);
        return removed;
    }
    std::vector<std::string> names;
    // Names are copied because a later readdir may overwrite the entry, and removal waits until
    // the listing is done.
    while (const dirent* entry = ::readdir(dir))
        if (is_temporary_of_any(entry->d_name, file_names))
            names.emplace_back(entry->d_name);
    for (const auto& name : names)
    {
        struct stat st;
        // Without AT_SYMLINK_NOFOLLOW a link to a regular file would pass the S_ISREG test.
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(fd, name.c_str(), 0) == 0)
            removed.push_back(folder.empty() || folder.back() == '/' ? folder + name
                                                                     : folder + "/" + name);
    }
    ::closedir(dir); // closes fd as well
    return removed;
}
