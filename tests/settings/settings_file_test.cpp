// The settings file with real files in a fresh program folder: the first run's defaults, a
// full round trip with the exact file text, hand-edited entries (a table of cases, each
// compared against every setting), lines of the file that the program does not own, and
// failing writes.
#include "settings/settings_file.h"

#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A main window stand-in: a 1280 x 1024 screen, a paint box that follows the window's size
// (the menu, bevels and button panel take 10 x 100 pixels), maximised bounds of the screen.
class fake_settings_window : public t_settings_window
{
public:
    // States are plain numbers here: 0 is normal, 1 minimised and 2 maximised.
    int window_state() const override { return state; }
    void set_window_state(int s) override { state = s; }
    // Each bounds setter counts its call, so a test can tell bounds that were left alone from
    // bounds that were set to the same values.
    void set_left(int v) override
    {
        bounds_.left = v;
        ++bound_changes;
    }
    void set_top(int v) override
    {
        bounds_.top = v;
        ++bound_changes;
    }
    void set_width(int v) override
    {
        bounds_.width = v;
        ++bound_changes;
    }
    void set_height(int v) override
    {
        bounds_.height = v;
        ++bound_changes;
    }
    t_window_bounds bounds() const override
    {
        // While maximised the window reports the whole screen, and bounds_ keeps the normal bounds
        // underneath unchanged.
        return state == 2 ? t_window_bounds{0, 0, screen_w, screen_h} : bounds_;
    }
    int screen_width() const override { return screen_w; }
    int screen_height() const override { return screen_h; }
    // Derived from bounds() and not from bounds_, so the paint box grows with a maximised window:
    // 1280 - 10 = 1270 wide and 1024 - 100 = 924 high.
    int paint_box_width() const override { return bounds().width - 10; }
    int paint_box_height() const override { return bounds().height - 100; }
    bool hints_checked() const override { return hints; }
    void set_hints_checked(bool checked) override { hints = checked; }

    int screen_w = 1280;
    int screen_h = 1024;
    int state = 0;
    t_window_bounds bounds_{150, 30, 642, 446}; // the window's design bounds
    // Starts off although a first run turns hints on, so the expected value has to come from the
    // load.
    bool hints = false;
    int bound_changes = 0;
};

// What one load gives: the settings, the window and the Top Block numbers.
struct t_loaded
{
    t_settings settings;
    fake_settings_window window;
    t_top_block_numbers top;
};

// The first run's outcome on the fake window, for a program in program_dir.
t_loaded first_run(const std::string& program_dir)
{
    // The window takes half the 1280 x 1024 screen and is centred on it, with its left edge at
    // 1280 / 4 = 320 and its top at 1024 / 4 = 256. Its paint box is 630 x 412, so the crosshair
    // is at 315, 206 and the 100 pixel block starts 50 before it, at 265, 156.
    t_loaded l;
    // The folder and the file name are joined as they are, so program_dir must end with a
    // separator.
    l.settings.background_bitmap_file = program_dir + "jade.bmp";
    l.window.hints = true;
    l.window.bounds_ = {320, 256, 640, 512};
    l.top = {315, 206, 265, 156, 100, 100};
    return l;
}

// Every difference between two loads, one line each; empty when they agree.
std::string differences(const t_loaded& got, const t_loaded& want)
{
    // Collects all mismatches instead of stopping at the first, so one failing case shows
    // everything that it changed.
    std::ostringstream out;
    auto same = [&](const char* what, const auto& a, const auto& b)
    {
        // The comparison is exact, for doubles too. The unary plus promotes bool and 8-bit values
        // to int, so that they print as numbers and not as characters.
        if (!(a == b))
            out << what << ": got " << +a << ", want " << +b << "\n";
    };
    const t_settings& s = got.settings;
    const t_settings& w = want.settings;
    same("block_colour", s.block_colour, w.block_colour);
    same("crosshair_colour", s.crosshair_colour, w.crosshair_colour);
    same("background_colour", s.background_colour, w.background_colour);
    same("titles_font_colour", s.titles_font_colour, w.titles_font_colour);
    same("messages_font_colour", s.messages_font_colour, w.messages_font_colour);
    same("messages_font_size", s.messages_font_size, w.messages_font_size);
    same("messages_font_style", s.messages_font_style, w.messages_font_style);
    same("bitmapped_background", s.bitmapped_background, w.bitmapped_background);
    same("graphics_level", s.graphics_level, w.graphics_level);
    same("expiry_days", s.expiry_days, w.expiry_days);
    same("reminders", s.reminders, w.reminders);
    same("chosen_colours", s.chosen_colours, w.chosen_colours);
    // Strings are compared apart from the rest because unary plus does not apply to them.
    if (s.titles_font_name != w.titles_font_name)
        out << "titles_font_name: got " << s.titles_font_name << "\n";
    if (s.messages_font_name != w.messages_font_name)
        out << "messages_font_name: got " << s.messages_font_name << "\n";
    if (s.background_bitmap_file != w.background_bitmap_file)
        out << "background_bitmap_file: got " << s.background_bitmap_file << "\n";
    same("state", got.window.state, want.window.state);
    same("hints", got.window.hints, want.window.hints);
    // Uses what the windows report, so two maximised windows agree here even if their stored
    // normal bounds differ.
    const t_window_bounds gb = got.window.bounds(), wb = want.window.bounds();
    same("left", gb.left, wb.left);
    same("top", gb.top, wb.top);
    same("width", gb.width, wb.width);
    same("height", gb.height, wb.height);
    same("centre_x", got.top.centre_x, want.top.centre_x);
    same("centre_y", got.top.centre_y, want.top.centre_y);
    same("pos_x", got.top.pos_x, want.top.pos_x);
    same("pos_y", got.top.pos_y, want.top.pos_y);
    same("size_x", got.top.size_x, want.top.size_x);
    same("size_y", got.top.size_y, want.top.size_y);
    return out.str();
}

struct t_hand_edited_case
{
    const char* name;
    const char* ini;
    // Edits a copy of the first run's outcome, which makes each setting it does not touch expected
    // at its default.
    std::function<void(t_loaded&)> expect; // the changes against the first run
};

const t_hand_edited_case hand_edited_cases[] = {
    {"hex_colour", "[Options]\nBlock Colour=0xFF\nCrosshair Colour=0X00ff00\n",
     [](t_loaded& l)
     {
         // Hexadecimal is accepted with 0x or 0X and digits of either case. A colour read from the
         // file also counts as chosen, so its bit is expected along with the value.
         l.settings.block_colour = 255;
         l.settings.crosshair_colour = 0xFF00;
         l.settings.chosen_colours = chosen_block_colour | chosen_crosshair_colour;
     }},
    {"hex_prefix_alone_short_and_odd_hex",
     "[Options]\nBlock Colour=0x\nCrosshair Colour=0x7\nBackground Colour=0xABC\n",
     [](t_loaded& l)
     {
         // A bare 0x is no number, so the block colour keeps its default and is not marked as
         // chosen. The count of digits does not matter: 0x7 and 0xABC both read.
         l.settings.crosshair_colour = 7;
         l.settings.background_colour = 0xABC;
         l.settings.chosen_colours = chosen_crosshair_colour | chosen_background_colour;
     }},
    {"only_the_centre_stored_position_follows_it", "[Top Block]\nCentre X=400\n",
     [](t_loaded& l)
     {
         l.top.centre_x = 400;
         // A position that is not stored follows the centre at half the default size, 400 - 50 =
         // 350. The vertical numbers depend on their own centre and stay put.
         l.top.pos_x = 350;
     }},
    {"maximised_ignores_the_stored_bounds", "[Window]\nState=2\nX=5\nY=6\nSize X=700\nSize Y=500\n",
     [](t_loaded& l)
     {
         l.window.state = 2;
         // The maximised paint box is 1270 x 924, so the centre is 635, 462 and the block starts
         // at 585, 412. The stored X, Y and sizes play no part.
         l.top = {635, 462, 585, 412, 100, 100}; // paint box of the maximised window
     }},
    {"minimised_ignores_the_stored_bounds", "[Window]\nState=1\nX=5\n",
     [](t_loaded& l)
     {
         l.window.state = 1;
         // A minimised window gets neither the stored bounds nor the first run's. It stays at the
         // design bounds, whose 632 x 346 paint box puts the centre at 316, 173.
         l.window.bounds_ = {150, 30, 642, 446};
         l.top = {316, 173, 266, 123, 100, 100};
     }},
    {"stored_bounds", "[Window]\nX=-20\nY=40\nSize X=800\nSize Y=600\n",
     [](t_loaded& l)
     {
         // A negative left edge is kept as stored. The paint box is then 790 x 500, which gives
         // the centre 395, 250.
         l.window.bounds_ = {-20, 40, 800, 600};
         l.top = {395, 250, 345, 200, 100, 100};
     }},
    {"bold_only",
     "[Options]\nMessages Font fsBold=1\nMessages Font fsItalic=0\n"
     "Messages Font fsUnderline=0\n",
     [](t_loaded& l) { l.settings.messages_font_style = fs_bold; }},
    {"italic_and_underline", "[Options]\nMessages Font fsItalic=1\nMessages Font fsUnderline=7\n",
     [](t_loaded& l) { l.settings.messages_font_style = fs_italic | fs_underline; }},
    {"comma_as_decimal_separator", "[Top Block]\nCentre X=12,5\nPos Y=1.25e2\nSize X=+4800\n",
     [](t_loaded& l)
     {
         // A single comma is read as the decimal point, so 12,5 is 12.5 and the missing Pos X
         // becomes 12.5 - 50 = -37.5. An exponent and a leading plus are accepted as well. In the
         // garbage row below, 1,234.5 holds both marks and is no number.
         l.top.centre_x = 12.5;
         l.top.pos_x = -37.5;
         l.top.pos_y = 125;
         l.top.size_x = 4800;
     }},
    {"garbage_values_give_their_defaults",
     "[Window]\nState=max\nX=left\n[Options]\nHints=yes\nBlock Colour=yellow\n"
     "Messages Font Size=big\nGraphics Level=3D\nExpiry Days=seven\nBitmapped Background=\n"
     "[Top Block]\nCentre X=1,234.5\nSize X=100px\nSize Y=\n",
     [](t_loaded&) {}},
    {"hints_off_other_strings_kept",
     "[Options]\nHints=0\nTitles Font Name=Liberation Serif\nMessages Font Name= Courier \n"
     "Background Bitmap File=pictures/tile.png\nBitmapped Background=0\n",
     [](t_loaded& l)
     {
         // The font name " Courier " loses its outer blanks, while the blank inside "Liberation
         // Serif" stays. The relative picture path is kept as written and does not get the program
         // folder put in front.
         l.window.hints = false;
         l.settings.titles_font_name = "Liberation Serif";
         l.settings.messages_font_name = "Courier";
         l.settings.background_bitmap_file = "pictures/tile.png";
         l.settings.bitmapped_background = false;
     }},
    {"reminders_off", "[Extras]\nReminders=0\n", [](t_loaded& l) { l.settings.reminders = false; }},
    {"reminders_garbage_and_elsewhere_keep_the_default",
     "[Options]\nReminders=0\n[Extras]\nReminders=off\n", [](t_loaded&) {}},
    {"font_size_above_range", "[Options]\nMessages Font Size=70000\n",
     [](t_loaded& l) { l.settings.messages_font_size = 18; }}, // low 16 bits: 4464
    {"font_size_low_16_bits", "[Options]\nMessages Font Size=65548\n",
     [](t_loaded& l) { l.settings.messages_font_size = 12; }},
    {"font_size_below_range", "[Options]\nMessages Font Size=2\n",
     [](t_loaded& l) { l.settings.messages_font_size = 5; }},
    {"state_out_of_range_is_normal", "[Window]\nState=7\nX=1\n",
     [](t_loaded& l) { l.window.bounds_.left = 1; }},
    {"state_low_byte", "[Window]\nState=258\nX=1\n",
     [](t_loaded& l)
     {
         // Only the low byte counts: 258 - 256 = 2, maximised, so the stored X is ignored. In the
         // row before, 7 survives the cut but is out of range and becomes normal, and there X is
         // read.
         l.window.state = 2;
         l.top = {635, 462, 585, 412, 100, 100};
     }},
    {"expiry_below_range", "[Options]\nExpiry Days=-3\n",
     [](t_loaded& l) { l.settings.expiry_days = 0; }},
    {"expiry_above_range", "[Options]\nExpiry Days=61\n",
     [](t_loaded& l) { l.settings.expiry_days = 60; }},
    {"graphics_level_low_8_bits_other_values_kept", "[Options]\nGraphics Level=258\n",
     [](t_loaded& l) { l.settings.graphics_level = 2; }},
    {"graphics_level_beyond_3D_kept", "[Options]\nGraphics Level=7\n",
     [](t_loaded& l) { l.settings.graphics_level = 7; }},
    {"huge_window_numbers_are_clamped",
     "[Window]\nX=2147483647\nY=-2147483648\nSize X=-50\nSize Y=99999999\n",
     [](t_loaded& l)
     {
         // Positions are limited to 16777215 on either side of 0, and sizes to 0 through 16777215.
         l.window.bounds_ = {16777215, -16777215, 0, 16777215};
         // The centre follows the clamped bounds without a limit of its own. A width of 0 gives a
         // paint box of -10 and a centre of -5, and a height of 16777215 gives 16777115 / 2 =
         // 8388557.5.
         l.top = {-5, 8388557.5, -55, 8388507.5, 100, 100};
     }},
    {"huge_floats", "[Top Block]\nSize X=1e300\nSize Y=1e400\nPos X=-1.7976931348623157e308\n",
     [](t_loaded& l)
     {
         // Any finite double is taken, however large. 1e400 overflows and counts as no number, so
         // Size Y keeps its default of 100. The next row treats nan and the infinities the same
         // way.
         l.top.size_x = 1e300;
         l.top.pos_x = -1.7976931348623157e308;
     }},
    {"not_numbers", "[Top Block]\nCentre X=nan\nCentre Y=inf\nPos Y=-Infinity\nSize X=NaN\n",
     [](t_loaded&) {}},
};
class settings_file : public testing::Test
{
protected:
    void put(const std::string& text) const { write_bytes(ini, text); }
    t_loaded load() const
    {
        // Each load starts from fresh settings and a fresh window, so nothing carries over from an
        // earlier load. load_settings fills both in place and returns the Top Block numbers.
        t_loaded l;
        l.top = load_settings(ini, program_dir, l.settings, l.window);
        return l;
    }

    // Declared before program_dir and ini because members are initialised in this order and each
    // of those two is built from the one above it.
    t_temp_folder folder;
    std::string program_dir = folder.name();
    std::string ini = program_dir + "horavex.ini";
};

TEST_F(settings_file, first_run_gives_the_stated_defaults)
{
    const t_loaded got = load();
    const std::string diff = differences(got, first_run(program_dir));
    EXPECT_TRUE(diff.empty()) << diff;
    // One call each for left, top, width and height.
    EXPECT_EQ(got.window.bound_changes, 4);
    // The outermost block: 100 pixels square, centred on the crosshair.
    EXPECT_EQ(got.top.pos_x + got.top.size_x / 2, got.top.centre_x);
    EXPECT_EQ(got.top.pos_y + got.top.size_y / 2, got.top.centre_y);
    EXPECT_FALSE(fs::exists(ini)); // loading writes nothing
}

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class settings_file_hand_edited : public settings_file,
                                  public testing::WithParamInterface<t_hand_edited_case>
{
};

TEST_P(settings_file_hand_edited, entries_read_as_the_rules_say)
{
    const t_hand_edited_case& c = GetParam();
    put(c.ini);
    // The expectation is the complete first-run outcome with the case's changes on top, so an
    // entry that spills over into an unrelated setting fails as well.
    t_loaded want = first_run(program_dir);
    c.expect(want);
    const std::string diff = differences(load(), want);
    EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(cases, settings_file_hand_edited, testing::ValuesIn(hand_edited_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(settings_file, a_maximised_window_keeps_the_saved_bounds_unread)
{
    put("[Window]\nState=2\nX=5\nY=6\nSize X=700\nSize Y=500\n");
    // Checks the calls and not the resulting bounds, because a maximised window reports the screen
    // whatever was set beneath it.
    EXPECT_EQ(load().window.bound_changes, 0);
}

TEST_F(settings_file, save_writes_every_entry_in_order)
{
    t_settings s;
    s.block_colour = 255;
    s.crosshair_colour = 0x00FF00;
    s.background_colour = 0;
    s.titles_font_name = "Liberation Serif";
    s.titles_font_colour = 128;
    s.messages_font_name = "DejaVu Sans";
    s.messages_font_colour = 0x800000;
    s.messages_font_size = 18;
    // Strike-out is set here although the file has no entry for it, so the test can show that it
    // is dropped on the way.
    s.messages_font_style = fs_bold | fs_underline | fs_strike_out;
    s.bitmapped_background = false;
    s.background_bitmap_file = "/home/someone/tile.bmp";
    s.graphics_level = 2;
    s.expiry_days = 60;
    s.reminders = false;
    // All five bits are needed for all five colour entries to appear in the expected text.
    s.chosen_colours = chosen_block_colour | chosen_crosshair_colour | chosen_background_colour |
                       chosen_titles_font_colour | chosen_messages_font_colour;
    fake_settings_window window;
    window.bounds_ = {-8, 12, 900, 700};
    window.hints = false;
    // 0.1 + 0.2 is slightly more than 0.3 as a double and shows the rounding to 15 significant
    // digits. The last number comes out in exponent form, 1e+20.
    const t_top_block_numbers top{445, 300, 0.1 + 0.2, -1234.5, 4800, 1e20};

    save_settings(ini, s, window, top);
    // Compared byte for byte, including the CRLF line ends and the order of sections and keys.
    // Flags are written as 0 or 1 and colours in decimal, so 0x00FF00 becomes 65280.
    EXPECT_EQ(read_bytes(ini), "[Window]\r\nX=-8\r\nY=12\r\nSize X=900\r\n"
                               "Size Y=700\r\nState=0\r\n"
                               "[Options]\r\nHints=0\r\nBlock Colour=255\r\n"
                               "Crosshair Colour=65280\r\nBackground Colour=0\r\n"
                               "Titles Font Name=Liberation Serif\r\n"
                               "Titles Font Colour=128\r\n"
                               "Messages Font Name=DejaVu Sans\r\n"
                               "Messages Font Colour=8388608\r\n"
                               "Messages Font Size=18\r\n"
                               "Messages Font fsBold=1\r\n"
                               "Messages Font fsItalic=0\r\n"
                               "Messages Font fsUnderline=1\r\n"
                               "Bitmapped Background=0\r\n"
                               "Background Bitmap File=/home/someone/tile.bmp\r\n"
                               "Graphics Level=2\r\nExpiry Days=60\r\n"
                               "[Top Block]\r\nCentre X=445\r\nCentre Y=300\r\n"
                               "Pos X=0.3\r\nPos Y=-1234.5\r\nSize X=4800\r\n"
                               "Size Y=1e+20\r\n"
                               "[Extras]\r\nReminders=0\r\n");

    // Read back: everything but the strike-out, which is not kept.
    t_loaded want;
    want.settings = s;
    want.settings.messages_font_style = fs_bold | fs_underline;
    want.window = window;
    // Pos X comes back as the double nearest 0.3, not as the sum that was saved.
    want.top = {445, 300, 0.3, -1234.5, 4800, 1e20};
    const std::string diff = differences(load(), want);
    EXPECT_TRUE(diff.empty()) << diff;
}

// The five colours are written only when the user chose them (the file held them, or a
// command set them), so the others keep following the desktop's colour set.
TEST_F(settings_file, only_the_colours_the_user_chose_are_written)
{
    put("[Options]\nTitles Font Colour=0x0000FF\nBlock Colour=yellow\n");
    t_loaded l = load();
    // "yellow" is no colour, so its presence in the file does not make the block colour a chosen
    // one.
    EXPECT_EQ(l.settings.chosen_colours, unsigned(chosen_titles_font_colour));
    l.settings.crosshair_colour = rgb(9, 9, 9); // changed without a choice: not kept
    save_settings(ini, l.settings, l.window, l.top);
    const std::string text = read_bytes(ini);
    // The entry is rewritten in decimal, although the file held it as 0x0000FF.
    EXPECT_NE(text.find("Titles Font Colour=255\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Block Colour=yellow\r\n"), std::string::npos) << text; // left alone
    for (const char* key : {"Crosshair Colour", "Background Colour", "Messages Font Colour"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in\n" << text;

    // A first run writes no colour at all, and reads back with none chosen.
    fs::remove(ini);
    // With the file gone this load has nothing to read, and the outcome is reused below for the
    // two saves that follow.
    t_loaded first = load();
    save_settings(ini, first.settings, first.window, first.top);
    EXPECT_EQ(read_bytes(ini).find("Colour"), std::string::npos) << read_bytes(ini);
    EXPECT_EQ(load().settings.chosen_colours, 0u);

    // A colour chosen during the run is written and read back as chosen.
    first.settings.background_colour = rgb(10, 20, 30);
    // The value and its bit must be set together, as the save goes by the bit.
    first.settings.chosen_colours |= chosen_background_colour;
    save_settings(ini, first.settings, first.window, first.top);
    const t_loaded again = load();
    EXPECT_EQ(again.settings.background_colour, rgb(10, 20, 30));
    EXPECT_EQ(again.settings.chosen_colours, unsigned(chosen_background_colour));
}

TEST_F(settings_file, round_trip_keeps_the_block_mover_exactly)
{
    // The first number has exactly 15 significant digits and survives unchanged. One third has no
    // finite decimal form and is cut to 15 threes.
    const double pos_x = -98765.4321098765, pos_y = 1.0 / 3.0;
    const t_top_block_numbers top{316, 170, pos_x, pos_y, 95000, 26600};
    fake_settings_window window;
    window.state = 2;
    window.hints = true;
    save_settings(ini, t_settings{}, window, top);
    // A maximised window is saved with the bounds it reports, which are the whole screen, next to
    // its state.
    EXPECT_NE(read_bytes(ini).find("X=0\r\nY=0\r\nSize X=1280\r\nSize Y=1024\r\nState=2\r\n"),
              std::string::npos);
    const t_loaded got = load();
    EXPECT_EQ(got.window.state, 2);
    EXPECT_EQ(got.top.pos_x, pos_x); // 15 significant digits are what this value has
    EXPECT_EQ(got.top.pos_y, 0.333333333333333);
    EXPECT_EQ(got.top.size_x, 95000.0);
    EXPECT_EQ(got.top.size_y, 26600.0);
    // The stored centre wins over the one worked out from the paint box, which would be 635 for
    // this maximised window.
    EXPECT_EQ(got.top.centre_x, 316.0);
    EXPECT_EQ(got.top.centre_y, 170.0);
}

TEST_F(settings_file, save_keeps_the_lines_it_does_not_own)
{
    // The file mixes a comment, an unknown key, a foreign section holding a known key name, and
    // section and key names in another case, each of which must survive in place.
    put("; my settings\r\n[Window]\r\nx = 1\r\nColour Depth=24\r\n\r\n"
        "[Plugins]\r\nSize X=3\r\n[options]\r\nHINTS=1\r\n");
    fake_settings_window window;
    save_settings(ini, t_settings{}, window, t_top_block_numbers{50, 50, 0, 0, 100, 100});
    const std::string text = read_bytes(ini);
    // An existing entry keeps its own spelling up to the equals sign and only its value is
    // replaced, so "x = 1" becomes "x =150". Missing keys go in at the end of their section,
    // before the blank line that closes it. Size X under [Plugins] is left alone because an entry
    // belongs to its section, while [options] and HINTS match regardless of case.
    EXPECT_TRUE(text.starts_with("; my settings\r\n[Window]\r\nx =150\r\nColour Depth=24\r\n"
                                 "Y=30\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n\r\n"
                                 "[Plugins]\r\nSize X=3\r\n[options]\r\nHINTS=0\r\n"
                                 "Titles Font Name=Arial\r\n")) // no colour was chosen
        << text;
    // Sections that the file lacks are added at its end, in the usual order.
    EXPECT_TRUE(text.ends_with("[Top Block]\r\nCentre X=50\r\nCentre Y=50\r\nPos X=0\r\n"
                               "Pos Y=0\r\nSize X=100\r\nSize Y=100\r\n"
                               "[Extras]\r\nReminders=1\r\n"))
        << text;
}

TEST_F(settings_file, the_expiry_period_alone_is_read_as_the_whole_load_reads_it)
{
    EXPECT_EQ(read_expiry_days(ini), 7); // no file
    EXPECT_FALSE(fs::exists(ini));
    // The rows cover a plain value, another letter case with 0x1E = 30, both ends of the range,
    // garbage, and the key under the wrong section. The last two give the default of 7.
    for (const auto& [text, days] :
         std::vector<std::pair<std::string, int>>{{"[Options]\r\nExpiry Days=12\r\n", 12},
                                                  {"[options]\r\nexpiry days=0x1E\r\n", 30},
                                                  {"[Options]\r\nExpiry Days=99\r\n", 60},
                                                  {"[Options]\r\nExpiry Days=-4\r\n", 0},
                                                  {"[Options]\r\nExpiry Days=a week\r\n", 7},
                                                  {"[Top Block]\r\nExpiry Days=3\r\n", 7}})
    {
        put(text);
        EXPECT_EQ(read_expiry_days(ini), days) << text;
        // Guards against the two readers drifting apart: the short one must apply the same rules
        // as the whole load.
        EXPECT_EQ(read_expiry_days(ini), load().settings.expiry_days) << text;
        EXPECT_EQ(read_bytes(ini), text); // nothing written
    }
}

TEST_F(settings_file, failed_save_reports_the_path)
{
    // A plain file cannot serve as a folder, so a path that leads through it is bound to fail. The
    // second target fails because its folder does not exist.
    write_bytes(program_dir + "plain", "x");
    for (const std::string& target :
         {program_dir + "plain/horavex.ini", program_dir + "missing/horavex.ini"})
    {
        // Written out with try and catch because the message is checked too and must name the full
        // target path.
        try
        {
            save_settings(target, t_settings{}, fake_settings_window{},
                          t_top_block_numbers{50, 50, 0, 0, 100, 100});
            ADD_FAILURE() << "no error for " << target;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + target);
        }
    }
}

TEST_F(settings_file, failed_save_leaves_the_old_file_whole)
{
    // A folder standing where the new file would go cannot be replaced by it.
    ASSERT_TRUE(fs::create_directories(folder.path() / "taken" / "horavex.ini"));
    const std::string target = program_dir + "taken/horavex.ini";
    // The file inside gives the folder content, so it cannot be replaced like an empty one, and
    // any damage would show.
    write_bytes(target + "/old settings", "kept");
    EXPECT_THROW(save_settings(target, t_settings{}, fake_settings_window{},
                               t_top_block_numbers{50, 50, 0, 0, 100, 100}),
                 std::runtime_error);
    EXPECT_EQ(read_bytes(target + "/old settings"), "kept");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path() / "taken"))
        left.push_back(entry.path().filename().string());
    // The folder holds just the old entry, so a failed save must also clear away whatever it wrote
    // beside the target.
    EXPECT_EQ(left, std::vector<std::string>{"horavex.ini"});
}
} // namespace
