// Recording canvas: see the header.
#include "platform/t_recording_canvas.h"

#include <cctype>

// Appends one t_canvas_call per drawing call to calls, stamped with the pen, brush and font in
// force at that moment, so later changes of state leave earlier entries as they were. The setters
// only change that state; the drawing methods take the snapshot through record and add what is
// their own, such as text, clip or pixel colour. Set the state first, draw, then read calls or
// filter it with of. The default height uses integer division, so size 8 gives 8 * 5 / 3 = 13.
t_recording_canvas::t_recording_canvas()
    : height_of([](const t_canvas_font& f, const std::string&) { return f.size * 5 / 3; }),
      width_of([](const t_canvas_font&, const std::string& s) { return int(s.size()) * 7; })
{
}

std::vector<t_canvas_call> t_recording_canvas::of(t_canvas_op op) const
{
    std::vector<t_canvas_call> found;
    for (const auto& c : calls)
        if (c.op == op)
            found.push_back(c);
    return found;
}

// Also makes the brush solid again, so another style has to be set after the colour, not before
// it.
void t_recording_canvas::set_brush_colour(t_colour colour)
{
    brush_colour_ = colour;
    brush_style_ = t_brush_style::solid;
}

// Only builds the entry; the caller appends it. The values follow the field order of
// t_canvas_call, and pixel_colour keeps its default.
t_canvas_call t_recording_canvas::record(t_canvas_op op, std::vector<t_point> points) const
{
    return t_canvas_call{op,         std::move(points), {},           {},   pen_colour_,
                         pen_width_, brush_colour_,     brush_style_, font_};
}

void t_recording_canvas::rectangle(int left, int top, int right, int bottom)
{
    calls.push_back(record(t_canvas_op::rectangle, {{left, top}, {right, bottom}}));
}

void t_recording_canvas::round_rect(int left, int top, int right, int bottom, int ellipse_w,
                                    int ellipse_h)
{
    calls.push_back(
        record(t_canvas_op::round_rect, {{left, top}, {right, bottom}, {ellipse_w, ellipse_h}}));
}

void t_recording_canvas::ellipse(int left, int top, int right, int bottom)
{
    calls.push_back(record(t_canvas_op::ellipse, {{left, top}, {right, bottom}}));
}

void t_recording_canvas::polygon(const std::vector<t_point>& points)
{
    calls.push_back(record(t_canvas_op::polygon, points));
}

void t_recording_canvas::polyline(const std::vector<t_point>& points)
{
    calls.push_back(record(t_canvas_op::polyline, points));
}

void t_recording_canvas::line_to(int x, int y)
{
    calls.push_back(record(t_canvas_op::line, {pen_pos_, {x, y}}));
    // The next line starts where this one ended, so successive calls chain.
    pen_pos_ = {x, y};
}

void t_recording_canvas::set_pixel(int x, int y, t_colour colour)
{
    auto c = record(t_canvas_op::pixel, {{x, y}});
    c.pixel_colour = colour;
    calls.push_back(c);
}

void t_recording_canvas::text_out(int x, int y, const std::string& text)
{
    auto c = record(t_canvas_op::text_out, {{x, y}});
    c.text = text;
    calls.push_back(c);
}

void t_recording_canvas::text_rect(const t_rect& clip, int x, int y, const std::string& text)
{
    auto c = record(t_canvas_op::text_rect, {{x, y}});
    c.clip = clip;
    c.text = text;
    calls.push_back(c);
}

void t_recording_canvas::draw(int x, int y, const t_picture& picture)
{
    calls.push_back(
        record(t_canvas_op::picture, {{x, y}, {x + picture.width(), y + picture.height()}}));
}

bool t_recording_canvas::reads_right_to_left(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
        {
            // An ASCII letter settles the answer; digits, spaces and punctuation are skipped.
            if (std::isalpha(byte))
                return false;
            ++i;
            continue;
        }
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // Keeps the payload bits of the lead byte: for D7 90, 0xD7 & 0x1F is 0x17, and adding the
        // six bits of 0x90 gives 0x05D0, which is right-to-left.
        char32_t c = byte & (0x7F >> length);
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFF))
            return true;
        if (c >= 0x00C0)
            return false;
    }
    return false;
}
