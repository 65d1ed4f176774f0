// The block drawn at a point of the calendar: the innermost block whose face, as a paint at the
// outermost block's present size and place draws it, holds that pixel. The same rule names the
// block under the crosshair in every paint, so a point's block and the crosshair's agree.
#pragma once

#include "messages/t_mess_key.h"
#include "render/t_block_placement.h"

#include <cstdint>

// What decides which blocks a paint draws and how their faces lie.
struct t_drawn_area
{
    int panel_width; // the calendar panel: blocks wholly off it are not drawn
    int panel_height;
    int graphics_level;
    std::uint16_t messages_font_size;
    std::uint8_t first_day_of_week = 0; // of the month grids' weeks, 0 = Sunday
};

// The key of the innermost block drawn with its face on the pixel (x, y) of the paint box, -1
// below its level; all -1 where no block is (the background, the outermost block's own face).
// first_yr is the year drawn first (today's).
t_mess_key block_at_point(const t_block_placement& outermost, const t_drawn_area& area, int x,
                          int y, std::int32_t first_yr);
