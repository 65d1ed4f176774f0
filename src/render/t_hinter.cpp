// Hints: see the header.
#include "render/t_hinter.h"

#include "platform/t_colour.h"
#include "platform/t_date_time.h"
#include "platform/translatable.h"

#include <cstdlib>
#include <string>

// Shows one hint at a time from a fixed list and steps through it in array order, wrapping at the
// end. The position and the minute of the last step live in a t_hint_state owned elsewhere, so
// they outlast the t_hinter. Each paint picks the text, advances the state if enough minutes have
// passed, then draws the text picked.
const std::array<const char*, 10> hint_texts{
    HORAVEX_TRANSLATABLE("t_hinter", "HINT: Try the tutorial under the Help menu!"),
    HORAVEX_TRANSLATABLE("t_hinter", "HINT: Click on a block to shift it to the middle."),
    HORAVEX_TRANSLATABLE("t_hinter",
                         "HINT: Left-click in circle to zoom in, right-click to zoom out."),
    HORAVEX_TRANSLATABLE("t_hinter", "HINT: To auto-zoom, hold down mouse button when zooming."),
    HORAVEX_TRANSLATABLE(
        "t_hinter",
        "HINT: Hold down <Ctrl> key while clicking, to jump directly from level to level!"),
    HORAVEX_TRANSLATABLE("t_hinter",
                         "HINT: Hold down <Shift> then tap the arrow keys to shift the calendar."),
    HORAVEX_TRANSLATABLE("t_hinter",
                         "HINT: Hold down <Shift> then tap <Page Up> or <Page Down> to zoom."),
    HORAVEX_TRANSLATABLE(
        "t_hinter", "HINT: Underlined title means one or more messages are hidden lower down."),
    HORAVEX_TRANSLATABLE("t_hinter",
                         "HINT: Titles showing the current date and time appear in red."),
    HORAVEX_TRANSLATABLE("t_hinter", "HINT: Read the Help file!  :-)"),
};

namespace
{
int present_minute(const t_clock& clock)
{
    return decode_date_time(clock.now()).minute;
}

// The strip of background colour reaches this many pixels beyond the text on each side.
constexpr int padding = 4;
} // namespace

t_hinter::t_hinter(t_hint_state& state, const t_clock& clock) : state_(state), clock_(clock)
{
    // Restarts the wait but leaves hint_index alone, so a new t_hinter resumes at the hint where
    // the last one stopped.
    state_.hint_minute = present_minute(clock_);
}

void draw_hint_line(t_canvas& canvas, int box_width, int box_height, const t_settings& settings,
                    const std::string& text)
{
    canvas.set_brush_colour(settings.background_colour);
    canvas.set_brush_style(t_brush_style::solid);
    canvas.set_font_colour(settings.drawing_colours.hint_text);
    canvas.set_font_size(settings.messages_font_size);
    canvas.set_font_name("Arial");
    canvas.set_font_style(fs_italic);
    // Measured only after the font is set, since the size, name and style decide the width and
    // height.
    const int tw = canvas.text_width(text);
    const int th = canvas.text_height(text);
    const int left = box_width / 2 - tw / 2;
    const int top = box_height - th;
    // For a box 800 wide and text 200 wide, the strip runs from 300 to 508 and the text starts at
    // 304.
    canvas.text_rect({left, top, left + tw + 2 * padding, top + th}, left + padding, top, text);
}

void t_hinter::display_next(t_canvas& canvas, int box_width, int box_height,
                            const t_settings& settings)
{
    const int count = int(hint_texts.size());
    // The double remainder brings any stored index into range, negative ones too: -1 becomes 9 and
    // 12 becomes 2.
    const int index = (state_.hint_index % count + count) % count;
    const std::string text = translated("t_hinter", hint_texts[std::size_t(index)]);

    // The hint moves on at most every two minutes; only the minute of the hour is compared.
    const int m = present_minute(clock_);
    // A hint noted at minute 10 stays through 11 and gives way at 12. The absolute value is needed
    // because the minute drops at the hour, as from 58 to 0.
    if (std::abs(m - state_.hint_minute) >= 2)
    {
        state_.hint_minute = m;
        // Takes effect at the next paint, because text was already chosen from the old index.
        state_.hint_index = (index + 1) % count;
    }
    draw_hint_line(canvas, box_width, box_height, settings, text);
}
