// Settings file: load_settings reads and applies every entry in a fixed order, each default
// being the setting's initial value; save_settings writes them all back in the same order.
// Hand-edited values that the program cannot use are brought into range here, so nothing
// later has to distrust them.
#include "settings/settings_file.h"

#include "platform/t_profile_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace
{
// Moves the settings between a profile file and three holders: t_settings, the window and the top
// block's numbers. load_settings places the window first, because the default centre of the top
// block comes from the paint box's size, then reads the options, the block, the extras and the
// sync entries. Small readers supply defaults and limits, and two of them also serve the separate
// functions that fetch just the sync settings or the expiry days. save_settings writes the same
// keys, leaving out colours the user has not chosen and sync entries never used.
constexpr const char* window_section = "Window";
constexpr const char* options_section = "Options";
constexpr const char* top_block_section = "Top Block";
constexpr const char* extras_section = "Extras"; // our own entries, after the given ones
constexpr const char* sync_section = "Sync";     // and the sync's, after those

constexpr int window_normal = 0;
// A state between these two values is accepted as well; read_window turns anything outside them
// into window_normal.
constexpr int window_maximised = 2;
// Far beyond any screen, yet small enough that a window's edges and sizes add up without
// overflow.
constexpr int max_window_coordinate = 16777215;

constexpr int min_font_size = 5;
constexpr int max_font_size = 18;
constexpr int max_expiry_days = 60;
// Serves as the default width and height, and half of it sets the default position around the
// centre.
constexpr double default_block_size = 100;

// The shortest general form with up to 15 significant digits, always with "." as separator.
std::string float_text(double value)
{
    // A sign, 15 digits, a point and an exponent need far fewer than 64 characters, so the
    // conversion cannot run out of room.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the end pointer fixes the length.
    return std::string(buffer, result.ptr);
}

// A finite number written with "." or "," as separator; anything else gives default_value.
double float_value(std::string text, double default_value)
{
    // Lets "1,5" read as 1.5. A text with both marks, such as "1,234.5", becomes "1.234.5", which
    // fails the test for a fully used text below.
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view t = text;
    // from_chars accepts no leading plus, so one is dropped here. It stays when another sign
    // follows, so that "+-5" is refused and not read as -5.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+')
        t.remove_prefix(1);
    double value = 0;
    const auto result =
        std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // The number must use up the whole text, so "12 px" gives the default. The finite test is
    // needed because from_chars also accepts "inf" and "nan".
    if (t.empty() || result.ec != std::errc{} || result.ptr != t.data() + t.size() ||
        !std::isfinite(value))
        return default_value;
    return value;
}

double read_float(const t_profile_file& file, const char* key, double default_value)
{
    // The default is used twice: as text for a missing key, which float_value then reads back, and
    // as a number for an entry that cannot be read.
    return float_value(file.read_string(top_block_section, key, float_text(default_value)),
                       default_value);
}

int read_coordinate(const t_profile_file& file, const char* key, int default_value, int lowest)
{
    // Callers pass a negative lowest for positions, which may lie left of or above the screen, and
    // 0 for sizes.
    return std::clamp(file.read_integer(window_section, key, default_value), lowest,
                      max_window_coordinate);
}

// A colour the file holds is the user's choice: its bit is set in chosen. A missing key or
// one that is not a valid integer (which reads the same whatever the default) gives
// default_value and leaves the bit clear.
t_colour read_colour(const t_profile_file& file, const char* key, t_colour default_value,
                     unsigned bit, unsigned& chosen)
{
    // Colours are stored as signed 32-bit integers; the cast on return restores the same bits.
    const std::int32_t value =
        file.read_integer(options_section, key, static_cast<std::int32_t>(default_value));
    // The second read uses the complement as default, which can never equal the first default.
    // Equal results therefore show that the value came from the file, even where it happens to
    // match default_value.
    if (value == file.read_integer(options_section, key, static_cast<std::int32_t>(~default_value)))
        chosen |= bit;
    return static_cast<t_colour>(value);
}

// Only a colour the user chose is written; the others are left to the desktop's colour set.
void write_colour(t_profile_file& file, const char* key, t_colour value, unsigned bit,
                  unsigned chosen)
{
    // A key written here sets the chosen bit again at the next load, so writing an unchosen colour
    // would turn it into a user's choice.
    if ((chosen & bit) != 0)
        file.write_integer(options_section, key, static_cast<std::int32_t>(value));
}

// Used by load_settings and read_expiry_days alike, so both see the same limits: 75 reads as 60
// and -3 as 0.
std::int32_t expiry_days_of(const t_profile_file& file)
{
    return std::clamp(file.read_integer(options_section, "Expiry Days", t_settings{}.expiry_days),
                      0, max_expiry_days);
}

void read_window(const t_profile_file& file, t_settings_window& window)
{
    // Just the low byte counts: 258 becomes 2, while -1 becomes 255 and falls back to normal
    // below.
    int state = file.read_integer(window_section, "State", window_normal) & 0xFF;
    if (state < window_normal || state > window_maximised)
        state = window_normal;
    window.set_window_state(state);
    // The stored bounds are applied to a normal window alone; in another state the window keeps
    // the bounds it has.
    if (window.window_state() != window_normal)
        return;
    const int sw = window.screen_width();
    const int sh = window.screen_height();
    // The defaults centre a window of half the screen: on a screen 1920 wide, the left edge is 480
    // and the width 960, leaving 480 on the right.
    window.set_left(read_coordinate(file, "X", sw / 4, -max_window_coordinate));
    window.set_top(read_coordinate(file, "Y", sh / 4, -max_window_coordinate));
    window.set_width(read_coordinate(file, "Size X", sw / 2, 0));
    window.set_height(read_coordinate(file, "Size Y", sh / 2, 0));
}

void read_options(const t_profile_file& file, const std::string& program_dir, t_settings& settings,
                  t_settings_window& window)
{
    // Defaults come from a fresh object and not from the settings argument, so values it already
    // held cannot pass for defaults.
    const t_settings initial;
    window.set_hints_checked(file.read_bool(options_section, "Hints", true));

    unsigned& chosen = settings.chosen_colours;
    // read_colour can set bits but not clear them, so choices from an earlier load must be wiped
    // first.
    chosen = 0;
    settings.block_colour =
        read_colour(file, "Block Colour", initial.block_colour, chosen_block_colour, chosen);
    settings.crosshair_colour = read_colour(file, "Crosshair Colour", initial.crosshair_colour,
                                            chosen_crosshair_colour, chosen);
    settings.background_colour = read_colour(file, "Background Colour", initial.background_colour,
                                             chosen_background_colour, chosen);

    settings.titles_font_name =
        file.read_string(options_section, "Titles Font Name", initial.titles_font_name);
    settings.titles_font_colour = read_colour(
        file, "Titles Font Colour", initial.titles_font_colour, chosen_titles_font_colour, chosen);
    settings.messages_font_name =
        file.read_string(options_section, "Messages Font Name", initial.messages_font_name);
    settings.messages_font_colour =
        read_colour(file, "Messages Font Colour", initial.messages_font_colour,
                    chosen_messages_font_colour, chosen);
    // The value is cut to 16 bits before it is clamped: 65546 becomes 10, and -1 becomes 65535 and
    // then 18.
    const int size =
        file.read_integer(options_section, "Messages Font Size", initial.messages_font_size) &
        0xFFFF;
    settings.messages_font_size =
        static_cast<std::uint16_t>(std::clamp(size, min_font_size, max_font_size));

    // The style is rebuilt from nothing, one bit for each of the three keys, so no earlier bit
    // survives.
    settings.messages_font_style = 0;
    if (file.read_bool(options_section, "Messages Font fsBold", false))
        settings.messages_font_style |= fs_bold;
    if (file.read_bool(options_section, "Messages Font fsItalic", false))
        settings.messages_font_style |= fs_italic;
    if (file.read_bool(options_section, "Messages Font fsUnderline", false))
        settings.messages_font_style |= fs_underline;

    settings.bitmapped_background =
        file.read_bool(options_section, "Bitmapped Background", initial.bitmapped_background);
    // The file name is appended to program_dir as it stands, so program_dir must end with a
    // separator.
    settings.background_bitmap_file =
        file.read_string(options_section, "Background Bitmap File", program_dir + "jade.bmp");
    // Keeps the low byte so that the value fits the 8-bit field: 256 reads as 0.
    settings.graphics_level = static_cast<std::uint8_t>(
        file.read_integer(options_section, "Graphics Level", initial.graphics_level) & 0xFF);
    settings.expiry_days = expiry_days_of(file);
}
} // namespace

namespace
{
// Shared by load_settings and read_sync_settings. Each entry is assigned even if its key is
// missing, so an absent section resets the sync to empty texts and switched off.
void read_sync(const t_profile_file& file, t_settings& settings)
{
    settings.sync_url = file.read_string(sync_section, "URL", "");
    settings.sync_user = file.read_string(sync_section, "User", "");
    settings.sync_enabled = file.read_bool(sync_section, "Enabled", false);
    settings.sync_allow_unencrypted = file.read_bool(sync_section, "Allow Unencrypted", false);
}
} // namespace

t_top_block_numbers load_settings(const std::string& settings_file_name,
                                  const std::string& program_dir, t_settings& settings,
                                  t_settings_window& window)
{
    const t_profile_file file(settings_file_name);
    // Must come before the paint box is measured below, since the restored bounds or state can
    // change its size.
    read_window(file, window);
    const double default_centre_x = window.paint_box_width() * 0.5;
    const double default_centre_y = window.paint_box_height() * 0.5;
    read_options(file, program_dir, settings, window);

    t_top_block_numbers top;
    top.centre_x = read_float(file, "Centre X", default_centre_x);
    top.centre_y = read_float(file, "Centre Y", default_centre_y);
    // The default position depends on the centre just read, so that the block lies around it: a
    // centre of 400 gives 400 - 50 = 350.
    top.pos_x = read_float(file, "Pos X", top.centre_x - default_block_size * 0.5);
    top.pos_y = read_float(file, "Pos Y", top.centre_y - default_block_size * 0.5);
    top.size_x = read_float(file, "Size X", default_block_size);
    top.size_y = read_float(file, "Size Y", default_block_size);
    settings.reminders = file.read_bool(extras_section, "Reminders", t_settings{}.reminders);
    read_sync(file, settings);
    window.read_own_sections(file);
    return top;
}

// Opens the file afresh and replaces the four sync fields, leaving the rest of settings as it was.
void read_sync_settings(const std::string& settings_file_name, t_settings& settings)
{
    read_sync(t_profile_file(settings_file_name), settings);
}

// Gets the one number without needing a t_settings or a window.
std::int32_t read_expiry_days(const std::string& settings_file_name)
{
    return expiry_days_of(t_profile_file(settings_file_name));
}

void save_settings(const std::string& settings_file_name, const t_settings& settings,
                   const t_settings_window& window, const t_top_block_numbers& top)
{
    t_profile_file file(settings_file_name);

    // Taken once, so the four numbers written belong to the same moment.
    const t_window_bounds bounds = window.bounds();
    file.write_integer(window_section, "X", bounds.left);
    file.write_integer(window_section, "Y", bounds.top);
    file.write_integer(window_section, "Size X", bounds.width);
    file.write_integer(window_section, "Size Y", bounds.height);
    file.write_integer(window_section, "State", window.window_state());

    file.write_bool(options_section, "Hints", window.hints_checked());
    write_colour(file, "Block Colour", settings.block_colour, chosen_block_colour,
                 settings.chosen_colours);
    write_colour(file, "Crosshair Colour", settings.crosshair_colour, chosen_crosshair_colour,
                 settings.chosen_colours);
    write_colour(file, "Background Colour", settings.background_colour, chosen_background_colour,
                 settings.chosen_colours);
    file.write_string(options_section, "Titles Font Name", settings.titles_font_name);
    write_colour(file, "Titles Font Colour", settings.titles_font_colour, chosen_titles_font_colour,
                 settings.chosen_colours);
    file.write_string(options_section, "Messages Font Name", settings.messages_font_name);
    write_colour(file, "Messages Font Colour", settings.messages_font_colour,
                 chosen_messages_font_colour, settings.chosen_colours);
    file.write_integer(options_section, "Messages Font Size", settings.messages_font_size);
    // The style bits are split into one key each, the counterpart of the reading in read_options.
    file.write_bool(options_section, "Messages Font fsBold",
                    (settings.messages_font_style & fs_bold) != 0);
    file.write_bool(options_section, "Messages Font fsItalic",
                    (settings.messages_font_style & fs_italic) != 0);
    file.write_bool(options_section, "Messages Font fsUnderline",
                    (settings.messages_font_style & fs_underline) != 0);
    file.write_bool(options_section, "Bitmapped Background", settings.bitmapped_background);
    file.write_string(options_section, "Background Bitmap File", settings.background_bitmap_file);
    file.write_integer(options_section, "Graphics Level", settings.graphics_level);
    file.write_integer(options_section, "Expiry Days", settings.expiry_days);

    // These go out as text through float_text, whose point separator float_value reads back in any
    // locale.
    file.write_string(top_block_section, "Centre X", float_text(top.centre_x));
    file.write_string(top_block_section, "Centre Y", float_text(top.centre_y));
    file.write_string(top_block_section, "Pos X", float_text(top.pos_x));
    file.write_string(top_block_section, "Pos Y", float_text(top.pos_y));
    file.write_string(top_block_section, "Size X", float_text(top.size_x));
    file.write_string(top_block_section, "Size Y", float_text(top.size_y));

    file.write_bool(extras_section, "Reminders", settings.reminders);
    // Written once there is something to keep, so that a file without sync stays as it was.
    if (!settings.sync_url.empty() || !settings.sync_user.empty() || settings.sync_enabled ||
        file.read_string(sync_section, "URL", "\n") != "\n")
    {
        // The test above reads the URL with a line break as default, which a one-line entry cannot
        // hold, so another result means the key exists. Cleared sync settings thus still overwrite
        // the old entries.
        file.write_string(sync_section, "URL", settings.sync_url);
        file.write_string(sync_section, "User", settings.sync_user);
        file.write_bool(sync_section, "Enabled", settings.sync_enabled);
        file.write_bool(sync_section, "Allow Unencrypted", settings.sync_allow_unencrypted);
    }
    window.write_own_sections(file);

    // Has to stay last, after the window has added its own sections, so that the update covers
    // them too.
    file.update_file();
}
