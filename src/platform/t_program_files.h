// Where the program's files live. Its own read-only files (the default background picture,
// the help document) sit beside the executable, or in ../share/horavex for an installed copy.
// The files it writes (settings, data, backup, log) sit beside the executable when that
// folder is the program's own and writable, and in the per-user data folder otherwise.
#pragma once

#include <string>

struct t_program_files
{
    std::string program_dir;  // the executable's folder, with a trailing "/"
    std::string resource_dir; // where jade.bmp and the help document are, trailing "/"
    std::string data_dir;     // where the written files go, trailing "/"

    std::string settings_file_name() const { return data_dir + "horavex.ini"; }
    std::string log_file_name() const { return data_dir + "horavex.log"; }
    std::string data_file_name() const { return data_dir + "horavex.dat"; }
    std::string backup_file_name() const { return data_dir + "horavex.bak"; }
    std::string help_file_name() const { return resource_dir + "horavex-help.html"; }
};

// Decides the three folders for an executable in executable_dir; user_data_dir is the
// per-user application data folder, created when it is chosen.
t_program_files locate_program_files(const std::string& executable_dir,
                                     const std::string& user_data_dir);
