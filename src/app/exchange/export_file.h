// Writing an export: a file meant for others, so a new one is created with the permissions the
// user's umask gives (0644 under 022), not the private ones of the program's own files. It is
// written in one step, as the data file is: the old file stays whole until the new one is
// complete, and one that is replaced keeps its permissions.
#pragma once

#include <string>
#include <string_view>

// Empty, or what went wrong (the old file is then as it was).
std::string write_export_file(const std::string& path, std::string_view text);
