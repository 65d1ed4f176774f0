// Writing an export: a file meant for others, so a new one is created with the permissions the
// user's umask gives (0644 under 022), not the private ones of the program's own files. It is
// written in one step, as the data file is: the text goes, piece by piece as it is made, to a
// temporary beside the file, which takes the file's place only once it is whole and on disk;
// the old file stays whole until then, and one that is replaced keeps its permissions.
#pragma once

#include "messages/ical/ical_writer.h"

#include <functional>
#include <string>
#include <string_view>

// Writes what produce hands its sink (see t_ical_sink). Empty, or what went wrong (the old
// file is then as it was).
std::string write_export_file(const std::string& path,
                              const std::function<void(const t_ical_sink&)>& produce);
// The same for a text made before.
std::string write_export_file(const std::string& path, std::string_view text);
