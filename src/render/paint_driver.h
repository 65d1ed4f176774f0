// One paint of the calendar: background, the block tree, the centre tracking, the edit
// line's visibility, the crosshair and the hint. Nothing of a paint outlives it but what it
// hands back here and what it stores in the mover, the centre components and the hints.
#pragma once

#include "messages/t_mess_list.h"
#include "navigation/t_block_mover.h"
#include "navigation/t_centre_components.h"
#include "navigation/t_status_texts.h"
#include "platform/t_canvas.h"
#include "platform/t_clock.h"
#include "platform/t_locale_info.h"
#include "render/t_hinter.h"
#include "render/t_mess_lookup.h"
#include "render/t_reminder_line.h"
#include "settings/t_settings.h"

#include <string>

struct t_paint_context
{
    t_canvas& canvas;
    t_picture_loader& pictures;
    int box_width; // CalendarPaintBox
    int box_height;
    int panel_width; // CalendarPanel (the paint box plus its one-pixel bevel)
    int panel_height;
    const t_settings& settings;
    const t_locale_info& locale;
    const t_clock& clock;
    const t_mess_list& mess_list;
    t_block_mover& block_mover;
    t_centre_components& centre;
    bool zoom_timer_enabled; // a zoom press is held: no crosshair, no hint
    t_hinter* hinter;        // null while hints are off
    // A reminder to show on the hint line instead of the hint (also while hints are off); null
    // for none.
    t_reminder_line* reminder_line = nullptr;
};

// Why the edit line takes no entry after a paint; none when it does. The entry's level is the
// finest level the calendar draws at its size; the block under the crosshair must be of it.
enum class t_no_entry
{
    none,
    year_size,      // the calendar is at the year size or smaller
    between_blocks, // the crosshair is on a coarser block only: in a gap, on a title, an empty cell
    background,     // no block at all holds the crosshair
    too_small,      // the block of the entry's level there is too small to be drawn
    begun,          // the block under the crosshair has begun
};

struct t_paint_result
{
    t_status_texts status;
    bool edit_visible = false;
    t_no_entry no_entry = t_no_entry::begun; // edit_visible exactly when none
    // Set when the background file exists but could not be read as a picture; the paint
    // then filled with the background colour. The window tells the user (once per file).
    bool background_unreadable = false;
};

// One whole paint, in this order: background, the crosshair handed to the block mover, the
// block tree with the centre tracking, the edit line's visibility, then (unless a zoom press
// is held) the crosshair and the hint, or the reminder line's text in its place. The edit line
// is visible when the block under the crosshair is of the finest level drawn, begins in the
// future, and the outermost block is larger than the year size.
t_paint_result paint_calendar(t_paint_context& context);
// The same paint, looking messages up in lookup instead of context.mess_list.
t_paint_result paint_calendar(t_paint_context& context, const t_mess_lookup& lookup);
