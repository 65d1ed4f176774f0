// Loads pictures for the canvas in any format that Qt reads, chosen by the file's extension
// (and, failing that, by its contents). The file is opened the way every file of the program
// is: without waiting, and only when it is a regular file (a link to one will do), so that a
// named pipe or a device chosen as the background is reported like an unreadable picture.
#pragma once

#include "platform/t_canvas.h"

#include <string>

class qt_picture_loader : public t_picture_loader
{
public:
    // Null when the file is missing, is not a regular file or cannot be read as a picture.
    std::unique_ptr<t_picture> load(const std::string& file_name) override;

    // The same, saying why there is no picture in problem (empty when there is one).
    std::unique_ptr<t_picture> read_picture(const std::string& file_name, std::string& problem);
};
