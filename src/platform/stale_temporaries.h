// Clearing away the temporaries of saves that never finished: a save cut short (the program
// killed, the machine stopped) leaves its ".<name>.XXXXXX.tmp" beside the file it was to
// replace. Meant for the start of a run, while this copy holds the lock on its files, so that
// no save of another copy can be in progress.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's files that saves replace in one step.
inline constexpr std::array<std::string_view, 3> replaced_file_names = {
    "horavex.ini", "horavex.dat", "horavex.bak"};

// Removes from folder every regular file whose name is a temporary of one of file_names (see
// t_atomic_file_writer::is_temporary_name); links, folders and every other name are left
// alone. Gives the paths removed; a folder that cannot be read gives none.
std::vector<std::string>
remove_stale_temporaries(const std::string& folder,
                         std::span<const std::string_view> file_names = replaced_file_names);
