// Centre block tracking: the nearest block per level and what the status panel then shows.
#include "navigation/t_vis_block_processor.h"

#include <gtest/gtest.h>

namespace
{
struct processor_fixture : testing::Test
{
    t_centre_components centre;
    t_status_texts status;
    t_locale_info locale;
};

using vis_block_processor = processor_fixture;

TEST_F(vis_block_processor, construction_resets_the_components_and_clears_the_texts)
{
    centre = {1997, 3, 23, 10, 30};
    status = {"1997", "Mar", "Sun 23", "10:30 am", "typed"};
    t_vis_block_processor p(centre, status, locale, 316.5, 170.5);
    EXPECT_EQ(centre.centre_yr, -1);
    EXPECT_EQ(centre.centre_mth, -1);
    EXPECT_EQ(centre.centre_day, -1);
    EXPECT_EQ(centre.centre_hr, -1);
    EXPECT_EQ(centre.centre_qtr_hr, -1);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.year, "");
    EXPECT_EQ(status.month, "");
    EXPECT_EQ(status.day, "");
    EXPECT_EQ(status.hour, "");
    EXPECT_EQ(status.edit, "");
}

TEST_F(vis_block_processor, nearest_by_horizontal_plus_vertical_distance)
{
    t_vis_block_processor p(centre, status, locale, 0, 0);
    // (6, 6) is nearer in a straight line, (10, 1) by the sum of the two distances.
    p.set_yr("a", 1997, 6, 6);
    p.set_yr("b", 1998, 10, 1);
    p.set_yr("c", 1999, -20, 0);
    EXPECT_EQ(centre.centre_yr, 1998);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.edit, "b");
}

TEST_F(vis_block_processor, on_equal_distances_the_block_offered_first_stays)
{
    // The crosshair midway between two blocks, at every level.
    t_vis_block_processor p(centre, status, locale, 200, 100);
    p.set_yr("first", 1997, 100, 100);
    p.set_yr("second", 1998, 300, 100);
    p.set_mth("", 3, 200, 50);
    p.set_mth("", 4, 200, 150);
    p.set_day("", 23, 150, 120);
    p.set_day("", 24, 230, 110);
    p.set_hr("", 9, 190, 100);
    p.set_hr("", 10, 210, 100);
    p.set_qtr_hr("", 30, 200, 95);
    p.set_qtr_hr("", 45, 195, 100);
    EXPECT_EQ(centre.centre_yr, 1997);
    EXPECT_EQ(centre.centre_mth, 3);
    EXPECT_EQ(centre.centre_day, 24);
    EXPECT_EQ(centre.centre_hr, 9);
    EXPECT_EQ(centre.centre_qtr_hr, 30);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.year, "1997");
}

struct status_case
{
    const char* name;
    int finest_level; // -1 none, 0 year .. 4 quarter hour
    bool time_24_hour;
    t_status_texts expected;
};

class vis_block_status : public testing::TestWithParam<status_case>
{
};

TEST_P(vis_block_status, by_the_finest_level_with_a_centre_block)
{
    const auto& c = GetParam();
    t_centre_components centre;
    t_status_texts status;
    t_locale_info locale;
    locale.time_24_hour = c.time_24_hour;
    t_vis_block_processor p(centre, status, locale, 50, 50);
    // 23 March 1997, 10:30, each level's block with its own message; a farther block of each
    // level is offered too and must not win.
    if (c.finest_level >= 0)
    {
        p.set_yr("year note", 1997, 40, 40);
        p.set_yr("other year", 1998, 400, 40);
    }
    if (c.finest_level >= 1)
    {
        p.set_mth("other month", 4, 90, 50);
        p.set_mth("month note", 3, 45, 50);
    }
    if (c.finest_level >= 2)
        p.set_day("", 23, 50, 52);
    if (c.finest_level >= 3)
    {
        p.set_hr("hour note", 10, 50, 49);
        p.set_hr("", 11, 60, 49);
    }
    if (c.finest_level >= 4)
        p.set_qtr_hr("quarter note", 30, 51, 50);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.year, c.expected.year);
    EXPECT_EQ(status.month, c.expected.month);
    EXPECT_EQ(status.day, c.expected.day);
    EXPECT_EQ(status.hour, c.expected.hour);
    EXPECT_EQ(status.edit, c.expected.edit);
}

INSTANTIATE_TEST_SUITE_P(
    levels, vis_block_status,
    testing::Values(
        status_case{"none", -1, false, {"", "", "", "", ""}},
        status_case{"year", 0, false, {"1997", "", "", "", "year note"}},
        status_case{"month", 1, false, {"1997", "Mar", "", "", "month note"}},
        status_case{"day_without_message", 2, false, {"1997", "Mar", "Sun 23", "", ""}},
        status_case{"hour", 3, false, {"1997", "Mar", "Sun 23", "10 am", "hour note"}},
        status_case{
            "quarter_hour", 4, false, {"1997", "Mar", "Sun 23", "10:30 am", "quarter note"}},
        status_case{
            "quarter_hour_24_hour", 4, true, {"1997", "Mar", "Sun 23", "1030", "quarter note"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(vis_block_processor, names_come_from_the_locale)
{
    locale.short_month_names[2] = "mars";
    locale.short_day_names[0] = "dim.";
    t_vis_block_processor p(centre, status, locale, 0, 0);
    p.set_yr("", 1997, 0, 0);
    p.set_mth("", 3, 0, 0);
    p.set_day("", 23, 0, 0);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.month, "mars");
    EXPECT_EQ(status.day, "dim. 23");
}

TEST_F(vis_block_processor, quarter_hour_caption_uses_the_centre_hour_even_from_another_hour)
{
    t_vis_block_processor p(centre, status, locale, 0, 0);
    p.set_yr("", 1997, 0, 0);
    p.set_mth("", 3, 0, 0);
    p.set_day("", 23, 0, 0);
    p.set_hr("", 9, 0, 0);
    p.set_qtr_hr("", 0, 1, 0); // the :00 of the next hour, nearest of its level
    p.disp_centre_blk_data();
    EXPECT_EQ(status.hour, "9:00 am");
}

TEST_F(vis_block_processor, a_centre_day_that_its_centre_month_lacks_does_not_fail)
{
    // Near the edge between March and April the nearest day can be March's 31st while the
    // nearest month is April: the day is counted on into May (1 May 1997 was a Thursday).
    t_vis_block_processor p(centre, status, locale, 0, 0);
    p.set_yr("", 1997, 0, 0);
    p.set_mth("", 4, 0, 0);
    p.set_day("", 31, 0, 0);
    EXPECT_NO_THROW(p.disp_centre_blk_data());
    EXPECT_EQ(status.month, "Apr");
    EXPECT_EQ(status.day, "Thu 31");
}
} // namespace
