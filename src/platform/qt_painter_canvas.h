// The canvas on a QPainter (a widget in its paint event, or an offscreen QImage), drawing
// pixel-exactly by the canvas conventions: no antialiasing; figures given as (left, top, right,
// bottom) cover left..right-1 and top..bottom-1; lines leave out their end point; text is
// placed by the top-left corner of its cell. Rectangles, rounded rectangles and ellipses are
// laid down row by row, so their outlines are symmetric and exact at any position. Only what
// lies in the painter's visible area is drawn, so coordinates anywhere in the int range are
// safe. Font sizes are points, turned into pixels at the paint device's resolution (an
// offscreen QImage has the resolution of its dots per metre). At a device pixel ratio other
// than 1 figures are laid down in device pixels, a one-pixel pen round(ratio) device pixels
// wide, and text, cached or not, is pixel for pixel what the painter itself draws there.
#pragma once

#include "platform/t_canvas.h"

#include "platform/qt_font_cache.h"
#include "platform/t_pixel_box.h"
#include "platform/t_pixel_grid.h"
#include "platform/t_rounded_box.h"

#include <QFont>
#include <QTransform>

#include <cstdint>
#include <memory>

class QPainter;

class qt_painter_canvas : public t_canvas
{
public:
    // Point sizes are kept within this range; the font engine gives no sound metrics above it.
    static constexpr int min_font_points = 1;
    static constexpr int max_font_points = 10000;

    // Starts with a black one-pixel pen, a solid white brush and the painter's font in the
    // window-text colour; turns the painter's antialiasing off.
    explicit qt_painter_canvas(QPainter& painter);

    void set_pen_colour(t_colour colour) override { pen_colour_ = colour; }
    void set_pen_width(int width) override { pen_width_ = width > 1 ? width : 1; }
    void set_brush_colour(t_colour colour) override;
    void set_brush_style(t_brush_style style) override { brush_style_ = style; }

    void set_font_name(const std::string& name) override;
    void set_font_size(int points) override;
    void set_font_colour(t_colour colour) override { font_colour_ = colour; }
    void set_font_style(t_font_style style) override;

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
    int text_width(const std::string& text) override;
    bool reads_right_to_left(const std::string& text) override;
    int text_height(const std::string& text) override;

    void draw(int x, int y, const t_picture& picture) override;

private:
    // What shows of the paint device: the canvas pixels, and the device pixels under them
    // (the same pixels at a device pixel ratio of 1).
    struct t_surface
    {
        t_pixel_box area;
        t_pixel_grid grid;
        t_pixel_box device_area;
    };
    t_surface surface() const;
    // Runs draw with the painter's coordinates in device pixels.
    template <class t_draw> void on_device(const t_surface& surface, const t_draw& draw)
    {
        if (surface.grid.identity())
        {
            draw();
            return;
        }
        use_device_pixels(true);
        draw();
        use_device_pixels(false);
    }
    void use_device_pixels(bool on);
    // Fills device pixels, within what shows.
    void fill(const t_pixel_box& box, t_colour colour, const t_surface& surface);
    void shape(const t_rounded_box& box);
    void segment(const t_surface& surface, t_point from, t_point to); // in device pixels
    void draw_text(int x, int y, const QString& text, const t_pixel_box& limit);
    qt_font_cache::t_entry& font_entry();
    void font_changed() { entry_ = nullptr; }

    QPainter& painter_;
    t_colour pen_colour_ = cl_black;
    int pen_width_ = 1;
    t_colour brush_colour_ = cl_white;
    t_brush_style brush_style_ = t_brush_style::solid;
    QFont font_;
    t_colour font_colour_ = cl_window_text;
    qt_font_cache::t_key key_;                      // describes font_
    std::shared_ptr<qt_font_cache::t_entry> entry_; // of font_; null when it changed
    const QFont* painter_font_ = nullptr;           // the font (of an entry) last given the painter
    t_point pen_pos_{};
    QTransform world_; // the painter's own world transform while it draws in device pixels
};
