// The block drawn at a point, against the paint itself: at the crosshair it is the block the
// centre block tracking found, for outermost blocks of every level's size laid anywhere, at
// every graphics level; off every block it is none. The clock is pinned at 23 March 1997.
#include "paint_harness.h"

#include "render/block_at_point.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string key_text(const t_mess_key& k)
{
    return std::to_string(k.yr) + "/" + std::to_string(k.mth) + "/" + std::to_string(k.day) + " " +
           std::to_string(k.hr) + ":" + std::to_string(k.qtr_hr);
}

TEST(block_at_point, at_the_crosshair_is_the_block_the_paint_found_there)
{
    int compared = 0;
    int on_blocks = 0;
    for (const int graphics_level : {0, 1, 2})
        for (const double size : {175.0, 500.0, 4800.0, 26600.0, 95000.0})
            for (int i = 0; i < 97; ++i)
            {
                paint_harness h;
                h.settings.graphics_level = std::uint8_t(graphics_level);
                // Positions spread over the whole picture in steps that are no multiple of any
                // block's size, so gaps, titles, corners and empty cells all come under it.
                const double x = -size * (i % 13) / 13.0 + 316 + 0.37 * i;
                const double y = -size * (i % 11) / 11.0 + 170 - 0.29 * i;
                h.mover = t_block_mover(x, y, size, size, 316, 170);
                h.paint();
                const t_drawn_area area{h.box_width + 2, h.box_height + 2, graphics_level, 9};
                const t_mess_key at = block_at_point({x, y, size, size}, area, 316, 170, 1997);
                EXPECT_EQ(at, h.centre.key())
                    << size << " at (" << x << ", " << y << ") level " << graphics_level << ": "
                    << key_text(at) << " against " << key_text(h.centre.key());
                ++compared;
                on_blocks += at.yr != -1;
            }
    EXPECT_GT(on_blocks, compared / 2);
    EXPECT_LT(on_blocks, compared);
}

// A week that begins on another day moves the days in their grid: the point's block still is
// the one the paint found there.
TEST(block_at_point, follows_the_locales_first_day_of_the_week)
{
    int on_days = 0;
    for (const std::uint8_t first_day : {1, 6})
        for (int i = 0; i < 97; ++i)
        {
            paint_harness h;
            h.locale.first_day_of_week = first_day;
            const double size = i % 2 ? 4800.0 : 26600.0; // days, and days with their hours
            const double x = -size * (i % 13) / 13.0 + 316 + 0.37 * i;
            const double y = -size * (i % 11) / 11.0 + 170 - 0.29 * i;
            h.mover = t_block_mover(x, y, size, size, 316, 170);
            h.paint();
            const t_drawn_area area{h.box_width + 2, h.box_height + 2, 1, 9, first_day};
            const t_mess_key at = block_at_point({x, y, size, size}, area, 316, 170, 1997);
            EXPECT_EQ(at, h.centre.key()) << "week from " << int(first_day) << ": " << key_text(at)
                                          << " against " << key_text(h.centre.key());
            on_days += at.day != -1;
        }
    EXPECT_GT(on_days, 20);
}

TEST(block_at_point, off_the_picture_and_on_the_outermost_face_is_no_block)
{
    const t_drawn_area area{635, 343, 1, 9};
    const t_block_placement top{100, 100, 175, 175};
    EXPECT_EQ(block_at_point(top, area, 50, 50, 1997), t_mess_key{});
    // The "Years" title band.
    EXPECT_EQ(block_at_point(top, area, 187, 110, 1997), t_mess_key{});
    // Inside the first year's face, below its title.
    EXPECT_EQ(block_at_point(top, area, 140, 190, 1997), (t_mess_key{1997, -1, -1, -1, -1}));
    // Below the year size nothing is drawn at all.
    EXPECT_EQ(block_at_point({100, 100, 100, 100}, area, 140, 160, 1997), t_mess_key{});
}
} // namespace
