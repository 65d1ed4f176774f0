// Loads pictures for the canvas in any format that Qt reads, chosen by the file's extension
// (and, failing that, by its contents).
#pragma once

#include "platform/t_canvas.h"

class qt_picture_loader : public t_picture_loader
{
public:
    // Null when the file is missing or cannot be read as a picture.
    std::unique_ptr<t_picture> load(const std::string& file_name) override;
};
