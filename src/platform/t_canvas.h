// The drawing surface that all rendering talks to. It follows the conventions of a classic
// GDI-style canvas: whole pixels; a rectangle (l, t, r, b) covers l..r-1 and t..b-1; a line
// from A to B draws A but not B; text is placed by the top-left corner of its cell; text
// height is the full cell height and text width the advance width; one-pixel pens and no
// antialiasing. Pen, brush and font are state of the canvas, as in the original drawing model.
#pragma once

#include "platform/t_colour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct t_point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const t_point&, const t_point&) = default;
};

struct t_rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const t_rect&, const t_rect&) = default;
};

// Font style bits, as stored in the messages font style setting.
enum t_font_style_bits : std::uint8_t
{
    fs_bold = 1,
    fs_italic = 2,
    fs_underline = 4,
    fs_strike_out = 8,
};
using t_font_style = std::uint8_t;

enum class t_brush_style
{
    solid,
    clear,
};

// A loaded picture that the canvas can draw; made by a t_picture_loader.
class t_picture
{
public:
    virtual ~t_picture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

class t_picture_loader
{
public:
    virtual ~t_picture_loader() = default;
    // The picture in the file, or null when the file cannot be read as a picture.
    virtual std::unique_ptr<t_picture> load(const std::string& file_name) = 0;
};

class t_canvas
{
public:
    virtual ~t_canvas() = default;

    virtual void set_pen_colour(t_colour colour) = 0;
    virtual void set_pen_width(int width) = 0;
    // Setting a brush colour also makes a clear brush solid.
    virtual void set_brush_colour(t_colour colour) = 0;
    virtual void set_brush_style(t_brush_style style) = 0;

    virtual void set_font_name(const std::string& name) = 0;
    virtual void set_font_size(int points) = 0;
    virtual void set_font_colour(t_colour colour) = 0;
    virtual void set_font_style(t_font_style style) = 0;

    // Outline with the pen, interior with the brush (a clear brush leaves it unfilled).
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void round_rect(int left, int top, int right, int bottom, int ellipse_w,
                            int ellipse_h) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void polygon(const std::vector<t_point>& points) = 0;
    // Pen only; the last point is not drawn.
    virtual void polyline(const std::vector<t_point>& points) = 0;
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
    virtual void set_pixel(int x, int y, t_colour colour) = 0;

    // Text in the current font; with a solid brush the text cells are filled with the brush
    // colour first, with a clear brush the background shows through.
    virtual void text_out(int x, int y, const std::string& text) = 0;
    // Like text_out, but clipped to clip; with a solid brush the whole of clip is filled first.
    virtual void text_rect(const t_rect& clip, int x, int y, const std::string& text) = 0;
    virtual int text_width(const std::string& text) = 0;
    virtual int text_height(const std::string& text) = 0;
    // Whether text reads from right to left: its first letter of a strong direction is one of
    // a right-to-left script (Hebrew, Arabic...). Digits, spaces and marks decide nothing.
    virtual bool reads_right_to_left(const std::string& text) = 0;

    virtual void draw(int x, int y, const t_picture& picture) = 0;
};
