// A canvas for tests: it draws nothing and records every drawing call together with the pen,
// brush and font in force, and it measures text with fixed, settable metrics, so rendering
// tests can say "a rounded rectangle from (10, 20) to (210, 170) in yellow".
#pragma once

#include "platform/t_canvas.h"

#include <functional>
#include <string>
#include <vector>

struct t_canvas_font
{
    std::string name = "Arial";
    int size = 8;
    t_colour colour = cl_window_text;
    t_font_style style = 0;
};

enum class t_canvas_op
{
    rectangle,
    round_rect,
    ellipse,
    polygon,
    polyline,
    line,
    pixel,
    text_out,
    text_rect,
    picture,
};

struct t_canvas_call
{
    t_canvas_op op;
    std::vector<t_point> points; // corners (rectangle-like calls: top-left, bottom-right)
    t_rect clip{};               // text_rect only
    std::string text;
    t_colour pen_colour;
    int pen_width;
    t_colour brush_colour;
    t_brush_style brush_style;
    t_canvas_font font;
    t_colour pixel_colour = 0; // pixel only
};

class t_recording_canvas : public t_canvas
{
public:
    using metric = std::function<int(const t_canvas_font&, const std::string&)>;

    t_recording_canvas();

    // Text metrics; by default a text is (font size x 5 / 3) pixels high and 7 pixels a
    // character wide.
    metric height_of;
    metric width_of;

    std::vector<t_canvas_call> calls;
    std::vector<t_canvas_call> of(t_canvas_op op) const;

    void set_pen_colour(t_colour colour) override { pen_colour_ = colour; }
    void set_pen_width(int width) override { pen_width_ = width; }
    void set_brush_colour(t_colour colour) override;
    void set_brush_style(t_brush_style style) override { brush_style_ = style; }
    void set_font_name(const std::string& name) override { font_.name = name; }
    void set_font_size(int points) override { font_.size = points; }
    void set_font_colour(t_colour colour) override { font_.colour = colour; }
    void set_font_style(t_font_style style) override { font_.style = style; }

    void rectangle(int left, int top, int right, int bottom) override;
    void round_rect(int left, int top, int right, int bottom, int ellipse_w,
                    int ellipse_h) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void polygon(const std::vector<t_point>& points) override;
    void polyline(const std::vector<t_point>& points) override;
    void move_to(int x, int y) override { pen_pos_ = {x, y}; }
    void line_to(int x, int y) override;
    void set_pixel(int x, int y, t_colour colour) override;
    void text_out(int x, int y, const std::string& text) override;
    void text_rect(const t_rect& clip, int x, int y, const std::string& text) override;
    int text_width(const std::string& text) override { return width_of(font_, text); }
    int text_height(const std::string& text) override { return height_of(font_, text); }
    // A first letter from the Hebrew to Arabic blocks, or their presentation forms.
    bool reads_right_to_left(const std::string& text) override;
    void draw(int x, int y, const t_picture& picture) override;

    const t_canvas_font& font() const { return font_; }
    t_brush_style brush_style() const { return brush_style_; }
    int pen_width() const { return pen_width_; }

private:
    t_canvas_call record(t_canvas_op op, std::vector<t_point> points) const;

    t_colour pen_colour_ = cl_black;
    int pen_width_ = 1;
    t_colour brush_colour_ = cl_white;
    t_brush_style brush_style_ = t_brush_style::solid;
    t_canvas_font font_;
    t_point pen_pos_{};
};
