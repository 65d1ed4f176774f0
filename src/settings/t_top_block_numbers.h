// Where the outermost block lies and how large it is, as the settings file keeps it.
#pragma once

// The six numbers of the "Top Block" section, in the order they are read.
struct t_top_block_numbers
{
    double centre_x = 0;
    double centre_y = 0;
    double pos_x = 0;
    double pos_y = 0;
    double size_x = 0;
    double size_y = 0;
};
