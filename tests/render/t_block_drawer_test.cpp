// Drawing one block on a recording canvas: the exact calls of each graphics level, the title
// size and shadow, rounding, the skip test, the title style and absurd coordinates.
#include "render/t_block_drawer.h"

#include "platform/t_recording_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The drawer measures its skip test against this size: only a block reaching beyond all four sides
// of 632 by 340 is left out.
constexpr int panel_width = 632;
constexpr int panel_height = 340;

// The lowest byte of a colour is red, so yellow reads 00ffff and blue ff0000 in the expected
// lines. The width of 6 is a minimum; the buffer also has room for all eight digits of a 32-bit
// value.
std::string hex(t_colour c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06x", unsigned(c));
    return buffer;
}

// There is no default label, so a compiler that checks switches can point out an enumerator that
// has no name here. A value outside the list ends up as "?".
std::string op_name(t_canvas_op op)
{
    switch (op)
    {
    case t_canvas_op::rectangle:
        return "rectangle";
    case t_canvas_op::round_rect:
        return "round_rect";
    case t_canvas_op::ellipse:
        return "ellipse";
    case t_canvas_op::polygon:
        return "polygon";
    case t_canvas_op::polyline:
        return "polyline";
    case t_canvas_op::line:
        return "line";
    case t_canvas_op::pixel:
        return "pixel";
    case t_canvas_op::text_out:
        return "text_out";
    case t_canvas_op::text_rect:
        return "text_rect";
    case t_canvas_op::picture:
        return "picture";
    }
    return "?";
}

// One recorded call as a line of text, with the canvas state that matters for its kind.
std::string describe(const t_canvas_call& c)
{
    std::string s = op_name(c.op);
    for (const auto& p : c.points)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    // Text depends on the font and shapes on the pen, so each kind lists only its own state. The
    // pen left over from an earlier call then cannot make a text line differ.
    const bool is_text = c.op == t_canvas_op::text_out || c.op == t_canvas_op::text_rect;
    if (c.op == t_canvas_op::text_rect)
        s += " clip " + std::to_string(c.clip.left) + "," + std::to_string(c.clip.top) + "-" +
             std::to_string(c.clip.right) + "," + std::to_string(c.clip.bottom);
    if (is_text)
        s += " \"" + c.text + "\" font " + c.font.name + " " + std::to_string(c.font.size) + " " +
             hex(c.font.colour) + " style " + std::to_string(c.font.style);
    else
        s += " pen " + hex(c.pen_colour) + "/" + std::to_string(c.pen_width);
    // A clear brush paints nothing, so its leftover colour is kept out of the comparison.
    s += c.brush_style == t_brush_style::clear ? " brush clear" : " brush " + hex(c.brush_colour);
    return s;
}

std::vector<std::string> describe(const std::vector<t_canvas_call>& calls)
{
    std::vector<std::string> lines;
    for (const auto& c : calls)
        lines.push_back(describe(c));
    return lines;
}

// GoogleTest builds a new fixture for each test, so settings and recorded calls do not carry over
// from one to the next. Titles and messages get different fonts and colours, so that a mix-up of
// the two shows in the recorded calls.
class block_drawer : public testing::Test
{
protected:
    block_drawer()
    {
        settings.block_colour = cl_yellow;
        settings.titles_font_name = "Arial";
        settings.titles_font_colour = cl_purple;
        settings.messages_font_name = "Courier New";
        settings.messages_font_colour = cl_blue;
        settings.messages_font_size = 9;
        settings.messages_font_style = fs_strike_out;
    }

    // Makes a new drawer for every block, so a setting changed between two calls applies to the
    // next one. The canvas stays the same and its calls add up, which is why the loops below clear
    // them first.
    void draw(const std::string& title, const std::string& message, double x, double y,
              double width, double height, bool current = false, bool hidden = false)
    {
        t_block_drawer drawer(canvas, settings, panel_width, panel_height);
        drawer.draw_block(title, message, current, x, y, width, height, hidden);
    }

    // The worked example's metrics: in the measuring face "X" is 15 pixels high at 9 points
    // and the title 30 pixels wide; any other face gives numbers that would show up at once.
    void use_example_metrics()
    {
        // Only the measuring face and the text "X" get plausible heights: 15 at 9 points, and 10 *
        // 5 / 3 = 16 at 10 points in integer arithmetic.
        canvas.height_of = [](const t_canvas_font& f, const std::string& text)
        {
            if (f.name == "Times New Roman" && text == "X")
                return f.size == 9 ? 15 : f.size * 5 / 3;
            return 999;
        };
        // Notes each measurement as well, so a test can check which face, size and text were
        // measured and how often.
        canvas.width_of = [this](const t_canvas_font& f, const std::string& text)
        {
            measured_widths.push_back(f.name + " " + std::to_string(f.size) + " " + text);
            return f.name == "Times New Roman" ? 30 : 999;
        };
    }

    t_recording_canvas canvas;
    t_settings settings;
    std::vector<std::string> measured_widths;
};

TEST_F(block_drawer, draws_the_2d_example_call_by_call)
{
    settings.graphics_level = 1;
    use_example_metrics();
    draw("2024", "Dentist", 10, 20, 200, 150);

    // The title is centred on the block: its middle is (10 + 210) / 2 = 110, less half the title's
    // 30 pixels gives 95. It starts at 22 and is 15 high, so it ends at 37, and the message line
    // begins 3 pixels below, at 40. The strip is laid over the block's face and the texts over the
    // strip, so the order of the calls matters.
    const std::vector<std::string> expected{
        "round_rect 10,20 210,170 18,18 pen 808080/1 brush 00ffff",
        "round_rect 10,20 210,57 18,18 pen 808080/1 brush c0c0c0",
        "text_rect 15,41 clip 11,40-209,57 \"Dentist\" font Courier New 9 ff0000 style 8 brush "
        "c0c0c0",
        "text_out 95,22 \"2024\" font Arial 9 800080 style 1 brush clear",
    };
    EXPECT_EQ(describe(canvas.calls), expected);
    // The title is drawn in Arial but measured once, in the measuring face, at the size it is
    // drawn in.
    EXPECT_EQ(measured_widths, std::vector<std::string>{"Times New Roman 9 2024"});
}

TEST_F(block_drawer, draws_the_3d_frame_bevel_and_shadow_call_by_call)
{
    settings.graphics_level = 2;
    use_example_metrics();
    // 200 high: S0 = round(10.4) = 10 >= 9, so a 10-point title with its shadow; E = 16, D = 1.
    draw("May", "Dentist", 10, 20, 200, 200);

    // The two outlines offset by 2 and 1 pixels come first, so the face drawn at (10, 20) covers
    // all of them but the right and bottom edges. The bevel follows the message, since the line's
    // silver fill would otherwise paint over it. The title's shadow goes down one pixel to the
    // right and below, before the title that partly covers it.
    const std::vector<std::string> expected{
        "round_rect 12,22 212,222 18,18 pen 808080/2 brush clear",
        "round_rect 11,21 211,221 18,18 pen 808080/2 brush clear",
        "round_rect 10,20 210,220 18,18 pen 808080/1 brush 00ffff",
        "round_rect 10,20 210,58 18,18 pen 808080/1 brush c0c0c0",
        "text_rect 15,42 clip 11,41-209,58 \"Dentist\" font Courier New 9 ff0000 style 8 brush "
        "c0c0c0",
        "polygon 11,57 11,41 208,41 206,43 13,43 13,57 pen 808080/1 brush 808080",
        "polygon 208,42 208,57 206,57 206,44 pen ffffff/1 brush ffffff",
        "text_out 96,23 \"May\" font Arial 10 808080 style 1 brush c0c0c0",
        "text_out 95,22 \"May\" font Arial 10 800080 style 1 brush clear",
    };
    EXPECT_EQ(describe(canvas.calls), expected);
}

TEST_F(block_drawer, leaves_the_title_font_a_clear_brush_and_a_thin_pen)
{
    for (int level : {0, 1, 2})
    {
        SCOPED_TRACE(level);
        settings.graphics_level = std::uint8_t(level);
        // Starts from a thick pen and a solid brush, so the values checked after the draw must
        // have been set by it. Whatever is drawn next on the same canvas inherits this state.
        canvas.set_pen_width(3);
        canvas.set_brush_style(t_brush_style::solid);
        draw("Wed 23", "x", 0, 0, 300, 300, true, false);
        EXPECT_EQ(canvas.pen_width(), 1);
        EXPECT_EQ(canvas.brush_style(), t_brush_style::clear);
        EXPECT_EQ(canvas.font().name, "Arial");
        // 300 pixels high gives 300 * 0.052 = 15.6, rounded to 16 points.
        EXPECT_EQ(canvas.font().size, 16);
        EXPECT_EQ(canvas.font().style, fs_bold | fs_italic);
        EXPECT_EQ(canvas.font().colour, cl_red);
    }
}

struct title_size_case
{
    double height;
    int size;
    bool shadow;
    int shadow_offset; // D, from the default metrics: "X" is size x 5 / 3 pixels high
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// title_size_case. Without it a failing case would be shown as raw bytes.
void PrintTo(const title_size_case& c, std::ostream* os)
{
    *os << c.height << " px high";
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class block_drawer_title_size : public block_drawer,
                                public testing::WithParamInterface<title_size_case>
{
};

TEST_P(block_drawer_title_size, follows_the_block_height_with_the_messages_size_as_floor)
{
    const auto& c = GetParam();
    settings.graphics_level = 2;
    draw("Mon 1", "", 100, 50, 200, c.height);

    // The shadow is recorded before the title, so back() is the title with or without one.
    const auto texts = canvas.of(t_canvas_op::text_out);
    ASSERT_EQ(texts.size(), c.shadow ? 2u : 1u);
    const auto& title = texts.back();
    EXPECT_EQ(title.font.size, c.size);
    EXPECT_EQ(title.font.colour, cl_purple);
    if (c.shadow)
    {
        const auto& shadow = texts.front();
        EXPECT_EQ(shadow.font.size, c.size);
        EXPECT_EQ(shadow.font.colour, cl_gray);
        EXPECT_EQ(shadow.brush_style, t_brush_style::solid);
        EXPECT_EQ(shadow.brush_colour, cl_silver);
        EXPECT_EQ(shadow.points[0].x, title.points[0].x + c.shadow_offset);
        EXPECT_EQ(shadow.points[0].y, title.points[0].y + c.shadow_offset);
    }
}

// The size is the height times 0.052, rounded, with the messages' 9 points as the floor. 163 gives
// 8.48, so 8: raised to 9, but without a shadow. 164 gives 8.53, so 9 by itself, and has one. The
// shadow therefore depends on the size before the floor is applied. 202 gives 10.5 and rounds up
// to 11; a negative height ends at the floor too.
INSTANTIATE_TEST_SUITE_P(
    heights, block_drawer_title_size,
    testing::Values(title_size_case{163, 9, false, 0}, title_size_case{164, 9, true, 1},
                    title_size_case{202, 11, true, 1}, title_size_case{300, 16, true, 2},
                    title_size_case{10, 9, false, 0}, title_size_case{-500, 9, false, 0}),
    [](const testing::TestParamInfo<title_size_case>& info)
    {
        // Test names may not contain a minus sign, so -500 becomes minus_500_high.
        const int h = int(info.param.height);
        return (h < 0 ? "minus_" : "") + std::to_string(h < 0 ? -h : h) + "_high";
    });

TEST_F(block_drawer, shows_no_shadow_outside_3d_even_for_large_titles)
{
    // At 300 pixels the title is large enough for a shadow at level 2. Level 3 shows that the
    // shadow belongs to exactly that level, not to every level from 2 up.
    for (int level : {0, 1, 3})
    {
        canvas.calls.clear();
        settings.graphics_level = std::uint8_t(level);
        draw("1999", "", 0, 0, 300, 300);
        const auto texts = canvas.of(t_canvas_op::text_out);
        ASSERT_EQ(texts.size(), 1u) << level;
        EXPECT_EQ(texts[0].font.size, 16) << level;
    }
}

struct rounding_case
{
    double x;
    double width;
    int left;
    int right;
};

TEST_F(block_drawer, rounds_halves_to_even)
{
    // Halves go to the even neighbour: 10.5 to 10, 11.5 to 12, -1.5 to -2. Rounding halves upwards
    // would give 11 and -1 instead. The values just beside 10.5 show that only exact halves are
    // treated this way.
    const rounding_case cases[] = {
        {10.5, 100, 10, 110},    {11.5, 100, 12, 112}, {10.4999, 100, 10, 110},
        {10.5001, 100, 11, 111}, {-0.5, 50.5, 0, 50},  {-1.5, 51.5, -2, 50},
    };
    settings.graphics_level = 1;
    for (const auto& c : cases)
    {
        canvas.calls.clear();
        draw("Jan", "", c.x, 20.5, c.width, 150);
        const auto frames = canvas.of(t_canvas_op::round_rect);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].points[0], (t_point{c.left, 20})) << c.x;
        EXPECT_EQ(frames[0].points[1], (t_point{c.right, 170})) << c.x;
    }
}

struct skip_case
{
    const char* name;
    double x, y, width, height;
    bool drawn;
};

TEST_F(block_drawer, skips_only_a_block_enclosing_the_whole_panel)
{
    // A block is skipped only if its left and top are below 0, its right above 632 and its bottom
    // above 340. An edge exactly on the panel's edge still counts as visible: -10 + 642 = 632 is
    // drawn. The last case needs the unrounded values, since -0.25 would round to 0 and the block
    // would then be drawn.
    const skip_case cases[] = {
        {"encloses the panel", -10, -10, 700, 400, false},
        {"far larger than the panel", -1e6, -1e6, 4e6, 4e6, false},
        {"bottom inside", -10, -10, 700, 340, true},
        {"right inside", -10, -10, 640, 400, true},
        {"right edge on the panel's edge", -10, -10, 642, 400, true},
        {"bottom edge on the panel's edge", -10, -10, 700, 350, true},
        {"left edge on the panel", 0, -10, 700, 400, true},
        {"top edge on the panel", -10, 0, 700, 400, true},
        {"right edge just past", -0.25, -0.25, 632.5, 340.5, false},
    };
    // The 3D level with a message and a tall block uses every part of the drawing, so the counts
    // below would show a part left out.
    settings.graphics_level = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        canvas.calls.clear();
        draw("Years", "note", c.x, c.y, c.width, c.height);
        if (!c.drawn)
        {
            EXPECT_TRUE(canvas.calls.empty());
            continue;
        }
        // Drawn completely: frame, shadow outlines and strip, message, bevel and both titles.
        EXPECT_EQ(canvas.of(t_canvas_op::round_rect).size(), 4u);
        EXPECT_EQ(canvas.of(t_canvas_op::text_rect).size(), 1u);
        EXPECT_EQ(canvas.of(t_canvas_op::polygon).size(), 2u);
        EXPECT_EQ(canvas.of(t_canvas_op::text_out).size(), 2u);
    }
}

TEST_F(block_drawer, draws_the_minimal_level_as_an_outline_with_a_clear_message)
{
    settings.graphics_level = 0;
    use_example_metrics();
    canvas.set_brush_colour(cl_aqua); // the frame leaves whatever brush it finds alone
    draw("2025", "Holiday", 10, 20, 200, 150);

    // The outline is five points, the first repeated to close it, and nothing fills the block or
    // the strip. The texts lie where the 2D drawing puts them, but the message gets a clear brush,
    // so whatever is behind it stays visible.
    const std::vector<std::string> expected{
        "polyline 10,20 210,20 210,170 10,170 10,20 pen 808080/1 brush ffff00",
        "text_rect 15,41 clip 11,40-209,57 \"Holiday\" font Courier New 9 ff0000 style 8 brush "
        "clear",
        "text_out 95,22 \"2025\" font Arial 9 800080 style 1 brush clear",
    };
    EXPECT_EQ(describe(canvas.calls), expected);
}

TEST_F(block_drawer, fills_the_silver_line_for_an_empty_message_without_a_bevel)
{
    for (int level : {1, 2})
    {
        SCOPED_TRACE(level);
        canvas.calls.clear();
        settings.graphics_level = std::uint8_t(level);
        draw("Feb", "", 10, 20, 200, 150);

        // The call is made even with no text, because its solid silver brush is what fills the
        // line. The bevel is drawn only for a message, so level 2 has no polygons here either.
        const auto lines = canvas.of(t_canvas_op::text_rect);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "");
        EXPECT_EQ(lines[0].brush_style, t_brush_style::solid);
        EXPECT_EQ(lines[0].brush_colour, cl_silver);
        EXPECT_EQ(lines[0].clip, (t_rect{11, 40, 209, 57}));
        EXPECT_TRUE(canvas.of(t_canvas_op::polygon).empty());
    }
}

// A message begins 4 pixels inside its line: at the left, or at the right for one that reads
// right to left, which is then cut off at the left so that its beginning shows. The block
// runs from 10 to 210, its line from 11 to 209.
TEST_F(block_drawer, places_a_message_by_the_direction_it_reads_in)
{
    struct direction_case
    {
        const char* name;
        std::string message;
        int x; // where the text begins to be drawn
    };
    // The recording canvas gives a text 7 pixels a byte.
    const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd"; // 4 letters, 8 bytes
    // Two words of four letters at two bytes each and a space make 17 bytes. With the trailing
    // space added below that is 18, and four times that gives the 72.
    const std::string arabic = "\u0645\u0648\u0639\u062f \u0637\u0628\u064a\u0628";
    std::string long_rtl;
    for (int i = 0; i < 4; ++i)
        long_rtl += arabic + " "; // 72 bytes: wider than the line
    // The first letter with a direction of its own decides: digits do not count, so "10" before
    // Hebrew still reads from the right, while "Dr" makes the text read from the left. The
    // right-hand start is 209 - 4 = 205, less the text's width: 205 - 56 = 149 for the Hebrew
    // word, and 205 - 504 = -299 for the long text, whose left part the clip cuts off.
    const direction_case cases[] = {
        {"left to right", "Dentist", 15},
        {"right to left", hebrew, 205 - 8 * 7},
        {"digits first, then Hebrew", "10 " + hebrew, 205 - 11 * 7},
        {"Latin first, then Hebrew", "Dr " + hebrew, 15},
        {"right to left, wider than the line", long_rtl, 205 - 72 * 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        canvas.calls.clear();
        draw("2024", c.message, 10, 20, 200, 150);
        const auto lines = canvas.of(t_canvas_op::text_rect);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].clip, (t_rect{11, 40, 209, 57})) << "the line is the same";
        ASSERT_FALSE(lines[0].points.empty());
        EXPECT_EQ(lines[0].points[0].x, c.x);
    }
}

TEST_F(block_drawer, styles_the_title_by_current_and_hidden)
{
    struct style_case
    {
        bool current;
        bool hidden;
        t_font_style style;
        t_colour colour;
    };
    // The two flags act independently: current adds italics and turns the title red, hidden adds
    // an underline and leaves the colour. Bold stays on throughout.
    const style_case cases[] = {
        {false, false, fs_bold, cl_purple},
        {true, false, fs_bold | fs_italic, cl_red},
        {false, true, fs_bold | fs_underline, cl_purple},
        {true, true, fs_bold | fs_italic | fs_underline, cl_red},
    };
    settings.graphics_level = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ", hidden " << c.hidden);
        canvas.calls.clear();
        draw("Thu 24", "", 10, 20, 300, 300, c.current, c.hidden);
        // The shadow takes over the title's style, or its letters would not match those in front,
        // but stays grey even for a red title.
        const auto texts = canvas.of(t_canvas_op::text_out);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].font.style, c.style); // the shadow
        EXPECT_EQ(texts[0].font.colour, cl_gray);
        EXPECT_EQ(texts[1].font.style, c.style);
        EXPECT_EQ(texts[1].font.colour, c.colour);
        // The message line keeps its own style whatever the title's.
        EXPECT_EQ(canvas.of(t_canvas_op::text_rect)[0].font.style, fs_strike_out);
    }
}

TEST_F(block_drawer, clamps_absurd_coordinates_instead_of_overflowing)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    settings.graphics_level = 2;

    // Not-a-number fails every comparison of the skip test and rounds to 0.
    draw("Years", "m", nan, nan, nan, nan);
    // At the 3D level the frames are the two shadow outlines, the face and the strip, in that
    // order, so index 2 is the face. With every value read as 0 its corners coincide.
    auto frames = canvas.of(t_canvas_op::round_rect);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].points[0], (t_point{0, 0}));
    EXPECT_EQ(frames[2].points[1], (t_point{0, 0}));

    // Far right and far too wide: every edge saturates at the largest coordinate.
    canvas.calls.clear();
    draw("Years", "m", 1e300, 10, inf, 1e12);
    frames = canvas.of(t_canvas_op::round_rect);
    ASSERT_EQ(frames.size(), 4u);
    // This outline is offset from the face, so the offset too has to be added without passing
    // INT_MAX; signed overflow is undefined in C++.
    EXPECT_EQ(frames[0].points[0].x, INT_MAX);
    EXPECT_EQ(frames[0].points[1], (t_point{INT_MAX, INT_MAX}));
    EXPECT_EQ(frames[2].points[0], (t_point{INT_MAX, 10}));

    // Far left: edges saturate at the smallest coordinate; the title size stays a number.
    canvas.calls.clear();
    draw("Years", "m", -inf, 10, 100, -1e300);
    frames = canvas.of(t_canvas_op::round_rect);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].points[0], (t_point{INT_MIN, 10}));
    // The size is added to the edge that is already clamped: INT_MIN + 100 across, and 10 +
    // INT_MIN down, where the height itself was clamped. The block is not skipped, because its
    // right edge does not lie beyond the panel.
    EXPECT_EQ(frames[2].points[1], (t_point{INT_MIN + 100, INT_MIN + 10}));
    const auto texts = canvas.of(t_canvas_op::text_out);
    // The hugely negative height puts the title at its 9-point floor, and a title raised to the
    // floor has no shadow, so a single text is recorded.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.size, 9);
}
} // namespace
