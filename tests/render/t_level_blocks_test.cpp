// Whole paints of the block tree with the clock pinned at Sunday 23 March 1997, 10:40: which
// titles are marked current (red) or as hiding messages (underlined), what the status panel
// and the edit line show, and which blocks look up their message.
#include "paint_harness.h"
#include "platform/translatable.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Cell paths (see rect_of): the year 1997, March, Sunday the 23rd (cell 28), 10 am, 10:30.
const std::vector<std::int32_t> year_1997{0};
const std::vector<std::int32_t> march{0, 2};
// The day cell counts from the start of the grid's first week. 1 March 1997 is a Saturday in cell
// 6, so the 23rd sits at 6 + 22 = 28.
const std::vector<std::int32_t> sun_23{0, 2, 28};
const std::vector<std::int32_t> mon_24{0, 2, 29};
const std::vector<std::int32_t> hour_10{0, 2, 28, 10};
// The last step counts quarters within the hour from 0, so 2 means 2 * 15 = 30 minutes past. The
// step before it is the hour counted from midnight.
const std::vector<std::int32_t> qtr_10_30{0, 2, 28, 10, 2};
const std::vector<std::int32_t> qtr_9_30{0, 2, 28, 9, 2};

using titles = std::vector<std::string>;

// The titles drawn in red, and those drawn underlined, in drawing order.
titles red_titles(const t_recording_canvas& canvas)
{
    // Duplicates and drawing order are kept because the cases compare the whole list: a title
    // painted red twice, or in another order, fails.
    titles found;
    for (const auto& c : canvas.of(t_canvas_op::text_out))
        if (c.font.colour == cl_red)
            found.push_back(c.text);
    return found;
}

// Tests the underline bit alone, so a title that is both bold and underlined counts as well.
titles underlined_titles(const t_recording_canvas& canvas)
{
    titles found;
    for (const auto& c : canvas.of(t_canvas_op::text_out))
        if (c.font.style & fs_underline)
            found.push_back(c.text);
    return found;
}

// Messages reach the canvas as text_rect calls while titles go out as text_out, so a title with
// the same words cannot satisfy this. The text must match in full.
bool message_drawn(const t_recording_canvas& canvas, const std::string& text)
{
    for (const auto& c : canvas.of(t_canvas_op::text_rect))
        if (c.text == text)
            return true;
    return false;
}

// One paint: a message, a zoom and the block under the crosshair go in; the marked titles, the
// status texts and the edit line's visibility are expected out.
struct paint_case
{
    const char* name;
    double size; // of the outermost block
    std::vector<std::int32_t> under_crosshair;
    t_list_itm message;
    // Without a value the red titles go unchecked, whereas an empty list would demand that none is
    // red. The same holds for the underlined ones.
    std::optional<titles> red;
    std::optional<titles> underlined;
    // The hour text carries the quarter's title once the crosshair is over a quarter hour, as in
    // "10:30 am". The edit text is the message of the very block under the crosshair, not of one
    // inside it.
    t_status_texts status;
    bool edit_visible;
};

// The fields are year, month, day, hour and minute. The message lies on the pinned day but in an
// earlier hour than the clock's 10:40, so at hour level the red title (10 am) and the underlined
// one (9 am) differ.
const t_list_itm dentist_9_30{"Dentist", 1997, 3, 23, 9, 30};
// With -1 for hour and minute the message belongs to the day itself. The day's title is then not
// underlined, as nothing is hidden deeper, while March's still is.
const t_list_itm lunch_day_23{"Lunch", 1997, 3, 23, -1, -1};

class level_blocks_paint : public testing::TestWithParam<paint_case>
{
};

// The message and the zoom must be in place before the single paint, which yields the canvas calls
// and the status together. The cases expect the edit line where the block under the crosshair lies
// after the present and is a month or finer: tomorrow and January 1998 show it, while today, the
// present quarter, 9:30 and the bare year 1998 do not.
TEST_P(level_blocks_paint, marks_status_and_edit_line)
{
    const auto& c = GetParam();
    paint_harness h;
    h.mess_list.add(c.message);
    h.centre_on(c.size, c.under_crosshair);
    const auto result = h.paint();

    if (c.red)
    {
        EXPECT_EQ(red_titles(h.canvas), *c.red);
    }
    if (c.underlined)
    {
        EXPECT_EQ(underlined_titles(h.canvas), *c.underlined);
    }
    EXPECT_EQ(result.status.year, c.status.year);
    EXPECT_EQ(result.status.month, c.status.month);
    EXPECT_EQ(result.status.day, c.status.day);
    EXPECT_EQ(result.status.hour, c.status.hour);
    EXPECT_EQ(result.status.edit, c.status.edit);
    EXPECT_EQ(result.edit_visible, c.edit_visible);
}

// At each size the blocks that enclose the whole panel draw nothing, so only the finer
// levels' titles appear: the month level shows the year, the day level the month, and so on.
INSTANTIATE_TEST_SUITE_P(sunday_23_march_1997, level_blocks_paint,
                         testing::Values(paint_case{"month_level_on_march",
                                                    500,
                                                    march,
                                                    dentist_9_30,
                                                    titles{"1997", "Mar"},
                                                    titles{"1997", "Mar"},
                                                    {"1997", "Mar", "", "", ""},
                                                    false},
                                         paint_case{"day_level_on_today",
                                                    4800,
                                                    sun_23,
                                                    dentist_9_30,
                                                    titles{"Mar", "Sun 23"},
                                                    titles{"Mar", "Sun 23"},
                                                    {"1997", "Mar", "Sun 23", "", ""},
                                                    false},
                                         paint_case{"day_level_on_tomorrow",
                                                    4800,
                                                    mon_24,
                                                    dentist_9_30,
                                                    titles{"Mar", "Sun 23"},
                                                    titles{"Mar", "Sun 23"},
                                                    {"1997", "Mar", "Mon 24", "", ""},
                                                    true},
                                         paint_case{"day_message_underlines_only_year_and_month",
                                                    4800,
                                                    sun_23,
                                                    lunch_day_23,
                                                    titles{"Mar", "Sun 23"},
                                                    titles{"Mar"},
                                                    {"1997", "Mar", "Sun 23", "", "Lunch"},
                                                    false},
                                         paint_case{"hour_level_on_the_present_hour",
                                                    26600,
                                                    hour_10,
                                                    dentist_9_30,
                                                    titles{"Sun 23", "10 am"},
                                                    titles{"Sun 23", "9 am"},
                                                    {"1997", "Mar", "Sun 23", "10 am", ""},
                                                    false},
                                         paint_case{"quarter_level_on_the_present_quarter",
                                                    95000,
                                                    qtr_10_30,
                                                    dentist_9_30,
                                                    titles{"10 am", "10:30 am"},
                                                    titles{"9 am"},
                                                    {"1997", "Mar", "Sun 23", "10:30 am", ""},
                                                    false},
                                         paint_case{"quarter_level_on_the_message",
                                                    95000,
                                                    qtr_9_30,
                                                    dentist_9_30,
                                                    titles{"10 am", "10:30 am"},
                                                    titles{"9 am"},
                                                    {"1997", "Mar", "Sun 23", "9:30 am", "Dentist"},
                                                    false},
                                         paint_case{"year_size_hides_the_edit_line",
                                                    175,
                                                    {1},
                                                    dentist_9_30,
                                                    std::nullopt,
                                                    std::nullopt,
                                                    {"1998", "", "", "", ""},
                                                    false},
                                         paint_case{"one_step_in_shows_it_for_a_future_month",
                                                    500,
                                                    {1, 0},
                                                    dentist_9_30,
                                                    std::nullopt,
                                                    std::nullopt,
                                                    {"1998", "Jan", "", "", ""},
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The message belongs to the quarter itself, so it is drawn in that block instead of being hinted
// at by an underline. Centring on 10:30 still leaves 9:30, four quarters earlier, on the panel.
TEST(level_blocks, the_quarter_hour_shows_its_message_with_a_plain_title)
{
    paint_harness h;
    h.mess_list.add(dentist_9_30);
    h.centre_on(95000, qtr_10_30);
    h.paint();
    EXPECT_TRUE(message_drawn(h.canvas, "Dentist"));
    for (const auto& c : h.canvas.of(t_canvas_op::text_out))
        if (c.text == "9:30 am")
        {
            // Comparing the whole style instead of one bit rules out the underline and every other
            // added flag.
            EXPECT_EQ(c.font.style, fs_bold);
        }
}

// An hour is current by its full date, not by its number alone. The larger box brings Monday's 10
// am onto the panel together with Sunday's, so both can be compared in one paint.
TEST(level_blocks, the_present_hour_of_another_day_is_not_current)
{
    paint_harness h;
    h.box_width = 1280;
    h.box_height = 800;
    h.centre_on(26600, hour_10);
    h.paint();
    int ten_am_titles = 0;
    for (const auto& c : h.canvas.of(t_canvas_op::text_out))
        ten_am_titles += c.text == "10 am";
    // With a single 10 am on the panel, the one red title counted below would prove nothing about
    // other days.
    ASSERT_GE(ten_am_titles, 2) << "10 am of the next day lies on the panel too";
    const auto red = red_titles(h.canvas);
    EXPECT_EQ(std::count(red.begin(), red.end(), "10 am"), 1);
    EXPECT_EQ(std::count(red.begin(), red.end(), "Sun 23"), 1);
    EXPECT_EQ(std::count(red.begin(), red.end(), "Mon 24"), 0);
}

// A lookup that claims messages below every block.
struct everything_below : t_mess_lookup
{
    // The five numbers are ignored and both results are written on each call. The flag claims
    // something deeper, and the text is emptied so that no block has a message of its own.
    void find_mess(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   bool& mess_below, std::string& mess) const override
    {
        mess_below = true;
        mess.clear();
    }
};

// A quarter hour is the finest level drawn, so its title must stay plain even when the lookup
// claims that something lies below it.
TEST(level_blocks, a_quarter_hour_title_is_never_underlined)
{
    paint_harness h;
    h.centre_on(95000, qtr_10_30);
    h.paint(everything_below{});
    // Quarter-hour titles are the ones with minutes ("10:30 am"); hours read "10 am".
    int quarters = 0;
    for (const auto& c : h.canvas.of(t_canvas_op::text_out))
        if (c.text.find(':') != std::string::npos)
        {
            ++quarters;
            EXPECT_FALSE(c.font.style & fs_underline) << c.text;
        }
    // The loop above also passes when it meets no quarter at all, so the count makes sure it
    // tested something. The check after it shows that the lookup's claim did reach the titles that
    // can be underlined.
    EXPECT_GT(quarters, 0);
    EXPECT_FALSE(underlined_titles(h.canvas).empty()) << "the hours are underlined";
}

TEST(level_blocks, nothing_on_the_panel_leaves_every_centre_component_unset)
{
    paint_harness h;
    h.mess_list.add(dentist_9_30);
    // The block starts at 5000, 5000, far beyond the crosshair at 316, 170, so no cell can lie
    // beneath it.
    h.mover = t_block_mover(5000, 5000, 4800, 4800, 316, 170);
    // The components start as a full date, so the -1s expected below must come from the paint
    // resetting them. The quarter is given here as minutes, 30, unlike the index 2 used in the
    // cell paths.
    h.centre = {1997, 3, 23, 10, 30};
    const auto result = h.paint();
    EXPECT_EQ(h.centre.centre_yr, -1);
    EXPECT_EQ(h.centre.centre_mth, -1);
    EXPECT_EQ(h.centre.centre_day, -1);
    EXPECT_EQ(h.centre.centre_hr, -1);
    EXPECT_EQ(h.centre.centre_qtr_hr, -1);
    EXPECT_EQ(result.status.year, "");
    EXPECT_EQ(result.status.edit, "");
    EXPECT_FALSE(result.edit_visible);
    // The outermost block is drawn all the same.
    ASSERT_FALSE(h.canvas.of(t_canvas_op::text_out).empty());
    // The outermost block is drawn before what it contains, so its title is the first text_out
    // call.
    EXPECT_EQ(h.canvas.of(t_canvas_op::text_out).front().text, "Years");
}

TEST(level_blocks, the_outermost_title_is_drawn_in_the_user_s_language)
{
    // The translator ignores its first argument and hands back every other text unchanged. It is
    // installed apart from the harness, so it outlives this test unless it is removed.
    install_translator([](const char*, const char* text)
                       { return std::string(text) == "Years" ? "Jahre" : std::string(text); });
    paint_harness h;
    h.paint();
    // Removed before the assertions, because a failing ASSERT leaves the function at once and
    // would let the translator carry over into later tests.
    install_translator({});
    ASSERT_FALSE(h.canvas.of(t_canvas_op::text_out).empty());
    EXPECT_EQ(h.canvas.of(t_canvas_op::text_out).front().text, "Jahre");
}

TEST(level_blocks, the_first_year_is_the_clock_s_year)
{
    paint_harness h;
    h.clock.set(encode_date_time({1998, 1, 1, 0, 0}));
    // The path only names cell 0 of the outermost block. With the clock in 1998 that cell stands
    // for 1998, whatever the constant is called.
    h.centre_on(500, year_1997);
    const auto result = h.paint();
    EXPECT_EQ(result.status.year, "1998");
    EXPECT_EQ(h.centre.centre_yr, 1998);
}

// Keys asked for, grouped: the March 1997 days in the order asked.
std::vector<std::int32_t> march_days_asked(const recording_lookup& lookup)
{
    std::vector<std::int32_t> days;
    // A set day without an hour picks the lookups made for day blocks. Lookups for the hours
    // inside a day carry the same day number and would repeat it.
    for (const auto& k : lookup.asked)
        if (k.yr == 1997 && k.mth == 3 && k.day != -1 && k.hr == -1)
            days.push_back(k.day);
    return days;
}

TEST(level_blocks, a_whole_month_looks_up_its_days_and_never_its_empty_cells)
{
    paint_harness h;
    h.box_width = 1280;
    h.box_height = 800;
    h.centre_on(4800, march);
    recording_lookup lookup;
    h.paint(lookup);

    std::vector<std::int32_t> all_days;
    for (std::int32_t d = 1; d <= 31; ++d)
        all_days.push_back(d);
    // Equality with 1 to 31 means that each day is asked for once and in order, with none missing
    // and none added for the blank cells.
    EXPECT_EQ(march_days_asked(lookup), all_days);
    // Days of other months may be asked for too, so each key is held to the length of its own
    // month and not to March's 31.
    for (const auto& k : lookup.asked)
        if (k.day != -1)
        {
            EXPECT_GE(k.day, 1);
            EXPECT_LE(k.day, days_in_month(k.yr, k.mth)) << k.yr << "-" << k.mth;
        }
    // Each block is looked up (and drawn) before its children.
    const recording_lookup::key march_key{1997, 3, -1, -1, -1};
    const recording_lookup::key year_key{1997, -1, -1, -1, -1};
    const recording_lookup::key first_day{1997, 3, 1, -1, -1};
    // Gives the position of the first lookup of a key. A key that was not asked for gives
    // asked.size(), past every real position.
    const auto at = [&](const recording_lookup::key& k)
    { return std::find(lookup.asked.begin(), lookup.asked.end(), k) - lookup.asked.begin(); };
    EXPECT_LT(at(year_key), at(march_key));
    EXPECT_LT(at(march_key), at(first_day));

    // The walk over March's cells draws, right after the month's title, Sat 1 in cell 6
    // through Mon 31 in cell 36, and nothing for the empty cells.
    const auto texts = h.canvas.of(t_canvas_op::text_out);
    const auto mar = std::find_if(texts.begin(), texts.end(),
                                  [](const t_canvas_call& c) { return c.text == "Mar"; });
    // Covers the month's title and 31 days, so mar[1] to mar[31] exist. It also fails when "Mar"
    // was not drawn, since the distance is then 0.
    ASSERT_GE(std::distance(mar, texts.end()), 32);
    // The names are indexed from Sunday as 0 and the 1st is a Saturday, 6. Day 2 gives 7 % 7 = 0,
    // Sunday, and day 31 gives 36 % 7 = 1, Monday.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(mar[d].text, h.locale.short_day_names[(6 + d - 1) % 7] + " " + std::to_string(d));
}

// Whatever day the locale's week begins on, each day cell is titled with its own weekday,
// and the 1st sits in the column of that weekday.
TEST(level_blocks, day_titles_follow_the_locales_first_day_of_the_week)
{
    // Runs through the seven possible starts of the week, with 0 for Sunday. The expected names do
    // not depend on first_day, because shifting the grid moves a day to another cell but leaves
    // its weekday alone.
    for (std::uint8_t first_day = 0; first_day < 7; ++first_day)
    {
        paint_harness h;
        h.locale.first_day_of_week = first_day;
        h.box_width = 1280;
        h.box_height = 800;
        h.centre_on(4800, march);
        recording_lookup lookup;
        h.paint(lookup);
        const auto texts = h.canvas.of(t_canvas_op::text_out);
        const auto mar = std::find_if(texts.begin(), texts.end(),
                                      [](const t_canvas_call& c) { return c.text == "Mar"; });
        ASSERT_GE(std::distance(mar, texts.end()), 32);
        // 1 March 1997 is a Saturday.
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(mar[d].text,
                      h.locale.short_day_names[(6 + d - 1) % 7] + " " + std::to_string(d))
                << "week from " << int(first_day);
        // The 1st's title stands in the column (6 - first_day) mod 7 of March's grid: left of
        // the 2nd's unless the 2nd begins a new row.
        const int column_of_1st = (6 - first_day + 7) % 7;
        // Only a week from Sunday puts the 1st in the last column: (6 - 0 + 7) % 7 = 6, so the 2nd
        // wraps to the left edge of the next row. A week from Monday gives column 5 and one from
        // Saturday column 0, each with the 2nd to its right.
        if (column_of_1st < 6)
            EXPECT_LT(mar[1].points.at(0).x, mar[2].points.at(0).x) << int(first_day);
        else
            EXPECT_GT(mar[1].points.at(0).x, mar[2].points.at(0).x) << int(first_day);
    }
}

TEST(level_blocks, the_grid_is_filled_at_the_first_visible_cell_whichever_it_is)
{
    // Only the lower rows of March lie on the panel: the days are still numbered from the
    // 1st in cell 6.
    paint_harness h;
    // Cell 35 is 6 + 29, the 30th, a Sunday that begins the sixth row of the grid.
    h.centre_on(4800, {0, 2, 35});
    recording_lookup lookup;
    const auto result = h.paint(lookup);
    const auto days = march_days_asked(lookup);
    // Calling front() or back() on an empty list is undefined, so the test stops here if no day
    // was asked for.
    ASSERT_FALSE(days.empty());
    // Days above the panel are not looked up, yet the numbering of the rest does not shift: the
    // last one asked for is still the 31st.
    EXPECT_GT(days.front(), 1);
    EXPECT_EQ(days.back(), 31);
    EXPECT_EQ(result.status.day, "Sun 30");
}

struct threshold_case
{
    std::uint16_t font_size;
    double size;
    bool days_drawn;
};

TEST(level_blocks, day_cells_appear_from_the_day_size_scaled_by_the_messages_font_size)
{
    // The limit is 4800 * font size / 9. Font size 18 doubles it to 9600, and 5 gives 2666.67, so
    // 2667 draws the days and 2666 does not. Each font size has one block size on either side of
    // its limit.
    const threshold_case cases[] = {
        {9, 4800, true},   {9, 4799, false}, {18, 9600, true},
        {18, 9599, false}, {5, 2667, true},  {5, 2666, false},
    };
    for (const auto& c : cases)
    {
        paint_harness h;
        h.settings.messages_font_size = c.font_size;
        h.centre_on(c.size, sun_23);
        const auto result = h.paint();
        // An empty day text serves as the sign that no day cells were drawn.
        EXPECT_EQ(result.status.day.empty(), !c.days_drawn)
            << "font " << c.font_size << ", size " << c.size;
        // The month is named on both sides of the limit, so the crosshair is over March and a
        // missing day comes from the limit alone.
        EXPECT_EQ(result.status.month, "Mar");
    }
}
} // namespace
