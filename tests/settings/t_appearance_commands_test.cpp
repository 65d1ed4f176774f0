// The appearance commands: what each presets in its dialog, what it takes back when the
// user confirms, that Cancel changes nothing, and the colour dialog's shared memory.
#include "settings/t_appearance_commands.h"

#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// Copies thirteen settings into one tuple so that two states can be compared at once.
// chosen_colours is not among them, so tests that care about it check it separately. A setting
// missing from this list could change without same() noticing.
auto fields(const t_settings& s)
{
    return std::tuple(s.block_colour, s.crosshair_colour, s.background_colour, s.titles_font_name,
                      s.titles_font_colour, s.messages_font_name, s.messages_font_colour,
                      s.messages_font_size, s.messages_font_style, s.bitmapped_background,
                      s.background_bitmap_file, s.graphics_level, s.expiry_days);
}

// Gives only a yes or no, so a failing check does not tell which of the fields differs.
bool same(const t_settings& a, const t_settings& b)
{
    return fields(a) == fields(b);
}

// Tests call this again to rebuild the untouched state, so it must give equal settings on each
// call. The bitmap path is set here because the graphics level test expects to see it in the
// dialog.
t_settings start_settings()
{
    t_settings s;
    s.background_bitmap_file = "pictures/jade.bmp";
    return s;
}

enum class colour_command
{
    blocks,
    crosshair,
    background,
};

bool run(t_appearance_commands& commands, colour_command which)
{
    switch (which)
    {
    case colour_command::blocks:
        return commands.blocks_colour();
    case colour_command::crosshair:
        return commands.crosshair_colour();
    case colour_command::background:
        return commands.background_colour();
    }
    // Reached only if the value is none of the three enumerators.
    return false;
}

// Returns a reference into s, so a test can write an expected colour through it as well as read
// one. The reference is valid only while s lives.
t_colour& setting_of(t_settings& s, colour_command which)
{
    switch (which)
    {
    case colour_command::blocks:
        return s.block_colour;
    case colour_command::crosshair:
        return s.crosshair_colour;
    case colour_command::background:
        // Leaves the switch for the final return, so that every path ends in a reference.
        break;
    }
    return s.background_colour;
}

struct colour_case
{
    const char* name;
    colour_command which;
    // The flag the command must hand to the dialog; only the crosshair row expects true.
    bool solid_only;
    // What paint_box_black() must report once the colour is confirmed; only the background row
    // expects true.
    bool paint_box_black;
    // The whole expected value of chosen_colours, not just one bit to look for, so a command that
    // marks a second colour as chosen fails too.
    unsigned chosen_bit;
    const char* caption; // the dialog's title: which colour it sets
};

// Empty because it only carries the row: each TEST_P below runs once for every colour_case in the
// list further down.
class colour_commands : public testing::TestWithParam<colour_case>
{
};

TEST_P(colour_commands, sets_only_its_colour)
{
    const colour_case& c = GetParam();
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.colour_answers = {rgb(12, 34, 56)};

    ASSERT_TRUE(run(commands, c.which));

    // The expected state is a fresh start with one colour replaced, so a command that touches any
    // other compared field fails.
    t_settings expected = start_settings();
    setting_of(expected, c.which) = rgb(12, 34, 56);
    EXPECT_TRUE(same(settings, expected));
    ASSERT_EQ(dialogs.colour_calls.size(), 1u);
    // The command has already changed settings, so the colour the dialog opened on is checked
    // against a fresh start. It needs a name because setting_of takes a non-const reference.
    t_settings start = start_settings();
    EXPECT_EQ(dialogs.colour_calls[0].initial, setting_of(start, c.which)); // its own colour
    EXPECT_EQ(dialogs.colour_calls[0].solid_only, c.solid_only);
    EXPECT_EQ(dialogs.colour_calls[0].caption, c.caption);
    EXPECT_EQ(commands.paint_box_black(), c.paint_box_black);
    // The colour is the user's now: the settings file keeps it.
    EXPECT_EQ(settings.chosen_colours, c.chosen_bit);
}

TEST_P(colour_commands, cancel_changes_nothing)
{
    const colour_case& c = GetParam();
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // The first answer serves the blocks command that prepares the state, the second cancels the
    // command under test. In the blocks row the same command therefore runs twice.
    dialogs.colour_answers = {rgb(1, 2, 3), std::nullopt};
    ASSERT_TRUE(commands.blocks_colour());
    // Taken after the confirmed blocks colour, so chosen_colours already has a bit set that the
    // cancel must neither clear nor add to.
    const t_settings before = settings;

    ASSERT_FALSE(run(commands, c.which));

    EXPECT_TRUE(same(settings, before));
    EXPECT_EQ(settings.chosen_colours, before.chosen_colours);
    // Matters most in the background row, where confirming would have turned this to true.
    EXPECT_EQ(commands.paint_box_black(), false);
    // Still the colour confirmed for the blocks, not the one the cancelled dialog opened on.
    EXPECT_EQ(commands.last_colour(), rgb(1, 2, 3));
}

// The lambda turns each row's name into the end of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    commands, colour_commands,
    testing::Values(colour_case{"blocks", colour_command::blocks, false, false, chosen_block_colour,
                                "Block Color"},
                    colour_case{"crosshair", colour_command::crosshair, true, false,
                                chosen_crosshair_colour, "Crosshair Color"},
                    colour_case{"background", colour_command::background, false, true,
                                chosen_background_colour, "Background Color"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each colour command opens the dialog on the colour it changes, whatever another command
// chose or cancelled before.
TEST(appearance_commands, colour_dialog_opens_on_the_colour_it_changes)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // One answer for each of the five calls below, in the same order; an empty answer is a cancel.
    dialogs.colour_answers = {rgb(200, 0, 0), rgb(0, 200, 0), std::nullopt, rgb(0, 0, 200),
                              std::nullopt};

    commands.crosshair_colour();  // opens on the crosshair's black, then red
    commands.blocks_colour();     // opens on the blocks' yellow, then green
    commands.background_colour(); // opens on the background's aqua, cancelled
    commands.crosshair_colour();  // opens on the red chosen for it, then blue
    commands.blocks_colour();     // opens on green

    const t_settings start = start_settings();
    // The first three dialogs open on starting colours. The fourth shows the red confirmed in the
    // first call and the fifth the green confirmed in the second.
    const std::vector<t_colour> opened_on{start.crosshair_colour, start.block_colour,
                                          start.background_colour, rgb(200, 0, 0), rgb(0, 200, 0)};
    // Stops the test on a wrong count, so the loop below cannot index past the recorded calls.
    ASSERT_EQ(dialogs.colour_calls.size(), opened_on.size());
    for (std::size_t i = 0; i < opened_on.size(); ++i)
        EXPECT_EQ(dialogs.colour_calls[i].initial, opened_on[i]) << "dialog " << i;
    EXPECT_EQ(settings.crosshair_colour, rgb(0, 0, 200));
    // Green stays because the fifth dialog was cancelled; the background below stays for the same
    // reason after the third.
    EXPECT_EQ(settings.block_colour, rgb(0, 200, 0));
    EXPECT_EQ(settings.background_colour, start.background_colour);
}

TEST(appearance_commands, titles_font_takes_face_and_colour_only)
{
    t_settings settings = start_settings();
    settings.titles_font_name = "Liberation Serif";
    settings.titles_font_colour = rgb(10, 20, 30);
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // Size 17 and the three styles are there to be ignored; the command may take only the face and
    // the colour.
    dialogs.font_answers = {t_font_choice{"Liberation Mono", rgb(40, 50, 60), 17,
                                          fs_bold | fs_underline | fs_strike_out}};
    const t_settings before = settings;

    ASSERT_TRUE(commands.titles_font());

    ASSERT_EQ(dialogs.font_calls.size(), 1u);
    EXPECT_EQ(dialogs.font_calls[0].kind, t_font_dialog_kind::titles);
    EXPECT_EQ(dialogs.font_calls[0].initial.name, "Liberation Serif");
    EXPECT_EQ(dialogs.font_calls[0].initial.colour, rgb(10, 20, 30));
    // The expected state keeps the messages font's size and style, so a 17 or a bold that leaked
    // into them would fail the comparison.
    t_settings expected = before;
    expected.titles_font_name = "Liberation Mono";
    expected.titles_font_colour = rgb(40, 50, 60);
    EXPECT_TRUE(same(settings, expected));
}

TEST(appearance_commands, messages_font_takes_all_four_and_keeps_strike_out)
{
    t_settings settings = start_settings();
    settings.messages_font_name = "Liberation Sans";
    settings.messages_font_colour = rgb(1, 1, 1);
    settings.messages_font_size = 11;
    settings.messages_font_style = fs_italic;
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // All four values differ from the ones set above, so a value that is not taken back shows up.
    dialogs.font_answers = {
        t_font_choice{"Liberation Serif", rgb(9, 8, 7), 16, fs_bold | fs_strike_out}};
    const t_settings before = settings;

    ASSERT_TRUE(commands.messages_font());

    ASSERT_EQ(dialogs.font_calls.size(), 1u);
    EXPECT_EQ(dialogs.font_calls[0].kind, t_font_dialog_kind::messages);
    const t_font_choice& preset = dialogs.font_calls[0].initial;
    EXPECT_EQ(preset.name, "Liberation Sans");
    EXPECT_EQ(preset.colour, rgb(1, 1, 1));
    EXPECT_EQ(preset.size, 11);
    EXPECT_EQ(preset.style, t_font_style{fs_italic});
    t_settings expected = before;
    expected.messages_font_name = "Liberation Serif";
    expected.messages_font_colour = rgb(9, 8, 7);
    expected.messages_font_size = 16;
    // The dialog's style replaces the old one: italic is gone, not combined with bold and
    // strike-out.
    expected.messages_font_style = fs_bold | fs_strike_out;
    EXPECT_TRUE(same(settings, expected));
    // same() cannot say what differs, so this makes a lost strike-out visible by itself.
    EXPECT_TRUE(settings.messages_font_style & fs_strike_out);
}

// A font confirmed with the colour it opened on leaves that colour unchosen, so it keeps
// following the desktop's colour set; a new colour is the user's.
TEST(appearance_commands, a_font_colour_is_chosen_only_when_it_changes)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // The first two answers repeat the colours the settings start with, the last two bring new
    // ones. The calls below alternate titles and messages to match.
    dialogs.font_answers = {
        t_font_choice{"Liberation Mono", settings.titles_font_colour, 9, 0},
        t_font_choice{"Liberation Mono", settings.messages_font_colour, 12, fs_bold},
        t_font_choice{"Liberation Mono", rgb(1, 2, 3), 9, 0},
        t_font_choice{"Liberation Mono", rgb(4, 5, 6), 12, 0}};

    ASSERT_TRUE(commands.titles_font());
    ASSERT_TRUE(commands.messages_font());
    EXPECT_EQ(settings.chosen_colours, 0u);
    // The new face shows that the confirmation took effect although no colour counts as chosen.
    EXPECT_EQ(settings.titles_font_name, "Liberation Mono");

    ASSERT_TRUE(commands.titles_font());
    EXPECT_EQ(settings.chosen_colours, unsigned(chosen_titles_font_colour));
    ASSERT_TRUE(commands.messages_font());
    // The second choice adds its bit and leaves the titles bit set.
    EXPECT_EQ(settings.chosen_colours, chosen_titles_font_colour | chosen_messages_font_colour);
    EXPECT_EQ(settings.messages_font_colour, rgb(4, 5, 6));
}

TEST(appearance_commands, font_commands_cancel_changes_nothing)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.font_answers = {std::nullopt, std::nullopt};
    const t_settings before = settings;

    EXPECT_FALSE(commands.titles_font());
    EXPECT_FALSE(commands.messages_font());

    EXPECT_TRUE(same(settings, before));
    // Both commands must really have opened a dialog; returning false without asking would pass
    // the checks above.
    EXPECT_EQ(dialogs.font_calls.size(), 2u);
}

// One font dialog serves both commands and the titles command presets only face and colour,
// so the size and style it shows are those the dialog held before.
TEST(appearance_commands, titles_dialog_keeps_size_and_style_from_before)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // The titles dialog is cancelled, the messages dialog is confirmed with size 14 and underline,
    // then the titles dialog opens again.
    dialogs.font_answers = {std::nullopt, t_font_choice{"Arial", cl_blue, 14, fs_underline},
                            std::nullopt};

    commands.titles_font();
    commands.messages_font();
    commands.titles_font();

    ASSERT_EQ(dialogs.font_calls.size(), 3u);
    EXPECT_EQ(dialogs.font_calls[0].initial.size, 8); // the dialog's own font at first
    EXPECT_EQ(dialogs.font_calls[0].initial.style, t_font_style{0});
    // 14 comes from the font confirmed for the messages, not from the 8 seen in the first call.
    EXPECT_EQ(dialogs.font_calls[2].initial.size, 14);
    EXPECT_EQ(dialogs.font_calls[2].initial.style, t_font_style{fs_underline});
    // The face is preset on each opening, so the Arial confirmed for the messages does not show
    // here. Both titles dialogs were cancelled, so the setting still has its starting value.
    EXPECT_EQ(dialogs.font_calls[2].initial.name, settings.titles_font_name);
}

TEST(appearance_commands, graphics_level_confirmed_copies_the_options_back)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    // The answer is a function because this dialog edits the options in place and returns whether
    // the user confirmed.
    dialogs.graphics_answer = [](t_graphics_options& options)
    {
        // Each value differs from the starting true, "pictures/jade.bmp" and 1, so an option that
        // is not copied back is noticed.
        options = {false, "other.bmp", 2};
        return true;
    };
    const t_settings before = settings;

    ASSERT_TRUE(commands.graphics_level());

    ASSERT_EQ(dialogs.graphics_calls.size(), 1u);
    // The recorded call holds the options as they were before the answer edited them, which shows
    // what the command preset.
    EXPECT_EQ(dialogs.graphics_calls[0].bitmapped_background, true);
    EXPECT_EQ(dialogs.graphics_calls[0].background_bitmap_file, "pictures/jade.bmp");
    EXPECT_EQ(dialogs.graphics_calls[0].graphics_level, 1);
    t_settings expected = before;
    expected.bitmapped_background = false;
    expected.background_bitmap_file = "other.bmp";
    expected.graphics_level = 2;
    EXPECT_TRUE(same(settings, expected));
}

TEST(appearance_commands, graphics_level_cancelled_changes_nothing)
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.graphics_answer = [](t_graphics_options& options)
    {
        // All three values differ from the start, so an edit that reached the settings despite the
        // cancel would fail same() below.
        options = {false, "other.bmp", 0}; // edits that the cancel throws away
        return false;
    };
    const t_settings before = settings;

    EXPECT_FALSE(commands.graphics_level());

    EXPECT_TRUE(same(settings, before));
}
} // namespace
