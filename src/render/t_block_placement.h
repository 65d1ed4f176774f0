// Bringing one block under the crosshair: the outermost block's position and size at which
// the block of a given key lies with its centre on the crosshair, either zoomed to the size
// from which the block's level is drawn or at the size the calendar has now. The block's
// rectangle comes from the blocks' own layout rule and its face from the block drawing's
// rounding, so the next paint draws it exactly there and the centre block tracking finds the
// crosshair on it at every level down to its own.
#pragma once

#include "messages/t_mess_key.h"
#include "navigation/t_block_mover.h"
#include "platform/t_date_time.h"

#include <cstdint>
#include <optional>

struct t_block_placement
{
    // The outermost block.
    double pos_x;
    double pos_y;
    double size_x;
    double size_y;
};

struct t_block_rect
{
    double x;
    double y;
    double w;
    double h;
};

// The smallest outermost size at which blocks of level are drawn: the level's size, or its
// threshold scaled by the messages font size when that is larger.
double level_zoom_size(unsigned level, std::uint16_t messages_font_size);

// The finest level whose blocks are drawn with the outermost block of this size (its width or
// its height reaching the level's threshold); the year when not even years are drawn.
unsigned drawn_level(double size_x, double size_y, std::uint16_t messages_font_size);

// The rectangle of the block of key at level inside the outermost block (pos_x, pos_y,
// size_x, size_y) whose first year is first_yr. Empty when the key does not name a block of
// that level (a component at or above level is out of range, or one is -1) or its year is
// not one of the four drawn (first_yr to first_yr + 3). Components below level are ignored.
// The day grids begin their weeks on first_day_of_week (0 = Sunday, the grid of every
// function here unless told otherwise).
std::optional<t_block_rect> rect_of_block(const t_mess_key& key, unsigned level,
                                          const t_block_placement& outermost, std::int32_t first_yr,
                                          std::uint8_t first_day_of_week = 0);

// The outermost block of size size_x x size_y placed so that the block of key at level has
// its centre on the crosshair of a paint box of box_width x box_height (the point
// box_width div 2, box_height div 2). today gives the first year drawn. Empty when rect_of_block
// is.
std::optional<t_block_placement> placement_at_size(const t_mess_key& key, unsigned level,
                                                   double size_x, double size_y, int box_width,
                                                   int box_height, t_date_time today,
                                                   std::uint8_t first_day_of_week = 0);

// The same, zoomed: the outermost block square at level_zoom_size(level).
std::optional<t_block_placement> placement_zoomed(const t_mess_key& key, unsigned level,
                                                  int box_width, int box_height,
                                                  std::uint16_t messages_font_size,
                                                  t_date_time today,
                                                  std::uint8_t first_day_of_week = 0);

// Moves the block mover to placement for a paint box of box_width x box_height: its crosshair
// is set to the box's centre first, as the next paint would set it, so that paint does not
// shift the picture again.
void apply_placement(t_block_mover& mover, const t_block_placement& placement, int box_width,
                     int box_height);

// Zooms to level and brings the block of key under the crosshair: its centre on the crosshair
// where that centre lies on the faces of the block and of the drawn blocks around it, else the
// nearest pixel of them that does. False (the mover unchanged) when placement_zoomed gives
// nothing.
bool bring_block_under_crosshair(t_block_mover& mover, const t_mess_key& key, unsigned level,
                                 int box_width, int box_height, std::uint16_t messages_font_size,
                                 t_date_time today, std::uint8_t first_day_of_week = 0);

// Brings the present moment itself under the crosshair at the calendar's present size: the
// centre of the present quarter hour as it lies at this size (inside today's day, this month
// and this year), or, where that point lies off the face of a drawn block that holds the
// present moment (a cut corner), the nearest pixel that lies on all of them. Every zoom in from
// there stays on the blocks of the present moment.
void centre_on_now(t_block_mover& mover, int box_width, int box_height,
                   std::uint16_t messages_font_size, t_date_time now,
                   std::uint8_t first_day_of_week = 0);
