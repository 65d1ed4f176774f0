// Block drawing: see the header. Geometry is kept in 64-bit integers and clamped into the
// canvas's int range only when handed over, so even absurd block positions cannot overflow.
#include "render/t_block_drawer.h"

#include "navigation/t_block_mover.h"
#include "platform/t_colour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using t_px = std::int64_t;

constexpr int corner = 18; // width and height of the ellipse that rounds every corner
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
    t_px x, y, w, h;
    t_px title_left; // L
    t_px shadow;     // D
    t_px top;        // T, top of the message line
    t_px bottom;     // B, bottom of the message line
};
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
    if (x < 0 && y < 0 && x + width > panel_width_ && y + height > panel_height_)
        return;

    t_block_geometry g{};
    g.x = round_half_even(x);
    g.y = round_half_even(y);
    g.w = round_half_even(width);
    g.h = round_half_even(height);

    // The title takes 26 % of a strip 20 % as high as the block, but never less than the
    // messages' size; only a title at its own size gets the 3D shadow.
    const int s0 = round_half_even(double(g.h) * 20 * 0.01 * 26 * 0.01);
    const int font_size = settings_.messages_font_size;
    const bool shadowed = !(font_size > s0);
    const int title_size = shadowed ? s0 : font_size;

    canvas_.set_font_name(measure_face);
    canvas_.set_font_size(title_size);
    const t_px e = canvas_.text_height(measure_text);
    const t_px tw = canvas_.text_width(title);
    g.title_left = round_half_even(double(g.x) + 0.5 * double(g.w) - 0.5 * double(tw));
    g.shadow = round_half_even(6.0 * double(e) * 0.01);

    canvas_.set_font_size(font_size);
    const t_px m = t_px(canvas_.text_height(measure_text)) + 2;
    g.top = g.y + e + g.shadow + 4;
    g.bottom = g.top + m;

    const t_px right = g.x + g.w;
    const t_px lower = g.y + g.h;
    const int level = settings_.graphics_level;

    canvas_.set_pen_colour(cl_gray);
    switch (level)
    {
    case 0:
        canvas_.set_pen_width(1);
        canvas_.polyline(
            {pt(g.x, g.y), pt(right, g.y), pt(right, lower), pt(g.x, lower), pt(g.x, g.y)});
        break;
    case 1:
        canvas_.set_pen_width(1);
        canvas_.set_brush_colour(settings_.block_colour);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.round_rect(px(g.x), px(g.y), px(right), px(lower), corner, corner);
        break;
    case 2:
        canvas_.set_pen_width(2);
        canvas_.set_brush_style(t_brush_style::clear);
        canvas_.round_rect(px(g.x + 2), px(g.y + 2), px(right + 2), px(lower + 2), corner, corner);
        canvas_.round_rect(px(g.x + 1), px(g.y + 1), px(right + 1), px(lower + 1), corner, corner);
        canvas_.set_pen_width(1);
        canvas_.set_brush_colour(settings_.block_colour);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.round_rect(px(g.x), px(g.y), px(right), px(lower), corner, corner);
        break;
    default:
        break;
    }

    // The silver strip behind the title and the message line.
    if (level != 0)
    {
        canvas_.set_pen_width(1);
        canvas_.set_brush_colour(cl_silver);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.round_rect(px(g.x), px(g.y), px(right), px(g.bottom), corner, corner);
    }

    // The message line, one line cut off at the right edge of its rectangle.
    canvas_.set_font_name(settings_.messages_font_name);
    canvas_.set_font_size(font_size);
    canvas_.set_font_colour(settings_.messages_font_colour);
    canvas_.set_font_style(settings_.messages_font_style);
    canvas_.set_brush_colour(cl_silver);
    canvas_.set_brush_style(level == 0 ? t_brush_style::clear : t_brush_style::solid);
    const t_rect line{px(g.x + 1), px(g.top), px(right - 1), px(g.bottom)};
    canvas_.text_rect(line, px(g.x + 5), px(g.top + 1), message);

    // In 3D a message sits in a sunken bevel: dark along the left and top, light on the right.
    if (level == 2 && !message.empty())
    {
        canvas_.set_pen_colour(cl_gray);
        canvas_.set_brush_colour(cl_gray);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.polygon({pt(g.x + 1, g.bottom - 1), pt(g.x + 1, g.top), pt(right - 2, g.top),
                         pt(right - 4, g.top + 2), pt(g.x + 3, g.top + 2),
                         pt(g.x + 3, g.bottom - 1)});
        canvas_.set_pen_colour(cl_white);
        canvas_.set_brush_colour(cl_white);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.polygon({pt(right - 2, g.top + 1), pt(right - 2, g.bottom - 1),
                         pt(right - 4, g.bottom - 1), pt(right - 4, g.top + 3)});
    }

    // The title: bold, italic and red when current, underlined when messages lie deeper.
    t_font_style style = fs_bold;
    if (current)
        style |= fs_italic;
    if (hidden)
        style |= fs_underline;
    canvas_.set_font_name(settings_.titles_font_name);
    canvas_.set_font_style(style);
    canvas_.set_font_size(title_size);
    if (level == 2 && shadowed)
    {
        canvas_.set_font_colour(cl_gray);
        canvas_.set_brush_colour(cl_silver);
        canvas_.set_brush_style(t_brush_style::solid);
        canvas_.text_out(px(g.title_left + g.shadow), px(g.y + 2 + g.shadow), title);
    }
    canvas_.set_font_colour(current ? cl_red : settings_.titles_font_colour);
    canvas_.set_brush_style(t_brush_style::clear);
    canvas_.text_out(px(g.title_left), px(g.y + 2), title);
}
