// The reminder on the hint line: kept while the calendar stays where the first paint found
// it, gone once it moves, and a second reminder joining one still shown.
#include "render/t_reminder_line.h"

#include <gtest/gtest.h>

TEST(reminder_line, stays_until_the_block_moves_and_a_new_one_is_placed_afresh)
{
    t_block_mover mover(0, 0, 600, 400, 316, 170);
    t_reminder_line line;
    EXPECT_EQ(line.text_at(mover), "");
    line.show("Call the garage");
    EXPECT_TRUE(line.shown());
    EXPECT_EQ(line.text_at(mover), "Call the garage");
    EXPECT_EQ(line.text_at(mover), "Call the garage");
    mover.jump_magnify(hr_level);
    EXPECT_EQ(line.text_at(mover), "");
    EXPECT_FALSE(line.shown());
    mover.jump_magnify(day_level);
    EXPECT_EQ(line.text_at(mover), "") << "gone for good";

    // Shown again after the calendar moved: the next paint notes the new place.
    line.show("Dentist");
    EXPECT_EQ(line.text_at(mover), "Dentist");
    mover.click(20, 20);
    EXPECT_EQ(line.text_at(mover), "");
}

TEST(reminder_line, a_second_reminder_joins_the_one_still_shown)
{
    t_block_mover mover(0, 0, 600, 400, 316, 170);
    t_reminder_line line;
    line.show("Day plan");
    EXPECT_EQ(line.text_at(mover), "Day plan");
    line.show("Eight o'clock");
    EXPECT_EQ(line.text_at(mover), "Day plan   Eight o'clock");
    mover.click(20, 20);
    line.show("Nine o'clock"); // came after the move: the earlier two are gone
    EXPECT_EQ(line.text_at(mover), "Nine o'clock");
}
