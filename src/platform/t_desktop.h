// The outside programs and documents the program opens.
#pragma once

#include <string>

class t_desktop
{
public:
    virtual ~t_desktop() = default;
    // Starts the desktop's text viewer on file (one argument, no shell); false if it fails.
    virtual bool start_viewer(const std::string& file) = 0;
    // Shows the help document at anchor ("" for its contents); false if it cannot be opened.
    virtual bool show_help(const std::string& anchor) = 0;
};
