// Centre block tracking: the innermost block whose face holds the crosshair and what the status
// panel then shows.
#include "navigation/t_vis_block_processor.h"

#include <gtest/gtest.h>

namespace
{
constexpr t_face_hold in = t_face_hold::holds;
constexpr t_face_hold out = t_face_hold::outside;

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
    t_vis_block_processor p(centre, status, locale);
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

TEST_F(vis_block_processor, the_block_that_holds_wins_whatever_its_place_in_the_walk)
{
    t_vis_block_processor p(centre, status, locale);
    p.set_yr("a", 1997, out);
    p.set_yr("b", 1998, in);
    p.set_yr("c", 1999, out);
    p.set_yr("d", 2000, out);
    p.disp_centre_blk_data();
    EXPECT_EQ(centre.centre_yr, 1998);
    EXPECT_EQ(status.year, "1998");
    EXPECT_EQ(status.edit, "b");
}

TEST_F(vis_block_processor, the_components_below_the_answer_stay_unset)
{
    // Days of March were drawn, none under the crosshair: no day, hour or minute is named,
    // though the level was drawn.
    t_vis_block_processor p(centre, status, locale);
    p.set_yr("", 1997, in);
    p.set_mth("", 3, in);
    p.set_day("", 22, out);
    p.set_hr("", 10, out);
    p.set_day("", 23, out);
    p.disp_centre_blk_data();
    EXPECT_EQ(centre.key(), (t_mess_key{1997, 3, -1, -1, -1}));
    EXPECT_EQ(status.day, "");
    EXPECT_EQ(status.hour, "");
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

TEST_P(vis_block_status, by_the_level_of_the_block_under_the_crosshair)
{
    const auto& c = GetParam();
    t_centre_components centre;
    t_status_texts status;
    t_locale_info locale;
    locale.time_24_hour = c.time_24_hour;
    t_vis_block_processor p(centre, status, locale);
    // 23 March 1997, 10:30, each level's block with its own message; a block of each level
    // beside it is offered too and must not win. Below finest_level the blocks are drawn but
    // do not hold the crosshair.
    auto hold = [&](int level) { return level <= c.finest_level ? in : out; };
    p.set_yr("year note", 1997, hold(0));
    p.set_mth("other month", 4, out);
    p.set_mth("month note", 3, hold(1));
    p.set_day("", 23, hold(2));
    p.set_hr("hour note", 10, hold(3));
    p.set_qtr_hr("quarter note", 30, hold(4));
    p.set_hr("", 11, out);
    p.set_yr("other year", 1998, out);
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
    t_vis_block_processor p(centre, status, locale);
    p.set_yr("", 1997, in);
    p.set_mth("", 3, in);
    p.set_day("", 23, in);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.month, "mars");
    EXPECT_EQ(status.day, "dim. 23");
}

TEST_F(vis_block_processor, the_quarter_hour_caption_is_of_its_own_hour)
{
    // The :00 of the next hour is drawn right beside 9:45; the crosshair on it names 10:00.
    t_vis_block_processor p(centre, status, locale);
    p.set_yr("", 1997, in);
    p.set_mth("", 3, in);
    p.set_day("", 23, in);
    p.set_hr("", 9, out);
    p.set_qtr_hr("", 45, out);
    p.set_hr("", 10, in);
    p.set_qtr_hr("", 0, in);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.hour, "10:00 am");
    EXPECT_EQ(centre.key(), (t_mess_key{1997, 3, 23, 10, 0}));
}

TEST_F(vis_block_processor, the_day_is_always_of_its_own_month)
{
    // Near the edge between March and April the 31st lies in March: the weekday is that of
    // 31 March 1997, a Monday, never one counted on into April.
    t_vis_block_processor p(centre, status, locale);
    p.set_yr("", 1997, in);
    p.set_mth("", 3, in);
    p.set_day("", 31, in);
    p.set_mth("", 4, out);
    p.set_day("", 1, out);
    p.disp_centre_blk_data();
    EXPECT_EQ(status.month, "Mar");
    EXPECT_EQ(status.day, "Mon 31");
}
} // namespace
