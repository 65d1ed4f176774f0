// Centre block tracking: the whole key of the block whose message the edit line shows, taken
// from the display walk, against the centre components that an entry goes under.
#include "navigation/t_vis_block_processor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
enum level
{
    yr,
    mth,
    day,
    hr,
    qtr_hr
};

// One block offered by the walk: its level, message, own component and centre.
struct offer
{
    level at;
    const char* mess;
    std::int32_t value;
    double x, y;
};

struct edit_key_case
{
    const char* name;
    std::vector<offer> walk; // in display order: each block before the blocks inside it
    const char* edit;
    t_mess_key edit_key;
    t_mess_key centre_key;
};

class vis_block_edit_key : public testing::TestWithParam<edit_key_case>
{
};

TEST_P(vis_block_edit_key, names_the_block_the_edit_line_shows)
{
    const auto& c = GetParam();
    t_centre_components centre;
    t_status_texts status;
    status.edit_key = {1, 1, 1, 1, 1}; // cleared by the construction
    const t_locale_info locale;
    t_vis_block_processor p(centre, status, locale, 0, 0);
    for (const offer& o : c.walk)
    {
        switch (o.at)
        {
        case yr:
            p.set_yr(o.mess, o.value, o.x, o.y);
            break;
        case mth:
            p.set_mth(o.mess, o.value, o.x, o.y);
            break;
        case day:
            p.set_day(o.mess, o.value, o.x, o.y);
            break;
        case hr:
            p.set_hr(o.mess, o.value, o.x, o.y);
            break;
        case qtr_hr:
            p.set_qtr_hr(o.mess, o.value, o.x, o.y);
            break;
        }
    }
    p.disp_centre_blk_data();
    EXPECT_EQ(status.edit, c.edit);
    EXPECT_EQ(status.edit_key, c.edit_key);
    EXPECT_EQ(centre.key(), c.centre_key);
}

// The crosshair is at (0, 0); distances are |x| + |y|.
INSTANTIATE_TEST_SUITE_P(
    walks, vis_block_edit_key,
    testing::Values(edit_key_case{"nothing_drawn", {}, "", {}, {}},
                    edit_key_case{"a_year_alone",
                                  {{yr, "y97", 1997, 5, 5}, {yr, "y98", 1998, 50, 5}},
                                  "y97",
                                  {1997, -1, -1, -1, -1},
                                  {1997, -1, -1, -1, -1}},
                    // The nearest day lies inside the nearest month: both name the same block.
                    edit_key_case{"a_day_inside_its_month",
                                  {{yr, "", 1997, 0, 0},
                                   {mth, "", 3, 2, 2},
                                   {day, "", 30, 9, 9},
                                   {day, "d31", 31, 1, 1},
                                   {mth, "", 4, 8, 8},
                                   {day, "", 1, 6, 6}},
                                  "d31",
                                  {1997, 3, 31, -1, -1},
                                  {1997, 3, 31, -1, -1}},
                    // Near the edge of two months: April is the nearer month, March's 30th the
                    // nearer day; the components name 30 April, the line shows 30 March.
                    edit_key_case{"a_day_of_the_month_before",
                                  {{yr, "", 1997, 0, 0},
                                   {mth, "", 3, 6, 6},
                                   {day, "30 March", 30, 1, 1},
                                   {mth, "", 4, 5, 5},
                                   {day, "30 April", 30, 7, 7}},
                                  "30 March",
                                  {1997, 3, 30, -1, -1},
                                  {1997, 4, 30, -1, -1}},
                    edit_key_case{"a_month_of_the_year_before",
                                  {{yr, "", 1997, 6, 6},
                                   {mth, "December 1997", 12, 1, 1},
                                   {yr, "", 1998, 5, 5},
                                   {mth, "January 1998", 1, 3, 3}},
                                  "December 1997",
                                  {1997, 12, -1, -1, -1},
                                  {1998, 12, -1, -1, -1}},
                    // The hour is taken from the day it was drawn in, not from the nearest day.
                    edit_key_case{"an_hour_of_the_day_before",
                                  {{yr, "", 1997, 0, 0},
                                   {mth, "", 3, 0, 0},
                                   {day, "", 22, 4, 4},
                                   {hr, "late", 23, 1, 0},
                                   {day, "", 23, 3, 3},
                                   {hr, "", 0, 2, 2}},
                                  "late",
                                  {1997, 3, 22, 23, -1},
                                  {1997, 3, 23, 23, -1}},
                    edit_key_case{"a_quarter_hour_inside_its_hour",
                                  {{yr, "", 1997, 0, 0},
                                   {mth, "", 3, 0, 0},
                                   {day, "", 23, 0, 0},
                                   {hr, "", 9, 0, 0},
                                   {qtr_hr, "", 30, 3, 0},
                                   {qtr_hr, "q45", 45, 1, 0},
                                   {hr, "", 10, 4, 4},
                                   {qtr_hr, "", 0, 2, 0}},
                                  "q45",
                                  {1997, 3, 23, 9, 45},
                                  {1997, 3, 23, 9, 45}},
                    // On equal distances the block offered first stays, with its own key.
                    edit_key_case{"a_tie_keeps_the_first_and_its_key",
                                  {{yr, "", 1997, 0, 0},
                                   {mth, "", 6, 1, 1},
                                   {day, "first", 30, 2, 0},
                                   {mth, "", 7, 3, 3},
                                   {day, "second", 1, 0, 2}},
                                  "first",
                                  {1997, 6, 30, -1, -1},
                                  {1997, 6, 30, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
