// One paint of the calendar: see the header.
#include "render/paint_driver.h"

#include "messages/blk_date_time.h"
#include "messages/block_key.h"
#include "navigation/t_input_map.h"
#include "render/t_block_drawer.h"
#include "render/t_block_placement.h"
#include "render/t_block_tree_context.h"
#include "render/t_mess_list_lookup.h"
#include "render/t_top_level_block.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr int arm_far = 90; // the arms reach from the circle to 90 pixels from the centre

void fill_background(const t_paint_context& c)
{
    c.canvas.set_brush_colour(c.settings.background_colour);
    c.canvas.rectangle(-1, -1, c.box_width + 1, c.box_height + 1);
}

// The background colour, or the picture of the background file tiled from the paint box's
// top-left corner. A missing file leaves the background unpainted; a file that cannot be
// read as a picture gets the colour and is reported in result.
void paint_background(const t_paint_context& c, t_paint_result& result)
{
    if (!c.settings.bitmapped_background)
    {
        fill_background(c);
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(c.settings.background_bitmap_file, error))
        return;
    const auto picture = c.pictures.load(c.settings.background_bitmap_file);
    const int w = picture ? picture->width() : 0;
    const int h = picture ? picture->height() : 0;
    if (w <= 0 || h <= 0)
    {
        fill_background(c);
        result.background_unreadable = true;
        return;
    }
    for (int i = 0; i <= c.box_width / w; ++i)
        for (int j = 0; j <= c.box_height / h; ++j)
            c.canvas.draw(w * i, h * j, *picture);
}

void paint_crosshair(const t_paint_context& c)
{
    const int cx = c.box_width / 2;
    const int cy = c.box_height / 2;
    const int r = t_input_map::crosshair_radius; // the circle inside which a press zooms
    t_canvas& canvas = c.canvas;
    canvas.set_pen_colour(c.settings.crosshair_colour);
    // Block drawing leaves a clear brush; set it anyway so the circle stays hollow when no
    // block was drawn in this paint.
    canvas.set_brush_style(t_brush_style::clear);
    canvas.ellipse(cx - r, cy - r, cx + r, cy + r);
    canvas.move_to(cx - arm_far, cy);
    canvas.line_to(cx - r, cy);
    canvas.move_to(cx + r, cy);
    canvas.line_to(cx + arm_far + 1, cy);
    canvas.move_to(cx, cy - arm_far);
    canvas.line_to(cx, cy - r);
    canvas.move_to(cx, cy + r);
    canvas.line_to(cx, cy + arm_far + 1);
    canvas.set_pixel(cx, cy, c.settings.crosshair_colour);
}

// The block under the crosshair takes a message only when it is of the finest level drawn, when
// it begins in the future, and only above the year size.
t_no_entry no_entry(const t_paint_context& c, const t_status_texts& status)
{
    const t_block_mover& m = c.block_mover;
    if (!(m.get_size_x() > level_size[yr_level] || m.get_size_y() > level_size[yr_level]))
        return t_no_entry::year_size;
    const t_mess_key& key = status.edit_key;
    const int level = key_level(key);
    const auto entry_level =
        int(drawn_level(m.get_size_x(), m.get_size_y(), c.settings.messages_font_size));
    if (level < entry_level)
    {
        if (status.too_small)
            return t_no_entry::too_small;
        return level < 0 ? t_no_entry::background : t_no_entry::between_blocks;
    }
    const auto begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    if (!begins)
        return t_no_entry::between_blocks;
    return c.clock.now() < *begins ? t_no_entry::none : t_no_entry::begun;
}

void display_blocks(t_paint_context& c, const t_mess_lookup& lookup, t_paint_result& result)
{
    t_block_drawer drawer(c.canvas, c.settings, c.panel_width, c.panel_height);
    t_block_tree_context tree{drawer,        lookup,        c.settings,  c.locale,
                              c.centre,      result.status, c.box_width, c.box_height,
                              c.panel_width, c.panel_height};
    const t_block_mover& m = c.block_mover;
    t_top_level_block top(tree, c.clock, m.get_pos_x(), m.get_pos_y(), m.get_size_x(),
                          m.get_size_y());
    top.display();
}
} // namespace

t_paint_result paint_calendar(t_paint_context& context, const t_mess_lookup& lookup)
{
    t_paint_result result;
    paint_background(context, result);
    context.block_mover.set_centre(context.box_width / 2, context.box_height / 2);
    display_blocks(context, lookup, result);
    result.no_entry = no_entry(context, result.status);
    result.edit_visible = result.no_entry == t_no_entry::none;
    const std::string reminder =
        context.reminder_line ? context.reminder_line->text_at(context.block_mover) : "";
    if (!context.zoom_timer_enabled)
    {
        paint_crosshair(context);
        if (!reminder.empty())
            draw_hint_line(context.canvas, context.box_width, context.box_height, context.settings,
                           reminder);
        else if (context.hinter)
            context.hinter->display_next(context.canvas, context.box_width, context.box_height,
                                         context.settings);
    }
    return result;
}

t_paint_result paint_calendar(t_paint_context& context)
{
    const t_mess_list_lookup lookup(context.mess_list);
    return paint_calendar(context, lookup);
}
