// Centre block tracking: the one block under the crosshair, taken from the display walk, whose
// key the edit line, the status texts and the centre components all name.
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

constexpr t_face_hold in = t_face_hold::holds;
constexpr t_face_hold out = t_face_hold::outside;
constexpr t_face_hold tiny = t_face_hold::too_small;

// One block offered by the walk: its level, message, own component and how its face lies to
// the crosshair.
struct offer
{
    level at;
    const char* mess;
    std::int32_t value;
    t_face_hold hold;
};

struct edit_key_case
{
    const char* name;
    std::vector<offer> walk; // in display order: each block before the blocks inside it
    const char* edit;
    t_mess_key key;
    bool too_small;
};

class vis_block_edit_key : public testing::TestWithParam<edit_key_case>
{
};

TEST_P(vis_block_edit_key, names_the_one_block_whose_face_holds_the_crosshair)
{
    const auto& c = GetParam();
    t_centre_components centre;
    t_status_texts status;
    status.edit_key = {1, 1, 1, 1, 1}; // cleared by the construction
    status.too_small = true;
    const t_locale_info locale;
    t_vis_block_processor p(centre, status, locale);
    for (const offer& o : c.walk)
    {
        switch (o.at)
        {
        case yr:
            p.set_yr(o.mess, o.value, o.hold);
            break;
        case mth:
            p.set_mth(o.mess, o.value, o.hold);
            break;
        case day:
            p.set_day(o.mess, o.value, o.hold);
            break;
        case hr:
            p.set_hr(o.mess, o.value, o.hold);
            break;
        case qtr_hr:
            p.set_qtr_hr(o.mess, o.value, o.hold);
            break;
        }
    }
    p.disp_centre_blk_data();
    EXPECT_EQ(status.edit, c.edit);
    EXPECT_EQ(status.edit_key, c.key);
    EXPECT_EQ(centre.key(), c.key);
    EXPECT_EQ(status.too_small, c.too_small);
}

INSTANTIATE_TEST_SUITE_P(
    walks, vis_block_edit_key,
    testing::Values(
        edit_key_case{"nothing_drawn", {}, "", {}, false},
        edit_key_case{
            "on_no_year", {{yr, "y97", 1997, out}, {yr, "y98", 1998, out}}, "", {}, false},
        edit_key_case{"a_year_alone",
                      {{yr, "y97", 1997, out}, {yr, "y98", 1998, in}, {yr, "y99", 1999, out}},
                      "y98",
                      {1998, -1, -1, -1, -1},
                      false},
        edit_key_case{"a_day_inside_its_month",
                      {{yr, "", 1997, in},
                       {mth, "", 3, in},
                       {day, "", 30, out},
                       {day, "d31", 31, in},
                       {mth, "", 4, out},
                       {day, "", 1, out}},
                      "d31",
                      {1997, 3, 31, -1, -1},
                      false},
        // In the gap between two days: the month holds the crosshair, no day does, and the
        // month is the answer with its own message.
        edit_key_case{"a_gap_between_days_gives_the_month",
                      {{yr, "", 1997, in},
                       {mth, "March", 3, in},
                       {day, "", 30, out},
                       {day, "", 31, out},
                       {mth, "April", 4, out}},
                      "March",
                      {1997, 3, -1, -1, -1},
                      false},
        // A face that rounding lets reach a pixel its parent's face does not hold counts for
        // nothing: the answer stays one chain.
        edit_key_case{"a_block_inside_a_block_that_does_not_hold_is_ignored",
                      {{yr, "", 1997, in},
                       {mth, "", 3, out},
                       {day, "stray", 31, in},
                       {mth, "", 4, in},
                       {day, "", 1, out}},
                      "",
                      {1997, 4, -1, -1, -1},
                      false},
        edit_key_case{"a_quarter_hour_inside_its_hour",
                      {{yr, "", 1997, in},
                       {mth, "", 3, in},
                       {day, "", 23, in},
                       {hr, "", 9, in},
                       {qtr_hr, "", 30, out},
                       {qtr_hr, "q45", 45, in},
                       {hr, "", 10, out},
                       {qtr_hr, "", 0, out}},
                      "q45",
                      {1997, 3, 23, 9, 45},
                      false},
        // The hour of the day that holds the crosshair, never one of another day.
        edit_key_case{"an_hour_of_another_day_does_not_count",
                      {{yr, "", 1997, in},
                       {mth, "", 3, in},
                       {day, "d22", 22, in},
                       {hr, "", 23, out},
                       {day, "", 23, out},
                       {hr, "early", 0, in}},
                      "d22",
                      {1997, 3, 22, -1, -1},
                      false},
        // The crosshair inside a month that rounds to no face: the year answers, and the
        // too small block is told.
        edit_key_case{"a_month_too_small_to_draw",
                      {{yr, "y97", 1997, in}, {mth, "", 2, out}, {mth, "", 3, tiny}},
                      "y97",
                      {1997, -1, -1, -1, -1},
                      true},
        edit_key_case{"too_small_outside_the_answer_does_not_count",
                      {{yr, "", 1997, in}, {mth, "", 3, out}, {day, "", 4, tiny}},
                      "",
                      {1997, -1, -1, -1, -1},
                      false},
        edit_key_case{"too_small_above_a_finer_answer_does_not_count",
                      {{yr, "", 1997, in}, {mth, "", 2, tiny}, {mth, "m3", 3, in}},
                      "m3",
                      {1997, 3, -1, -1, -1},
                      false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
