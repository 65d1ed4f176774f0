// The navigation model: where the outermost block lies on the calendar paint box and how
// large it is, with every zoom and shift expressed as a change of those numbers. The integer
// crosshair is the fixed point of every zoom.
#pragma once

#include "settings/t_top_block_numbers.h"

#include <array>
#include <cstdint>

// The five levels; the Level menu items carry these numbers as tags.
enum t_block_level : unsigned
{
    yr_level = 0,
    mth_level = 1,
    day_level = 2,
    hr_level = 3,
    qtr_hr_level = 4,
};

// The outermost block's size for each level.
inline constexpr std::array<double, 5> level_size{175, 500, 4800, 26600, 95000};

class t_block_mover
{
public:
    t_block_mover(double pos_x, double pos_y, double size_x, double size_y, double centre_x,
                  double centre_y);

    void click(double x, double y);
    void init_zoom(bool zoom_in) { this->zoom_in = zoom_in; }
    void jump_magnify(unsigned level);
    void step_magnify();
    void set_centre(std::int32_t x, std::int32_t y);
    // Puts the outermost block at this position and size, for a move to a chosen block; the
    // crosshair and the direction of the next zoom step stay as they are.
    void place(double pos_x, double pos_y, double size_x, double size_y)
    {
        this->pos_x = pos_x;
        this->pos_y = pos_y;
        this->size_x = size_x;
        this->size_y = size_y;
    }

    double get_cen_x() const { return cen_x; }
    double get_cen_y() const { return cen_y; }
    double get_pos_x() const { return pos_x; }
    double get_pos_y() const { return pos_y; }
    double get_size_x() const { return size_x; }
    double get_size_y() const { return size_y; }

    // The numbers the settings file keeps for the next start.
    t_top_block_numbers top_block_numbers() const
    {
        return {double(cen_x), double(cen_y), pos_x, pos_y, size_x, size_y};
    }

private:
    void resize_about_crosshair(double new_size);

    double pos_x;
    double pos_y;
    double size_x;
    double size_y;
    std::int32_t prev_cen_x = 0;
    std::int32_t prev_cen_y = 0;
    std::int32_t cen_x;
    std::int32_t cen_y;
    bool zoom_in = false;
};

// Rounds to the nearest integer, halves to the even neighbour, clamped into the 32-bit range
// (not-a-number gives 0), so that no stored or computed value can overflow a conversion.
std::int32_t round_half_even(double value);
