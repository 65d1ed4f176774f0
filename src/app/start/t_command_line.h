// The program's command line: its own options in one table, the help and version texts, and
// the reading of the arguments, once before the application object exists (Qt's options are
// still among them then: only they are let through) and once after Qt has taken its own
// options out.
#pragma once

#include <string>
#include <vector>

enum class t_command_action
{
    run,              // start the program
    help,             // print the help and exit
    version,          // print the version and exit
    export_icalendar, // write the messages to the file named by value as iCalendar and exit
    sync,             // sync once with the calendar server and exit (value: a password file)
    usage_error,      // print the fault and the usage to standard error and exit
};

// Whether Qt's own options (-platform, -display, -style, ...) may still be among the arguments.
enum class t_qt_options
{
    still_there, // before the application object: only the program's own options are answered
    taken_out,   // after it: whatever is left and not the program's own is a fault
};

struct t_command_line
{
    t_command_action action = t_command_action::run;
    std::string output;          // for standard output: the help or the version
    std::string error;           // for standard error: what is wrong, then the usage
    int exit_status = 0;         // the status to end with, for help, version and usage_error
    std::string value;           // the chosen option's value (export_icalendar: the file)
    bool names_platform = false; // a -platform option chooses Qt's platform (still_there only)
};

inline constexpr const char* program_version = HORAVEX_VERSION;

// Reads args (args[0] is the program's path). The first of the program's own options decides.
t_command_line read_command_line(const std::vector<std::string>& args, t_qt_options qt);

// The usage and every option, as --help prints it.
std::string usage_text();
