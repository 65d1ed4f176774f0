// The export of the command line, for scripts: the messages of the data file as it is on disk,
// less those that have expired (by the settings file's expiry period), written as iCalendar to
// a file or to standard output. It needs no window and no display, takes no lock, and writes
// nothing but the export: not the backup, not the settings, no folder.
#pragma once

#include "platform/t_date_time.h"
#include "platform/t_program_files.h"

#include <iosfwd>
#include <string>

// Exports the messages of files.data_file_name to target ("-" or "/dev/stdout": out; a character
// device such as /dev/null or a named pipe: written to as it is; otherwise a file replaced in
// one step, never a folder or any other kind of file) at the moment now, in the
// time zone named zone_name (see t_ical_export_options). Gives the status to end with: 0, or 1
// with the reason on err (the data file cannot be read, the export cannot be written). Lines
// of the data file that hold no message are left out, and err says how many.
int export_messages_to(const std::string& target, const t_files_to_read& files, t_date_time now,
                       const std::string& zone_name, std::ostream& out, std::ostream& err);

// The same for the program's own files, as the program run from this executable finds them,
// in the local time zone at the present moment.
int export_from_command_line(const std::string& target, std::ostream& out, std::ostream& err);
