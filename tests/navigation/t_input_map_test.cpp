// Mouse presses and keys to block mover actions: the crosshair circle's edge, the buttons,
// the Shift steps, and the actions carried out on a real block mover.
#include "navigation/t_block_mover.h"
#include "navigation/t_input_map.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
struct press_case
{
    const char* name;
    // The crosshair follows from the box size alone, by whole-number halving, so each row can
    // place it without a block mover.
    int box_width, box_height;
    int x, y;
    t_mouse_button button;
    t_input_action::t_kind kind;
};

class input_map_press : public testing::TestWithParam<press_case>
{
};

// The kind of action and inside_crosshair must agree for every row, whichever button is pressed:
// the circle decides between zooming and shifting, and the button only chooses the zoom direction.
TEST_P(input_map_press, zooms_inside_the_circle_and_brings_other_points_to_the_centre)
{
    const auto& c = GetParam();
    const t_input_map map(c.box_width, c.box_height);
    const t_input_action action = map.press(c.button, c.x, c.y);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(map.inside_crosshair(c.x, c.y), action.zooms());
    if (c.kind == t_input_action::bring_to_centre)
    {
        // The pressed pixel itself is handed on, not its distance from the crosshair; the block
        // mover works out the shift.
        EXPECT_EQ(action.x, double(c.x));
        EXPECT_EQ(action.y, double(c.y));
    }
}

// A 633 x 341 paint box has its crosshair at (316, 170); a 634 x 342 one at (317, 171).
constexpr auto in = t_input_action::zoom_in;
constexpr auto out = t_input_action::zoom_out;
constexpr auto centre = t_input_action::bring_to_centre;
// The distance is rounded to a whole pixel, and up to 10 counts as inside. 7 and 7 away give the
// root of 98, about 9.9, which is in; 8 and 7 give the root of 113, about 10.6, which rounds to 11
// and is out. The last row lies so far away that the differences and their squares do not fit in
// an int, so they need a wider type.
INSTANTIATE_TEST_SUITE_P(
    presses, input_map_press,
    testing::Values(
        press_case{"left_at_the_crosshair", 633, 341, 316, 170, t_mouse_button::left, in},
        press_case{"left_7_7_is_9_9_away", 633, 341, 323, 177, t_mouse_button::left, in},
        press_case{"right_7_7_zooms_out", 633, 341, 323, 177, t_mouse_button::right, out},
        press_case{"middle_zooms_out", 633, 341, 309, 163, t_mouse_button::middle, out},
        press_case{"other_button_zooms_out", 633, 341, 316, 171, t_mouse_button::other, out},
        press_case{"left_8_7_is_10_6_away", 633, 341, 324, 177, t_mouse_button::left, centre},
        press_case{"right_outside_also_shifts", 633, 341, 286, 172, t_mouse_button::right, centre},
        press_case{"10_straight_below_is_inside", 633, 341, 316, 180, t_mouse_button::left, in},
        press_case{"11_straight_left_is_outside", 633, 341, 305, 170, t_mouse_button::left, centre},
        // 3² + 10² = 109: 10.44 rounds to 10; 7² + 8² = 113: 10.63 rounds to 11.
        press_case{"3_10_rounds_to_10", 633, 341, 313, 160, t_mouse_button::left, in},
        press_case{"7_8_rounds_to_11", 633, 341, 309, 178, t_mouse_button::left, centre},
        press_case{"even_box_measures_from_its_own_centre", 634, 342, 327, 171,
                   t_mouse_button::left, in},
        press_case{"even_box_11_left", 634, 342, 306, 171, t_mouse_button::left, centre},
        press_case{"far_corner_does_not_overflow", 633, 341, INT_MIN, INT_MAX, t_mouse_button::left,
                   centre}),
    [](const auto& info) { return std::string(info.param.name); });

struct key_case
{
    const char* name;
    t_nav_key key;
    bool shift_held;
    // All three fields are compared, so a zoom, written {in} or {out}, must leave x and y at their
    // defaults, and a key that does nothing must equal an empty action.
    t_input_action expected;
};

class input_map_key : public testing::TestWithParam<key_case>
{
};

TEST_P(input_map_key, acts_only_with_shift)
{
    const auto& c = GetParam();
    const t_input_action action = t_input_map(633, 341).key(c.key, c.shift_held);
    EXPECT_EQ(action.kind, c.expected.kind);
    EXPECT_DOUBLE_EQ(action.x, c.expected.x);
    EXPECT_DOUBLE_EQ(action.y, c.expected.y);
}

// The steps are measured from the paint box's exact middle (316.5, 170.5): a fifth of 633 is
// 126.6 and of 341 is 68.2.
INSTANTIATE_TEST_SUITE_P(
    keys, input_map_key,
    testing::Values(key_case{"page_up_zooms_in", t_nav_key::page_up, true, {in}},
                    key_case{"page_down_zooms_out", t_nav_key::page_down, true, {out}},
                    key_case{"left", t_nav_key::left, true, {centre, 189.9, 170.5}},
                    key_case{"up", t_nav_key::up, true, {centre, 316.5, 102.3}},
                    key_case{"right", t_nav_key::right, true, {centre, 443.1, 170.5}},
                    key_case{"down", t_nav_key::down, true, {centre, 316.5, 238.7}},
                    key_case{"other_key_with_shift", t_nav_key::other, true, {}},
                    key_case{"page_up_without_shift", t_nav_key::page_up, false, {}},
                    key_case{"left_without_shift", t_nav_key::left, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// apply_to returns whether there was anything to carry out, and an empty action must leave the
// mover untouched. The widths run 100, 175, 500 and back to 175.
TEST(input_action, carries_zooms_and_shifts_out_on_the_block_mover)
{
    t_block_mover m(266, 120, 100, 100, 316, 170);
    EXPECT_TRUE(t_input_action{t_input_action::zoom_in}.apply_to(m));
    EXPECT_DOUBLE_EQ(m.get_size_x(), level_size[yr_level]);
    EXPECT_TRUE(t_input_action{t_input_action::zoom_in}.apply_to(m));
    EXPECT_TRUE(t_input_action{t_input_action::zoom_out}.apply_to(m));
    EXPECT_DOUBLE_EQ(m.get_size_x(), level_size[yr_level]);
    // Read after the zooms, which have moved the block, so that only the shift is measured below.
    const double x0 = m.get_pos_x(), y0 = m.get_pos_y();
    // (326, 165) is 10 right of the crosshair and 5 above it, so the block moves 10 left and 5
    // down. The extra parentheses keep the macro from splitting its argument at the commas inside
    // the braces.
    EXPECT_TRUE((t_input_action{t_input_action::bring_to_centre, 326, 165}.apply_to(m)));
    EXPECT_DOUBLE_EQ(m.get_pos_x(), x0 - 10);
    EXPECT_DOUBLE_EQ(m.get_pos_y(), y0 + 5);
    EXPECT_FALSE(t_input_action{}.apply_to(m));
    EXPECT_DOUBLE_EQ(m.get_pos_x(), x0 - 10);
    EXPECT_DOUBLE_EQ(m.get_size_x(), level_size[yr_level]);
}

struct shift_pair_case
{
    const char* name;
    int box_width, box_height;
    t_nav_key there, back;
    // The net movement of the block after both steps, not that of either one.
    double moved_x, moved_y;
};

class input_map_shift_pair : public testing::TestWithParam<shift_pair_case>
{
};

// The mover's centre is (W div 2, H div 2) while the steps start from W x 0.5 and H x 0.5, so
// a step there and back returns the picture only for an even size.
TEST_P(input_map_shift_pair, there_and_back_moves_by_the_odd_half_pixel_twice)
{
    const auto& c = GetParam();
    const t_input_map map(c.box_width, c.box_height);
    t_block_mover m(100, 50, 500, 500, 0, 0);
    // Whole-number division puts the crosshair where a press on this box would measure from. The
    // call also moves the block, so the starting position is read only afterwards.
    m.set_centre(c.box_width / 2, c.box_height / 2);
    const double x0 = m.get_pos_x(), y0 = m.get_pos_y();
    // With width 633 the left step aims at 189.9 and moves the block 316 - 189.9 = 126.1 right;
    // the right step aims at 443.1 and moves it 127.1 left. Together that is -1. With width 634
    // both steps are 126.8 and cancel out.
    EXPECT_TRUE(map.key(c.there, true).apply_to(m));
    EXPECT_TRUE(map.key(c.back, true).apply_to(m));
    // A fifth of the box size is often not exact in binary, so the sum of the two steps is
    // compared with a small tolerance.
    EXPECT_NEAR(m.get_pos_x() - x0, c.moved_x, 1e-9);
    EXPECT_NEAR(m.get_pos_y() - y0, c.moved_y, 1e-9);
}

// In the last row neither key is vertical, yet the height of 341 still counts: each step aims at y
// 170.5 while the crosshair is at 170, so the block rises by half a pixel twice.
INSTANTIATE_TEST_SUITE_P(
    pairs, input_map_shift_pair,
    testing::Values(
        shift_pair_case{"even_width", 634, 342, t_nav_key::left, t_nav_key::right, 0, 0},
        shift_pair_case{"odd_width", 633, 342, t_nav_key::left, t_nav_key::right, -1, 0},
        shift_pair_case{"even_height", 634, 342, t_nav_key::up, t_nav_key::down, 0, 0},
        shift_pair_case{"odd_height", 634, 341, t_nav_key::up, t_nav_key::down, 0, -1},
        // A sideways step is taken from the exact middle in the other direction as well.
        shift_pair_case{"odd_both_sideways", 633, 341, t_nav_key::left, t_nav_key::right, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
