// The sync state's file: see the header.
#include "messages/sync_state_file.h"

#include "platform/file_access.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/translatable.h"

#include <sys/stat.h>

t_sync_state_read load_sync_state(const std::string& path, const std::string& collection)
{
    t_sync_state_read read;
    read.state.collection = collection;
    if (file_presence(path) == t_file_presence::absent)
        return read;
    std::string bytes;
    if (const std::string problem = read_regular_file(path, bytes); !problem.empty())
    {
        read.note = problem;
        return read;
    }
    const auto state = parse_sync_state(bytes);
    if (!state)
        read.note = with_arguments(
            translated("sync_state_file", "The sync state %1 is damaged; every event is compared "
                                          "with the server."),
            {path});
    else if (state->collection == collection)
        read.state = *state;
    return read;
}

std::string save_sync_state(const std::string& path, const t_sync_state& state)
{
    // The writer gives a replacing file the old one's permissions: an old file readable by
    // others is made private first.
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0077) != 0)
        ::chmod(path.c_str(), 0600);
    return replace_file(path, format_sync_state(state));
}
