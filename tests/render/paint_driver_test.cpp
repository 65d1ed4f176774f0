// The paint pass around the block tree: background, crosshair, hint and edit line.
#include "paint_harness.h"

#include "render/t_hinter.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A background file that exists for as long as the test runs, in a folder of its own; its
// content does not matter, since the fake loader decides whether it reads as a picture.
struct background_file
{
    // Declared before name, because members are initialised in declaration order and name asks the
    // folder for its path.
    t_temp_folder folder;
    std::string name = folder.file("background.bmp");
    // Runs after the member initialisers, so the path is already set. The file has to exist
    // because the paint does not ask the loader for a missing one, as the cases below show.
    background_file() { write_bytes(name, "BM"); }
};

// The corners lie one pixel outside the box on every side, so the rectangle's outline falls beyond
// the visible area and its brush covers the whole box. For 633 by 341 they are (-1, -1) and (634,
// 342).
bool is_fill_of(const t_canvas_call& c, int w, int h)
{
    return c.op == t_canvas_op::rectangle && c.points[0] == t_point{-1, -1} &&
           c.points[1] == t_point{w + 1, h + 1};
}

TEST(paint_background, tiles_the_picture_from_the_top_left_corner_columns_first)
{
    background_file file;
    paint_harness h;
    h.settings.bitmapped_background = true;
    h.settings.background_bitmap_file = file.name;
    const auto result = h.paint();

    // The fake picture is 100 by 80 and the box 633 by 341, so the last column begins at 600 and
    // the last row at 320, both running past the edge. With x in the outer loop the list goes (0,
    // 0), (0, 80) to (0, 320), then (100, 0), and comparing whole vectors checks the order as well
    // as the places.
    std::vector<t_point> expected;
    for (int x = 0; x <= 600; x += 100)
        for (int y = 0; y <= 320; y += 80)
            expected.push_back({x, y});
    std::vector<t_point> drawn;
    for (const auto& c : h.canvas.of(t_canvas_op::picture))
        drawn.push_back(c.points[0]);
    EXPECT_EQ(drawn, expected); // 7 x 5 tiles
    ASSERT_GE(h.canvas.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(h.canvas.calls[i].op, t_canvas_op::picture) << "the background comes first";
    }
    // A single entry means that all 35 tiles come from one load.
    EXPECT_EQ(h.pictures.loaded, std::vector<std::string>{file.name});
    EXPECT_FALSE(result.background_unreadable);
}

struct background_case
{
    const char* name;
    bool bitmapped;
    bool file_exists;
    bool readable;
    // 0 gives a picture that loads but has no width. Tiling in steps of 0 would never reach the
    // right edge, so such a picture is treated like an unreadable one.
    int picture_w;
    bool expect_fill;
    bool expect_unreadable;
};

class paint_background_cases : public testing::TestWithParam<background_case>
{
};

TEST_P(paint_background_cases, colour_picture_or_nothing)
{
    const auto& c = GetParam();
    background_file file;
    paint_harness h;
    h.settings.background_colour = rgb(10, 20, 30);
    h.settings.bitmapped_background = c.bitmapped;
    h.settings.background_bitmap_file = c.file_exists ? file.name : file.folder.file("absent.bmp");
    h.pictures.readable = c.readable;
    h.pictures.w = c.picture_w;
    // Puts the middle of the first year's block on the crosshair, which is what lets the status
    // name 1997 at the end.
    h.centre_on(500, {0});
    const auto result = h.paint();

    const auto& first = h.canvas.calls.at(0);
    EXPECT_EQ(is_fill_of(first, 633, 341), c.expect_fill);
    if (c.expect_fill)
    {
        EXPECT_EQ(first.brush_colour, rgb(10, 20, 30));
        EXPECT_EQ(first.brush_style, t_brush_style::solid);
    }
    EXPECT_TRUE(h.canvas.of(t_canvas_op::picture).empty());
    EXPECT_EQ(result.background_unreadable, c.expect_unreadable);
    // In the colour case the file exists and is readable, so an empty list shows that the setting
    // alone keeps the loader out.
    if (!c.file_exists || !c.bitmapped)
    {
        EXPECT_TRUE(h.pictures.loaded.empty());
    }
    // The rest of the paint happens all the same.
    EXPECT_EQ(h.canvas.of(t_canvas_op::ellipse).size(), 1u);
    EXPECT_EQ(result.status.year, "1997");
}

// A missing file and an unreadable one differ: the first paints no background and raises no flag,
// the second falls back to the colour and is flagged. The names become part of the test names,
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    sources, paint_background_cases,
    testing::Values(
        background_case{"colour", false, true, true, 100, true, false},
        background_case{"missing_file_paints_nothing", true, false, true, 100, false, false},
        background_case{"unreadable_file_fills_and_flags", true, true, false, 100, true, true},
        background_case{"empty_picture_fills_and_flags", true, true, true, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(paint_crosshair, circle_arms_and_centre_pixel_for_633_by_341)
{
    paint_harness h;
    // The harness's own mover already has its crosshair at (316, 170); starting from (0, 0) makes
    // sure the values checked below come from the paint. The block's left edge goes from 0 to 316
    // as well, so it keeps its place relative to the crosshair.
    h.mover = t_block_mover(0, 0, 600, 400, 0, 0); // the paint hands the mover the crosshair
    h.paint();
    EXPECT_EQ(h.mover.get_cen_x(), 316);
    EXPECT_EQ(h.mover.get_cen_y(), 170);
    EXPECT_EQ(h.mover.get_pos_x(), 316);

    const auto& calls = h.canvas.calls;
    ASSERT_GE(calls.size(), 6u);
    const auto* c = &calls[calls.size() - 6];
    EXPECT_EQ(c[0].op, t_canvas_op::ellipse);
    EXPECT_EQ(c[0].points, (std::vector<t_point>{{306, 160}, {326, 180}}));
    EXPECT_EQ(c[0].brush_style, t_brush_style::clear);
    // The circle has a radius of 10 around (316, 170) and the arms start at its edge. Left and up
    // reach 90 pixels from the centre, to 226 and 80; right and down have their end points 91
    // away, at 407 and 261.
    const std::vector<t_point> arms[] = {
        {{226, 170}, {306, 170}},
        {{326, 170}, {407, 170}},
        {{316, 80}, {316, 160}},
        {{316, 180}, {316, 261}},
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(c[1 + i].op, t_canvas_op::line);
        EXPECT_EQ(c[1 + i].points, arms[i]) << "arm " << i;
    }
    EXPECT_EQ(c[5].op, t_canvas_op::pixel);
    EXPECT_EQ(c[5].points[0], (t_point{316, 170}));
    EXPECT_EQ(c[5].pixel_colour, rgb(1, 2, 3));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(c[i].pen_colour, rgb(1, 2, 3));
        EXPECT_EQ(c[i].pen_width, 1);
    }
}

struct overlay_case
{
    const char* name;
    bool zoom_timer_enabled;
    bool hints_on;
    bool expect_crosshair;
    bool expect_hint;
};

class paint_overlay : public testing::TestWithParam<overlay_case>
{
};

TEST_P(paint_overlay, crosshair_and_hint_unless_a_zoom_press_is_held)
{
    const auto& c = GetParam();
    paint_harness h;
    t_hint_state hint_state;
    t_hinter hinter(hint_state, h.clock);
    h.zoom_timer_enabled = c.zoom_timer_enabled;
    h.hinter = c.hints_on ? &hinter : nullptr;
    h.paint();

    // Counting over the whole recording works because the blocks are drawn with other operations:
    // one ellipse, four lines and one pixel are the crosshair's alone.
    EXPECT_EQ(h.canvas.of(t_canvas_op::ellipse).size(), c.expect_crosshair ? 1u : 0u);
    EXPECT_EQ(h.canvas.of(t_canvas_op::line).size(), c.expect_crosshair ? 4u : 0u);
    EXPECT_EQ(h.canvas.of(t_canvas_op::pixel).size(), c.expect_crosshair ? 1u : 0u);
    bool hint_drawn = false;
    for (const auto& call : h.canvas.calls)
        hint_drawn = hint_drawn || call.text == hint_texts[0];
    EXPECT_EQ(hint_drawn, c.expect_hint);
    if (c.expect_hint)
    {
        EXPECT_EQ(h.canvas.calls.back().text, hint_texts[0]) << "the hint is drawn last";
    }
}

// The last row keeps the hinter set, so there the hint can be missing only because of the zoom
// timer.
INSTANTIATE_TEST_SUITE_P(states, paint_overlay,
                         testing::Values(overlay_case{"plain", false, false, true, false},
                                         overlay_case{"with_hints", false, true, true, true},
                                         overlay_case{"zoom_timer_enabled", true, true, false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });
// The reminder shown where no notification service took it: on the hint line in place of the
// hint, until the calendar moves.
struct reminder_case
{
    const char* name;
    bool hints_on;
    bool zoom_timer_enabled;
    bool expect_reminder;
};

class paint_reminder : public testing::TestWithParam<reminder_case>
{
};

TEST_P(paint_reminder, the_hint_line_shows_the_reminder_until_the_calendar_moves)
{
    const auto& c = GetParam();
    paint_harness h;
    t_hint_state hint_state;
    t_hinter hinter(hint_state, h.clock);
    t_reminder_line line;
    const std::string text = "REMINDER: Sunday 23 March 1997, 10:45 - Call the garage";
    line.show(text);
    h.hinter = c.hints_on ? &hinter : nullptr;
    h.reminder_line = &line;
    h.zoom_timer_enabled = c.zoom_timer_enabled;
    // Reads the recording afresh at each call, so it follows the clearing between paints. The
    // blocks' message lines are text_rect calls too; the hint line comes after them.
    const auto texts = [&]
    {
        std::vector<std::string> drawn;
        for (const auto& call : h.canvas.of(t_canvas_op::text_rect))
            drawn.push_back(call.text);
        return drawn;
    };
    // An empty want means that neither the reminder nor the first hint appears in any text_rect.
    // Otherwise the wanted text must be the last call of all, so that nothing is drawn over it.
    const auto hint_line_only = [&](const std::string& want)
    {
        std::vector<std::string> drawn = texts();
        return want.empty()
                   ? std::find(drawn.begin(), drawn.end(), text) == drawn.end() &&
                         std::find(drawn.begin(), drawn.end(), hint_texts[0]) == drawn.end()
                   : !drawn.empty() && drawn.back() == want && h.canvas.calls.back().text == want;
    };

    h.paint();
    EXPECT_TRUE(hint_line_only(c.expect_reminder ? text : "")) << "first paint";
    if (c.expect_reminder)
    {
        // Where and how the hint would be drawn: on the bottom edge, centred, italic Arial.
        const auto& call = h.canvas.calls.back();
        // At the recording canvas's 7 pixels a byte the 55 bytes are 385 wide, so x is 316 - 192 +
        // 4 = 128; both halves are rounded down before the subtraction.
        const int tw = h.canvas.width_of(call.font, text);
        const int th = h.canvas.height_of(call.font, text);
        EXPECT_EQ(call.points.at(0), (t_point{633 / 2 - tw / 2 + 4, 341 - th}));
        EXPECT_EQ(call.font.name, "Arial");
        EXPECT_EQ(call.font.style, fs_italic);
        EXPECT_EQ(call.brush_colour, h.settings.background_colour);
    }
    // The reminder takes the hint's place without using the hint up, so the first hint is still
    // the one due once the calendar moves.
    EXPECT_EQ(hint_state.hint_index, 0);

    h.canvas.calls.clear();
    h.paint(); // nothing moved: still there
    EXPECT_TRUE(hint_line_only(c.expect_reminder ? text : ""));

    h.canvas.calls.clear();
    h.mover.click(10, 10); // a shift
    h.paint();
    EXPECT_FALSE(line.shown());
    EXPECT_TRUE(
        hint_line_only(c.hints_on && !c.zoom_timer_enabled ? std::string(hint_texts[0]) : ""));
}

INSTANTIATE_TEST_SUITE_P(states, paint_reminder,
                         testing::Values(reminder_case{"in_place_of_the_hint", true, false, true},
                                         reminder_case{"also_with_hints_off", false, false, true},
                                         reminder_case{"not_while_a_zoom_press_is_held", true, true,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// Where the crosshair lies, and why the edit line then takes no entry (or that it does).
struct no_entry_case
{
    const char* name;
    double size;
    // Cell indices, as centre_on takes them; empty: the crosshair off_x, off_y pixels from the
    // outermost block's middle.
    std::vector<std::int32_t> path;
    t_no_entry expected;
    double off_x = 400;
    double off_y = 20;
};

class paint_no_entry : public testing::TestWithParam<no_entry_case>
{
};

// With an empty path the block is shifted by minus the offset, which puts the crosshair at plus
// the offset from its middle. For size 500 and off_x 600 the block runs from 316 - 250 - 600 =
// -534 to -34, leaving the crosshair at 316 outside it.
TEST_P(paint_no_entry, tells_why_the_edit_line_takes_no_entry)
{
    const auto& c = GetParam();
    paint_harness h;
    if (c.path.empty())
        h.mover = t_block_mover(h.box_width / 2 - c.size / 2 - c.off_x,
                                h.box_height / 2 - c.size / 2 - c.off_y, c.size, c.size,
                                h.box_width / 2, h.box_height / 2);
    else
        h.centre_on(c.size, c.path);
    const auto result = h.paint();
    EXPECT_EQ(result.no_entry, c.expected);
    EXPECT_EQ(result.edit_visible, c.expected == t_no_entry::none);
}

// Sunday 23 March 1997, 10:40; the paths name March 1997 (0, 2) and its days, whose first
// cells (0 to 5) are empty.
INSTANTIATE_TEST_SUITE_P(
    cases, paint_no_entry,
    testing::Values(
        no_entry_case{"tomorrow_takes_an_entry", 4800, {0, 2, 29}, t_no_entry::none},
        no_entry_case{"today_has_begun", 4800, {0, 2, 28}, t_no_entry::begun},
        no_entry_case{"a_future_year_at_the_year_size", 175, {1}, t_no_entry::year_size},
        // 400 pixels right of and 20 below the middle: the gap between two months of 1998.
        no_entry_case{"between_two_months_at_the_day_level", 4800, {}, t_no_entry::between_blocks},
        no_entry_case{"an_empty_cell_of_the_day_grid", 4800, {0, 2, 3}, t_no_entry::between_blocks},
        no_entry_case{"the_years_title", 4800, {}, t_no_entry::background, 0, -1900},
        no_entry_case{"between_the_years", 26600, {}, t_no_entry::background, 0, 0},
        no_entry_case{"off_the_outermost_block", 500, {}, t_no_entry::background, 600, 0},
        no_entry_case{"too_small_for_years", 50, {0}, t_no_entry::year_size}),
    [](const auto& info) { return std::string(info.param.name); });

// An outermost block wide enough for days but so low that they round to no height: the
// crosshair inside a day's rectangle is on a block too small to draw.
TEST(paint_no_entry, a_block_too_small_to_draw_is_told)
{
    paint_harness h;
    h.settings.graphics_level = 0;
    const double w = 5000;
    const double hgt = 40;
    const block_rect day = rect_of(w, hgt, {1, 2, 10});
    // Guards the premise of the test: only a height under half a pixel rounds to 0.
    ASSERT_LT(day.h, 0.5);
    // The halves are integer divisions, so adding 0.5 gives the middle of the crosshair's pixel,
    // (316.5, 170.5). The mover below is placed so that the day's own middle falls on that point.
    const double cx = h.box_width / 2 + 0.5;
    const double cy = h.box_height / 2 + 0.5;
    h.mover = t_block_mover(cx - (day.x + day.w / 2), cy - (day.y + day.h / 2), w, hgt,
                            h.box_width / 2, h.box_height / 2);
    const auto result = h.paint();
    // The path names a day in March 1998, but a block too small to draw does not become the
    // centre: the key stops at the month, and -1 marks the levels below.
    EXPECT_EQ(h.centre.key(), (t_mess_key{1998, 3, -1, -1, -1}));
    EXPECT_TRUE(result.status.too_small);
    EXPECT_EQ(result.no_entry, t_no_entry::too_small);
    EXPECT_FALSE(result.edit_visible);
}
} // namespace
