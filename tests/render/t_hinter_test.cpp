// The hinter on a recording canvas with a fixed clock: which hint a paint shows, when the
// rotation moves on, and where the hint strip lies.
#include "render/t_hinter.h"

#include "platform/t_recording_canvas.h"
#include "platform/translatable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The date is arbitrary but fixed; the tests vary only the time of day.
t_date_time at(int hour, int minute)
{
    return encode_date_time({2024, 5, 6, hour, minute});
}

// The declaration order matters: members are built from top to bottom, and the hinter reads the
// clock and writes the minute into the state while it is being constructed, so both must come
// before it.
class hinter : public testing::Test
{
protected:
    // The one hint drawn by the last paint.
    t_canvas_call paint(int box_width = 632, int box_height = 340)
    {
        canvas.calls.clear();
        h.display_next(canvas, box_width, box_height, settings);
        EXPECT_EQ(canvas.calls.size(), 1u);
        // A failed EXPECT doesn't end the function, and back() on an empty vector is undefined, so
        // a paint that drew nothing yields a blank call instead.
        return canvas.calls.empty() ? t_canvas_call{} : canvas.calls.back();
    }

    t_fixed_clock clock{at(10, 10)};
    t_hint_state state;
    t_hinter h{state, clock};
    t_recording_canvas canvas;
    t_settings settings;
};

TEST_F(hinter, notes_the_present_minute_and_keeps_the_index)
{
    // The index comes first and the minute second; the minute 0 is there to be overwritten by the
    // constructor.
    t_hint_state kept{6, 0};
    clock.set(at(21, 37));
    t_hinter again(kept, clock);
    EXPECT_EQ(kept.hint_minute, 37);
    EXPECT_EQ(kept.hint_index, 6);
}

TEST_F(hinter, first_paint_shows_the_tutorial_hint)
{
    EXPECT_EQ(state.hint_minute, 10);
    EXPECT_EQ(paint().text, "HINT: Try the tutorial under the Help menu!");
    EXPECT_EQ(state.hint_index, 0);
}

struct rotation_case
{
    const char* name;
    // Minute before index, the reverse of the order in t_hint_state, so the loop below swaps them
    // when it fills the state.
    int hint_minute;
    int hint_index;
    int hour, minute; // of the paint
    int next_index;
    int next_minute;
};

// Only the minutes of the hour are compared, as a plain distance without wrapping: 10:10 to 11:11
// counts as 1 and stays, while 59 to 0 counts as 59 and moves on. When the hint stays, the noted
// minute stays too, so the distance keeps being measured from the last change.
TEST_F(hinter, moves_on_when_the_minute_of_the_hour_differs_by_two_or_more)
{
    const rotation_case cases[] = {
        {"an hour and a minute later", 10, 3, 11, 11, 3, 10},
        {"two minutes later", 10, 3, 10, 12, 4, 12},
        {"same minute", 10, 3, 10, 10, 3, 10},
        {"one minute earlier", 10, 3, 10, 9, 3, 10},
        {"two minutes earlier", 10, 3, 10, 8, 4, 8},
        {"59 then 0", 59, 3, 11, 0, 4, 0},
        {"0 then 59", 0, 5, 9, 59, 6, 59},
        {"from the last hint", 10, 9, 10, 30, 0, 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        state = {c.hint_index, c.hint_minute};
        clock.set(at(c.hour, c.minute));
        // The hint taken before the check is the one drawn now.
        EXPECT_EQ(paint().text, hint_texts[std::size_t(c.hint_index)]);
        EXPECT_EQ(state.hint_index, c.next_index);
        EXPECT_EQ(state.hint_minute, c.next_minute);
    }
}

TEST_F(hinter, cycles_through_all_ten_hints_and_back)
{
    std::vector<std::string> shown;
    // Eleven paints at minutes 12, 14, ... 32, each two past the minute noted before it (10 at
    // construction), so every paint advances the index after drawing. The eleventh shows the first
    // hint again.
    for (int i = 0; i <= 10; ++i)
    {
        clock.set(at(12, 12 + 2 * i));
        shown.push_back(paint().text);
    }
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(shown[i], hint_texts[i]) << i;
    EXPECT_EQ(shown[9], "HINT: Read the Help file!  :-)");
    EXPECT_EQ(shown[10], shown[0]);
}

TEST_F(hinter, draws_italic_arial_on_a_background_strip_at_the_bottom_centre)
{
    struct placement_case
    {
        int box_width, box_height, text_width, text_height;
        t_rect strip;
    };
    // The strip starts at half the box width less half the text width, each half rounded down, and
    // is 8 wider than the text: 316 - 150 = 166, and 166 + 301 + 8 = 475. It stands on the bottom
    // edge, so its top is 340 - 20 = 320. The text begins 4 inside the left edge.
    const placement_case cases[] = {
        {632, 340, 301, 20, {166, 320, 475, 340}},
        {633, 340, 300, 15, {166, 325, 474, 340}},
        {300, 200, 901, 20, {-300, 180, 609, 200}}, // wider than the box: cut off both sides
    };
    settings.background_colour = cl_aqua;
    settings.messages_font_size = 12;
    // Whatever the canvas holds from the paint before, the hint sets its own font and brush.
    canvas.set_font_name("Times New Roman");
    canvas.set_font_colour(cl_red);
    canvas.set_font_style(fs_bold | fs_underline);
    canvas.set_brush_style(t_brush_style::clear);
    for (const auto& c : cases)
    {
        canvas.width_of = [&](const t_canvas_font&, const std::string&) { return c.text_width; };
        canvas.height_of = [&](const t_canvas_font&, const std::string&) { return c.text_height; };
        const auto hint = paint(c.box_width, c.box_height);
        EXPECT_EQ(hint.op, t_canvas_op::text_rect);
        EXPECT_EQ(hint.clip, c.strip);
        EXPECT_EQ(hint.points[0], (t_point{c.strip.left + 4, c.strip.top}));
        EXPECT_EQ(hint.brush_style, t_brush_style::solid);
        EXPECT_EQ(hint.brush_colour, cl_aqua);
        EXPECT_EQ(hint.font.name, "Arial");
        EXPECT_EQ(hint.font.size, 12);
        EXPECT_EQ(hint.font.colour, cl_window_text);
        EXPECT_EQ(hint.font.style, fs_italic);
    }
}
// The hint is drawn in the user's language, centred by the width of what is drawn.
TEST_F(hinter, draws_the_translation_of_the_hint)
{
    // The translator puts the context in front of the text, so the expected string also proves
    // which context the hinter asks for.
    install_translator([](const char* context, const char* text)
                       { return std::string(context) + ": " + text + " (translated)"; });
    const t_canvas_call drawn = paint();
    // Reset straight after the paint, ahead of the ASSERT that could leave the test early, so that
    // the translator isn't left in place for other tests.
    install_translator({});
    const std::string expected = std::string("t_hinter: ") + hint_texts[0] + " (translated)";
    EXPECT_EQ(drawn.text, expected);
    // The translated text is longer than the original, so centring by the untranslated width would
    // give a different x.
    const int width = canvas.text_width(expected);
    ASSERT_FALSE(drawn.points.empty());
    EXPECT_EQ(drawn.points[0].x, 632 / 2 - width / 2 + 4);
}
} // namespace
