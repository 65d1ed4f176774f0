// The sync state's own file beside the data file ("horavex.sync"), read at the start of a sync
// and written after it through the one atomic writer, for its owner's eyes only (0600).
#pragma once

#include "messages/t_sync_state.h"

#include <string>

struct t_sync_state_read
{
    t_sync_state state;
    // Empty, or why the file's state was not taken (it was unreadable, cut or of another
    // collection): the sync then compares every event with the server.
    std::string note;
};

// The state kept for collection in the file at path: an empty one (of that collection) when
// there is no file, the file cannot be read, or it holds another collection's state.
t_sync_state_read load_sync_state(const std::string& path, const std::string& collection);

// Writes the state in place of the file in one step, readable and writable by its owner
// alone; empty, or what went wrong (the old file then stays as it was).
std::string save_sync_state(const std::string& path, const t_sync_state& state);
