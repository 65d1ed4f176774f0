// Colour values as the program stores them: red in the low byte, then green, then blue
// (0x00BBGGRR), and the fixed colours that block drawing uses.
#pragma once

#include <cstdint>

using t_colour = std::uint32_t;

constexpr t_colour rgb(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned red_of(t_colour c)
{
    return c & 0xFFu;
}
constexpr unsigned green_of(t_colour c)
{
    return (c >> 8) & 0xFFu;
}
constexpr unsigned blue_of(t_colour c)
{
    return (c >> 16) & 0xFFu;
}

constexpr t_colour cl_black = rgb(0, 0, 0);
constexpr t_colour cl_gray = rgb(128, 128, 128);
constexpr t_colour cl_silver = rgb(192, 192, 192);
constexpr t_colour cl_white = rgb(255, 255, 255);
constexpr t_colour cl_red = rgb(255, 0, 0);
constexpr t_colour cl_yellow = rgb(255, 255, 0);
constexpr t_colour cl_aqua = rgb(0, 255, 255);
constexpr t_colour cl_purple = rgb(128, 0, 128);
constexpr t_colour cl_blue = rgb(0, 0, 255);
// The desktop's window-text colour; the canvas maps it to the palette's text colour.
constexpr t_colour cl_window_text = cl_black;
