// "horavex --sync": one sync of the messages with the calendar set up in the Sync dialog, with
// no window and no display, for scripts and timers. The password comes from the secret store,
// or from a file that only its owner can read. Status 0 when both sides are in step, else 1
// with the reason on standard error.
#pragma once

#include "platform/t_date_time.h"
#include "platform/t_locale_info.h"
#include "platform/t_program_files.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

struct t_command_line_sync
{
    t_program_files files;
    std::string password_file; // empty: the secret store
    t_date_time now;
    std::string zone_name;
    t_locale_info locale;
};

// The sync over the program's files (the caller holds the single-copy lock).
int sync_program_files(const t_command_line_sync& run, std::ostream& out, std::ostream& err);

// What a window that holds the lock answered when asked to sync: nothing when it did not
// answer, else empty or the reason the sync failed.
using t_ask_window_to_sync =
    std::function<std::optional<std::string>(const std::string& lock_file_name)>;

// The whole command: the program's files found as the window finds them, the single-copy lock
// taken (or, while a window runs on the same files, that window asked to sync and its answer
// waited for), then sync_program_files.
int sync_from_command_line(const std::string& password_file, const t_ask_window_to_sync& ask,
                           std::ostream& out, std::ostream& err);

// The password in file, which must be a regular file readable by its owner alone: empty and
// password set, or why not.
std::string read_password_file(const std::string& file, std::string& password);
