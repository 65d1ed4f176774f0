// The device pixels under the canvas's pixels. At a device pixel ratio of 1 they are the same
// pixels. At any other ratio every edge between canvas pixels is snapped to the nearest edge
// between device pixels, so whatever is filled stays sharp, and a pen one canvas pixel wide
// becomes round(ratio) device pixels wide, but never thinner than the canvas pixel it stands
// for: outlines are as thick on every side (at ratios of 1.5 and 2 alike), and what touches in
// canvas pixels (the sides of a bevel, a shadow under its face) still touches.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_pixel_box.h"
#include "platform/t_rounded_box.h"

#include <cstdint>
#include <functional>

struct t_pixel_grid
{
    double scale = 1;    // device pixels per canvas pixel
    double offset_x = 0; // where canvas pixel (0, 0) begins on the device
    double offset_y = 0;

    // The grid of a device whose pixels lie scale_x x scale_y to a canvas pixel, canvas pixel
    // (0, 0) beginning at (offset_x, offset_y): the canvas's own pixels unless the two scales
    // agree and differ from 1 (within reason).
    static t_pixel_grid of_device(double scale_x, double scale_y, double offset_x, double offset_y);

    bool identity() const { return scale == 1 && offset_x == 0 && offset_y == 0; }
    // The width of a one-pixel pen in device pixels.
    std::int64_t pen_pixels() const;

    // The device edges nearest to canvas edges x and y, and where exactly those lie.
    std::int64_t x(std::int64_t x) const { return identity() ? x : snap(exact_x(x)); }
    std::int64_t y(std::int64_t y) const { return identity() ? y : snap(exact_y(y)); }
    double exact_x(std::int64_t x) const { return double(x) * scale + offset_x; }
    double exact_y(std::int64_t y) const { return double(y) * scale + offset_y; }

    // The device pixels of a filled area.
    t_pixel_box area(const t_pixel_box& box) const
    {
        return identity() ? box : t_pixel_box{x(box.left), y(box.top), x(box.right), y(box.bottom)};
    }
    // The device pixels of canvas pixel (x, y) set on its own: at least a pen's width.
    t_pixel_box pixel(std::int64_t x, std::int64_t y) const;

    // Hands fill the device pixels of the line from `from` to `to` with a pen pen_width canvas
    // pixels wide, within device_area: the canvas pixels of the line (line_runs), along the
    // line just the device pixels under them, across it at least round(scale) x pen_width.
    void line(t_point from, t_point to, int pen_width, const t_pixel_box& device_area,
              const std::function<void(const t_pixel_box&)>& fill) const;

    // The outer edge and the inner box of box's outline drawn with pen_width, in device pixels,
    // for fill_outlined_box.
    struct t_outline
    {
        t_rounded_box outer;
        t_rounded_box inner;
    };
    t_outline outline(const t_rounded_box& box, int pen_width) const;

private:
    static std::int64_t snap(double edge);
};
