// Where the program's files live. Its own read-only files (the default background picture,
// the help document and its translations) sit beside the executable, or in
// ../share/horavex/resources for an installed copy (../share/horavex for one installed by an
// earlier version).
// The files it writes sit beside the executable when that folder is the program's own and
// writable (a self-contained copy). Otherwise they go to the per-user folders of the desktop's
// base-directory rules: the settings to $XDG_CONFIG_HOME/horavex (~/.config/horavex), the
// data, backup and log to $XDG_DATA_HOME/horavex (~/.local/share/horavex).
#pragma once

#include <functional>
#include <string>
#include <vector>

// The two per-user folders of the program, without a trailing "/".
struct t_user_folders
{
    std::string config_dir;
    std::string data_dir;
};

// The folders as the environment names them: $XDG_CONFIG_HOME and $XDG_DATA_HOME, each
// followed by "/horavex"; a variable that is unset, empty or not an absolute path gives
// $HOME/.config and $HOME/.local/share instead. getenv is the variable lookup (std::getenv
// for the real environment).
t_user_folders user_folders_from(const std::function<const char*(const char*)>& getenv);
t_user_folders user_folders_from_environment();

struct t_program_files
{
    std::string program_dir;     // the executable's folder, with a trailing "/"
    std::string resource_dir;    // where jade.bmp and the help document are, trailing "/"
    std::string data_dir;        // where the data, backup and log go, trailing "/"
    std::string config_dir = {}; // where the settings go, trailing "/"; empty: data_dir

    // This run found the messages or settings in a program folder it cannot write and
    // carried them over to the per-user folders, where every change is kept from now on.
    bool changes_moved = false;
    // Empty, or what went wrong while the folders were made or files moved to them.
    std::string problem = {};

    std::string settings_file_name() const
    {
        return (config_dir.empty() ? data_dir : config_dir) + "horavex.ini";
    }
    std::string log_file_name() const { return data_dir + "horavex.log"; }
    std::string data_file_name() const { return data_dir + "horavex.dat"; }
    std::string backup_file_name() const { return data_dir + "horavex.bak"; }
    std::string help_file_name() const { return resource_dir + "horavex-help.html"; }

    // The text for the user when changes_moved is set: "... changes are kept in <folder> from
    // now on"; empty otherwise.
    std::string changes_moved_notice() const;
};

// The help document in the user's language: for help_file, the English document
// ".../horavex-help.html", the first of languages (most wanted first, written "de-DE" or
// "de_DE") with a document of its own beside it, ".../horavex-help.de_DE.html", else
// ".../horavex-help.de.html"; help_file itself when no language has one. A language that is
// not a plain tag of letters, digits, '-' and '_' is passed over.
std::string help_file_for_languages(const std::string& help_file,
                                    const std::vector<std::string>& languages);

// Whether the program may create and replace files in the folder.
bool folder_is_writable(const std::string& dir);

// The folder of the program's own files (jade.bmp, the help document, the translations) for an
// executable in executable_dir, with a trailing "/": beside it, or for an installed copy the
// ../share/horavex/resources above it (or ../share/horavex, the earlier place). Finding it makes, moves and copies nothing, so the translations
// can be loaded before the texts locate_program_files composes.
std::string resource_folder_of(const std::string& executable_dir);

// Decides the folders for an executable in executable_dir and makes the per-user folders
// (mode 0700) when they are chosen. Moves, once, the settings file from where earlier
// versions kept it (the per-user data folder) to the per-user settings folder. A program
// folder that holds the program's files but cannot be written (can_write says so) is read
// once: its settings, data and log are copied to the per-user folders where these hold none
// yet, and changes_moved is set. Never replaces a file that is already in a per-user folder;
// a failed move or copy is described in problem and leaves the files where they were.
t_program_files locate_program_files(
    const std::string& executable_dir, const t_user_folders& user,
    const std::function<bool(const std::string& dir)>& can_write = folder_is_writable);

// The data file and the settings file as they are now, for a run that writes nothing (the
// export of the command line): the files of the folders locate_program_files chooses, found
// without making, moving or copying anything. Where a per-user folder holds no such file yet,
// the one locate_program_files would carry over is named instead: the settings that earlier
// versions kept in the per-user data folder, the files of a program folder it cannot write.
struct t_files_to_read
{
    std::string data_file_name;
    std::string settings_file_name;
};
t_files_to_read locate_files_to_read(
    const std::string& executable_dir, const t_user_folders& user,
    const std::function<bool(const std::string& dir)>& can_write = folder_is_writable);

// The same with user_data_dir as both per-user folders: the settings stay beside the data, as
// earlier versions kept them.
t_program_files locate_program_files(const std::string& executable_dir,
                                     const std::string& user_data_dir);
