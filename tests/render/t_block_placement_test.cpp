// Bringing a block under the crosshair, zoomed to its level or at the present size, checked
// by painting the calendar afterwards: the centre block tracking must pick exactly that block,
// its rectangle must be centred on the crosshair, and the size must be the smallest at which
// its level is drawn. The clock is pinned at Sunday 23 March 1997, 10:40.
#include "paint_harness.h"

#include "messages/block_key.h"
#include "render/t_block_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
std::string key_text(const t_mess_key& k)
{
    return std::to_string(k.yr) + "/" + std::to_string(k.mth) + "/" + std::to_string(k.day) + " " +
           std::to_string(k.hr) + ":" + std::to_string(k.qtr_hr);
}

// The block's centre, from the layout the blocks themselves use, measured from the crosshair.
void expect_centred(const paint_harness& h, const std::vector<std::int32_t>& cells)
{
    const block_rect r = rect_of(h.mover.get_size_x(), h.mover.get_size_y(), cells);
    const double cx = h.mover.get_pos_x() + r.x + r.w * 0.5;
    const double cy = h.mover.get_pos_y() + r.y + r.h * 0.5;
    EXPECT_LE(std::abs(cx - h.box_width / 2), 0.5) << cx;
    EXPECT_LE(std::abs(cy - h.box_height / 2), 0.5) << cy;
}

struct zoom_case
{
    const char* name;
    t_mess_key key;
    unsigned level;
    std::vector<std::int32_t> cells; // year, month, day, hour, quarter cells (see rect_of)
    std::uint16_t font_size;
    double size; // expected outermost size
};

class block_placement_zoomed : public testing::TestWithParam<zoom_case>
{
};

TEST_P(block_placement_zoomed, centres_the_block_at_the_smallest_size_showing_its_level)
{
    const auto& c = GetParam();
    paint_harness h;
    h.settings.messages_font_size = c.font_size;
    ASSERT_TRUE(bring_block_under_crosshair(h.mover, c.key, c.level, h.box_width, h.box_height,
                                            c.font_size, h.clock.now(),
                                            h.locale.first_day_of_week));
    EXPECT_DOUBLE_EQ(h.mover.get_size_x(), c.size);
    EXPECT_DOUBLE_EQ(h.mover.get_size_y(), c.size);
    expect_centred(h, c.cells);

    h.paint();
    EXPECT_EQ(h.centre.key(), c.key) << key_text(h.centre.key());

    // The size is the smallest: a pixel less and the block's level is no longer drawn (with a
    // font smaller than the default the level size is kept, though its level shows sooner).
    if (c.font_size >= 9)
    {
        h.mover.place(h.mover.get_pos_x(), h.mover.get_pos_y(), c.size - 1, c.size - 1);
        h.paint();
        const std::int32_t components[] = {h.centre.centre_yr, h.centre.centre_mth,
                                           h.centre.centre_day, h.centre.centre_hr,
                                           h.centre.centre_qtr_hr};
        EXPECT_EQ(components[c.level], -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    levels, block_placement_zoomed,
    testing::Values(
        zoom_case{"year_2000", {2000, -1, -1, -1, -1}, yr_level, {3}, 9, 175},
        zoom_case{"december_1998", {1998, 12, -1, -1, -1}, mth_level, {1, 11}, 9, 500},
        zoom_case{"leap_day_2000", {2000, 2, 29, -1, -1}, day_level, {3, 1, 30}, 9, 4800},
        zoom_case{"eleven_pm_new_years_eve_1999",
                  {1999, 12, 31, 23, -1},
                  hr_level,
                  {2, 11, 33, 23},
                  9,
                  26600},
        zoom_case{"quarter_10_45_today",
                  {1997, 3, 23, 10, 45},
                  qtr_hr_level,
                  {0, 2, 28, 10, 3},
                  9,
                  95000},
        // A larger messages font raises the thresholds above the level sizes ...
        zoom_case{"year_at_font_18", {1998, -1, -1, -1, -1}, yr_level, {1}, 18, 350},
        zoom_case{"day_at_font_18", {1997, 3, 1, -1, -1}, day_level, {0, 2, 6}, 18, 9600},
        zoom_case{"quarter_at_font_18",
                  {1999, 12, 31, 23, 0},
                  qtr_hr_level,
                  {2, 11, 33, 23, 0},
                  18,
                  190000},
        // ... a smaller one leaves the level sizes, at which the level is drawn anyway.
        zoom_case{"month_at_font_5", {1997, 1, -1, -1, -1}, mth_level, {0, 0}, 5, 500},
        zoom_case{"hour_at_font_5", {2000, 2, 29, 0, -1}, hr_level, {3, 1, 30, 0}, 5, 26600}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_case
{
    const char* name;
    t_mess_key key;
    unsigned level;
};

class block_placement_refused : public testing::TestWithParam<refused_case>
{
};

TEST_P(block_placement_refused, leaves_the_mover_alone_for_a_block_the_calendar_does_not_draw)
{
    const auto& c = GetParam();
    paint_harness h;
    const t_top_block_numbers before = h.mover.top_block_numbers();
    EXPECT_FALSE(bring_block_under_crosshair(h.mover, c.key, c.level, h.box_width, h.box_height, 9,
                                             h.clock.now(), h.locale.first_day_of_week));
    const t_top_block_numbers after = h.mover.top_block_numbers();
    EXPECT_EQ(after.pos_x, before.pos_x);
    EXPECT_EQ(after.pos_y, before.pos_y);
    EXPECT_EQ(after.size_x, before.size_x);
    EXPECT_EQ(after.size_y, before.size_y);
}

INSTANTIATE_TEST_SUITE_P(
    keys, block_placement_refused,
    testing::Values(refused_case{"last_year", {1996, -1, -1, -1, -1}, yr_level},
                    refused_case{"fifth_year", {2001, 1, -1, -1, -1}, mth_level},
                    refused_case{"month_missing", {1997, -1, 5, -1, -1}, day_level},
                    refused_case{"month_13", {1997, 13, -1, -1, -1}, mth_level},
                    refused_case{"30_february", {2000, 2, 30, -1, -1}, day_level},
                    refused_case{"29_february_1999", {1999, 2, 29, -1, -1}, day_level},
                    refused_case{"hour_24", {1997, 5, 1, 24, -1}, hr_level},
                    refused_case{"minute_20", {1997, 5, 1, 9, 20}, qtr_hr_level},
                    refused_case{"level_5", {1997, 5, 1, 9, 15}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct now_case
{
    const char* name;
    double size_x;
    double size_y;
    std::uint16_t font_size;
    t_mess_key expected; // the centre components after the next paint
    std::vector<std::int32_t> cells;
};

class centre_on_now_at_size : public testing::TestWithParam<now_case>
{
};

TEST_P(centre_on_now_at_size, brings_the_present_moment_under_the_crosshair_keeping_the_zoom)
{
    const auto& c = GetParam();
    paint_harness h;
    h.settings.messages_font_size = c.font_size;
    // Anywhere, with a crosshair the paint box no longer has.
    h.mover = t_block_mover(-12345.5, 678.25, c.size_x, c.size_y, 100, 50);
    centre_on_now(h.mover, h.box_width, h.box_height, c.font_size, h.clock.now(),
                  h.locale.first_day_of_week);
    EXPECT_EQ(h.mover.get_size_x(), c.size_x);
    EXPECT_EQ(h.mover.get_size_y(), c.size_y);
    expect_centred(h, c.cells);
    h.paint();
    EXPECT_EQ(h.centre.key(), c.expected) << key_text(h.centre.key());
}

// The present quarter hour, 10:30 of 23 March 1997, is centred at every size, drawn or not:
// the blocks drawn around it are those of the present moment.
constexpr std::initializer_list<std::int32_t> now_cells{0, 2, 28, 10, 2};

INSTANTIATE_TEST_SUITE_P(
    sizes, centre_on_now_at_size,
    testing::Values(
        now_case{"this_year_at_the_year_size", 175, 175, 9, {1997, -1, -1, -1, -1}, now_cells},
        now_case{"this_month_wide_but_low", 600, 400, 9, {1997, 3, -1, -1, -1}, now_cells},
        now_case{"today_between_levels", 20000, 20000, 9, {1997, 3, 23, -1, -1}, now_cells},
        now_case{"this_hour", 26600, 26600, 9, {1997, 3, 23, 10, -1}, now_cells},
        now_case{"this_quarter", 250000, 250000, 9, {1997, 3, 23, 10, 30}, now_cells},
        now_case{"years_only_at_font_18", 999, 999, 18, {1997, -1, -1, -1, -1}, now_cells},
        // Not even the years are drawn: the present moment is centred all the same, ready for
        // a zoom.
        now_case{"below_the_year_size", 100, 100, 9, {-1, -1, -1, -1, -1}, now_cells}),
    [](const auto& info) { return std::string(info.param.name); });

// From Today at the year size every zoom step in keeps the crosshair on the blocks of the
// present moment, and every step out again comes back through the same blocks.
TEST(centre_on_now, every_zoom_in_and_out_stays_on_the_present_moment)
{
    paint_harness h;
    h.mover = t_block_mover(-500, 40, 175, 175, 316, 170);
    centre_on_now(h.mover, h.box_width, h.box_height, 9, h.clock.now());
    const std::vector<t_mess_key> expected{{1997, -1, -1, -1, -1},
                                           {1997, 3, -1, -1, -1},
                                           {1997, 3, 23, -1, -1},
                                           {1997, 3, 23, 10, -1},
                                           {1997, 3, 23, 10, 30}};
    h.paint();
    EXPECT_EQ(h.centre.key(), expected[0]);
    for (unsigned level = mth_level; level <= qtr_hr_level; ++level)
    {
        h.mover.init_zoom(true);
        h.mover.step_magnify();
        h.paint();
        EXPECT_EQ(h.centre.key(), expected[level]) << "in to level " << level;
    }
    for (int level = int(hr_level); level >= int(yr_level); --level)
    {
        h.mover.init_zoom(false);
        h.mover.step_magnify();
        h.paint();
        EXPECT_EQ(h.centre.key(), expected[unsigned(level)]) << "out to level " << level;
    }
}

// Where the centre of the present quarter hour lies off the face of a block drawn around it
// (in a rounded corner), the crosshair goes to the nearest pixel of that face instead.
TEST(centre_on_now, a_centre_in_a_cut_corner_moves_onto_the_face)
{
    paint_harness h;
    // 31 March 1997 is a Monday in the bottom row of its month; 23:45 is the hour's last
    // quarter, so the point lies near the day cell's bottom-right corner.
    for (const t_date_time now :
         {encode_date_time({1997, 3, 31, 23, 50}), encode_date_time({1997, 3, 30, 18, 35}),
          encode_date_time({1997, 8, 31, 18, 35})})
        for (const double size : {175.0, 500.0, 4800.0, 26600.0, 95000.0})
        {
            h.clock = t_fixed_clock(now);
            h.mover = t_block_mover(0, 0, size, size, 316, 170);
            centre_on_now(h.mover, h.box_width, h.box_height, 9, now);
            h.paint();
            const unsigned level = drawn_level(size, size, 9);
            EXPECT_EQ(h.centre.key(), key_of_moment(now, level))
                << size << " at " << decode_date_time(now).day;
        }
}

TEST(drawn_level, the_finest_level_whose_threshold_either_side_reaches)
{
    EXPECT_EQ(drawn_level(174, 174, 9), yr_level);
    EXPECT_EQ(drawn_level(499.9, 175, 9), yr_level);
    EXPECT_EQ(drawn_level(100, 500, 9), mth_level);
    EXPECT_EQ(drawn_level(9599, 9599, 18), mth_level);
    EXPECT_EQ(drawn_level(9600, 9600, 18), day_level);
    EXPECT_EQ(drawn_level(1e9, 1, 9), qtr_hr_level);
}
// A week that begins on Monday: the 1st of March 1997, a Saturday, sits in the sixth column,
// and the paint agrees with the placement: the block brought under the crosshair is that day.
TEST(block_placement_week, follows_the_locales_first_day)
{
    struct week_case
    {
        std::uint8_t first_day;
        t_mess_key key;
        std::int32_t cell;
    };
    const week_case cases[] =
        {
            {1, {1997, 3, 1, -1, -1}, 5}, {1, {1997, 3, 31, -1, -1}, 35},
            {6, {1997, 3, 1, -1, -1}, 0}, {0, {1997, 3, 1, -1, -1}, 6},
            {1, {1998, 2, 1, 9, 15}, 6}, // a Sunday the 1st: the last column of a Monday week
        };
    for (const auto& c : cases)
    {
        paint_harness h;
        h.locale.first_day_of_week = c.first_day;
        const unsigned level = c.key.hr < 0 ? day_level : qtr_hr_level;
        ASSERT_TRUE(bring_block_under_crosshair(h.mover, c.key, level, h.box_width, h.box_height, 9,
                                                h.clock.now(), c.first_day));
        std::vector<std::int32_t> cells{c.key.yr - 1997, c.key.mth - 1, c.cell};
        if (level == qtr_hr_level)
            cells.insert(cells.end(), {c.key.hr, c.key.qtr_hr / 15});
        expect_centred(h, cells);
        h.paint();
        EXPECT_EQ(h.centre.key(), c.key)
            << key_text(h.centre.key()) << " from " << int(c.first_day);
    }
}
} // namespace
