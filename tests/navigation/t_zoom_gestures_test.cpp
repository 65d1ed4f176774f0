// Wheel turns and pinches as zoom steps: whole notches in either direction, partial turns of
// high-resolution wheels gathered until they make a notch (and undone by a turn back), and
// pinches that step once per quarter of scale and then count afresh.
#include "navigation/t_zoom_gestures.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
struct gesture_case
{
    const char* name;
    std::vector<double> reports; // wheel angles, or pinch changes
    std::vector<int> steps;      // what each report gives
};

class wheel_turns : public testing::TestWithParam<gesture_case>
{
};

TEST_P(wheel_turns, give_one_step_per_notch)
{
    t_zoom_gestures gestures;
    std::vector<int> steps;
    for (double angle : GetParam().reports)
        steps.push_back(gestures.wheel(int(angle)));
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    cases, wheel_turns,
    testing::Values(gesture_case{"one_notch_away_zooms_in", {120}, {1}},
                    gesture_case{"one_notch_towards_zooms_out", {-120}, {-1}},
                    gesture_case{"three_parts_make_one_notch", {40, 40, 40}, {0, 0, 1}},
                    gesture_case{"two_notches_at_once", {240}, {2}},
                    gesture_case{"the_rest_waits_for_the_next_turn", {200, 40}, {1, 1}},
                    gesture_case{"a_turn_back_undoes_a_part", {60, -60, 60}, {0, 0, 0}},
                    gesture_case{"parts_towards_the_user", {-50, -50, -50}, {0, 0, -1}},
                    gesture_case{"no_turn", {0}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

class pinches : public testing::TestWithParam<gesture_case>
{
};

TEST_P(pinches, step_once_per_quarter_and_count_afresh)
{
    t_zoom_gestures gestures;
    std::vector<int> steps;
    for (double change : GetParam().reports)
        steps.push_back(gestures.pinch(change));
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    cases, pinches,
    testing::Values(gesture_case{"spreading_a_quarter_zooms_in", {0.1, 0.1, 0.05}, {0, 0, 1}},
                    gesture_case{"closing_a_quarter_zooms_out", {-0.2, -0.05}, {0, -1}},
                    gesture_case{"a_big_jump_is_one_step", {0.9}, {1}},
                    gesture_case{"counts_afresh_after_a_step", {0.3, 0.2, 0.05}, {1, 0, 1}},
                    gesture_case{"back_and_forth_stays", {0.2, -0.2, 0.2}, {0, 0, 0}},
                    gesture_case{"not_a_number_counts_for_nothing",
                                 {0.2, std::numeric_limits<double>::quiet_NaN(), 0.05},
                                 {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(pinch_ended, forgets_what_the_pinch_gathered)
{
    t_zoom_gestures gestures;
    EXPECT_EQ(gestures.pinch(0.2), 0);
    gestures.pinch_ended();
    EXPECT_EQ(gestures.pinch(0.2), 0);
    EXPECT_EQ(gestures.pinch(0.05), 1);
}
} // namespace
