// What a start-up read of the data file gives the main window: the messages that have not
// expired, the lines that could not be read as messages, and what went wrong, if anything.
#pragma once

#include "messages/t_mess_list.h"

#include <cstddef>
#include <string>
#include <vector>

struct t_mess_load_result
{
    t_mess_list list;
    // Lines of the data file that hold no readable message (not five integers and a text, or
    // a key that names no real date and time), byte for byte without their line ends, in file
    // order. They are written back unchanged after the messages at every save.
    std::vector<std::string> bad_lines;
    std::size_t bad_line_count = 0;
    // How many messages expired at this start-up and the file they were added to.
    std::size_t expired_count = 0;
    std::string archive_file_name;
    // Empty, or a text for the user: the data file exists but could not be read, or the backup
    // could not be written.
    std::string error;
};
