// Block drawing: see the header. Geometry is kept in 64-bit integers and clamped into the
// canvas's int range only when handed over, so even absurd block positions cannot overflow.
#include "render/t_block_drawer.h"

#include "navigation/t_block_mover.h"
#include "platform/t_colour.h"
#include "render/block_face.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using t_px = std::int64_t;

constexpr const char* measure_face = "Times New Roman";
constexpr const char* measure_text = "X";

int px(t_px v)
{
    return int(
        std::clamp<t_px>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

t_point pt(t_px x, t_px y)
{
    return {px(x), px(y)};
}

// The whole-pixel layout of one block.
struct t_block_geometry
{
    t_px x = 0, y = 0, w = 0, h = 0;
    int title_size = 0;    // S, points
    bool shadowed = false; // the title is at its own size and may get the 3D shadow
    t_px title_left = 0;   // L
    t_px shadow = 0;       // D, offset of the title shadow
    t_px top = 0;          // T, top of the message line
    t_px bottom = 0;       // B, bottom of the message line

    t_px right() const { return x + w; }
    t_px lower() const { return y + h; }
};

// Rounds the block to whole pixels and measures its title and message line. The title size is
// 26 % of a strip 20 % as high as the block, but never less than the messages' size.
t_block_geometry lay_out(t_canvas& canvas, int messages_size, const std::string& title, double x,
                         double y, double width, double height)
{
    t_block_geometry g;
    g.x = round_half_even(x);
    g.y = round_half_even(y);
    g.w = round_half_even(width);
    g.h = round_half_even(height);

    const int s0 = round_half_even(double(g.h) * 20 * 0.01 * 26 * 0.01);
    g.shadowed = !(messages_size > s0);
    g.title_size = g.shadowed ? s0 : messages_size;

    canvas.set_font_name(measure_face);
    canvas.set_font_size(g.title_size);
    const t_px e = canvas.text_height(measure_text);
    const t_px tw = canvas.text_width(title);
    g.title_left = round_half_even(double(g.x) + 0.5 * double(g.w) - 0.5 * double(tw));
    g.shadow = round_half_even(6.0 * double(e) * 0.01);

    canvas.set_font_size(messages_size);
    const t_px m = t_px(canvas.text_height(measure_text)) + 2;
    g.top = g.y + e + g.shadow + 4;
    g.bottom = g.top + m;
    return g;
}

void round_rect(t_canvas& canvas, t_px left, t_px top, t_px right, t_px bottom)
{
    canvas.round_rect(px(left), px(top), px(right), px(bottom), block_corner, block_corner);
}

void draw_frame(t_canvas& canvas, int level, t_colour face, t_colour frame,
                const t_block_geometry& g)
{
    canvas.set_pen_colour(frame);
    switch (level)
    {
    case 0:
        canvas.set_pen_width(1);
        canvas.polyline({pt(g.x, g.y), pt(g.right(), g.y), pt(g.right(), g.lower()),
                         pt(g.x, g.lower()), pt(g.x, g.y)});
        break;
    case 1:
        canvas.set_pen_width(1);
        canvas.set_brush_colour(face);
        canvas.set_brush_style(t_brush_style::solid);
        round_rect(canvas, g.x, g.y, g.right(), g.lower());
        break;
    case 2:
        // Two wide outlines below the face leave a grey shadow along the right and bottom.
        canvas.set_pen_width(2);
        canvas.set_brush_style(t_brush_style::clear);
        round_rect(canvas, g.x + 2, g.y + 2, g.right() + 2, g.lower() + 2);
        round_rect(canvas, g.x + 1, g.y + 1, g.right() + 1, g.lower() + 1);
        canvas.set_pen_width(1);
        canvas.set_brush_colour(face);
        canvas.set_brush_style(t_brush_style::solid);
        round_rect(canvas, g.x, g.y, g.right(), g.lower());
        break;
    default:
        break;
    }
}

// The silver strip behind the title and the message line.
void draw_strip(t_canvas& canvas, t_colour strip, const t_block_geometry& g)
{
    canvas.set_pen_width(1);
    canvas.set_brush_colour(strip);
    canvas.set_brush_style(t_brush_style::solid);
    round_rect(canvas, g.x, g.y, g.right(), g.bottom);
}

// One line of message; a solid brush fills the whole rectangle silver even for an empty
// message. The message begins 4 pixels inside the line's left edge and is cut off at its right
// edge; one that reads right to left begins at the right, 4 pixels inside, and is cut off at
// the left, so that its beginning shows.
void draw_message_line(t_canvas& canvas, const t_settings& settings, const std::string& message,
                       const t_block_geometry& g)
{
    canvas.set_font_name(settings.messages_font_name);
    canvas.set_font_size(settings.messages_font_size);
    canvas.set_font_colour(settings.messages_font_colour);
    canvas.set_font_style(settings.messages_font_style);
    canvas.set_brush_colour(settings.drawing_colours.strip);
    canvas.set_brush_style(settings.graphics_level == 0 ? t_brush_style::clear
                                                        : t_brush_style::solid);
    const t_rect line{px(g.x + 1), px(g.top), px(g.right() - 1), px(g.bottom)};
    const int x = canvas.reads_right_to_left(message)
                      ? px(g.right() - 5) - canvas.text_width(message)
                      : px(g.x + 5);
    canvas.text_rect(line, x, px(g.top + 1), message);
}

// The sunken bevel of a 3D message: dark along the left and top, light down the right.
void draw_bevel(t_canvas& canvas, const t_drawing_colours& colours, const t_block_geometry& g)
{
    canvas.set_pen_colour(colours.frame);
    canvas.set_brush_colour(colours.frame);
    canvas.set_brush_style(t_brush_style::solid);
    canvas.polygon({pt(g.x + 1, g.bottom - 1), pt(g.x + 1, g.top), pt(g.right() - 2, g.top),
                    pt(g.right() - 4, g.top + 2), pt(g.x + 3, g.top + 2),
                    pt(g.x + 3, g.bottom - 1)});
    canvas.set_pen_colour(colours.bevel_light);
    canvas.set_brush_colour(colours.bevel_light);
    canvas.set_brush_style(t_brush_style::solid);
    canvas.polygon({pt(g.right() - 2, g.top + 1), pt(g.right() - 2, g.bottom - 1),
                    pt(g.right() - 4, g.bottom - 1), pt(g.right() - 4, g.top + 3)});
}

// The title, centred on the block and never clipped: bold, italic and red when current,
// underlined when messages lie deeper; in 3D a grey copy on silver lies under it.
void draw_title(t_canvas& canvas, const t_settings& settings, const std::string& title,
                bool current, bool hidden, const t_block_geometry& g)
{
    t_font_style style = fs_bold;
    if (current)
        style |= fs_italic;
    if (hidden)
        style |= fs_underline;
    canvas.set_font_name(settings.titles_font_name);
    canvas.set_font_style(style);
    canvas.set_font_size(g.title_size);
    if (settings.graphics_level == 2 && g.shadowed)
    {
        canvas.set_font_colour(settings.drawing_colours.frame);
        canvas.set_brush_colour(settings.drawing_colours.strip);
        canvas.set_brush_style(t_brush_style::solid);
        canvas.text_out(px(g.title_left + g.shadow), px(g.y + 2 + g.shadow), title);
    }
    canvas.set_font_colour(current ? settings.drawing_colours.present
                                   : settings.titles_font_colour);
    canvas.set_brush_style(t_brush_style::clear);
    canvas.text_out(px(g.title_left), px(g.y + 2), title);
}
} // namespace

t_block_drawer::t_block_drawer(t_canvas& canvas, const t_settings& settings, int panel_width,
                               int panel_height)
    : canvas_(canvas), settings_(settings), panel_width_(panel_width), panel_height_(panel_height)
{
}

void t_block_drawer::draw_block(const std::string& title, const std::string& message, bool current,
                                double x, double y, double width, double height, bool hidden)
{
    // A block that encloses the whole calendar area shows nothing of itself.
    if (encloses_area(x, y, width, height, panel_width_, panel_height_))
        return;

    const auto g = lay_out(canvas_, settings_.messages_font_size, title, x, y, width, height);
    const int level = settings_.graphics_level;
    draw_frame(canvas_, level, settings_.block_colour, settings_.drawing_colours.frame, g);
    if (level != 0)
        draw_strip(canvas_, settings_.drawing_colours.strip, g);
    draw_message_line(canvas_, settings_, message, g);
    if (level == 2 && !message.empty())
        draw_bevel(canvas_, settings_.drawing_colours, g);
    draw_title(canvas_, settings_, title, current, hidden, g);
}
