// The spoken description of a block: date, time and level at each level in both hour forms, the
// block's message, the messages inside it, the words of another language, and no block.
#include "navigation/describe_block.h"

#include <gtest/gtest.h>

namespace
{
struct description_case
{
    const char* name;
    // Year, month, day, hour and minute, from coarse to fine. The last part before the first -1
    // gives the level: {2028, 7, 14, 15, -1} is an hour and {2031, 5, -1, -1, -1} a month. With -1
    // in front there is no block.
    t_mess_key key;
    std::string mess;
    // A flag for whether messages lie inside, then their count. {true, {}} sets the flag without
    // giving a count and is spoken as "Messages inside." with no number, while {} and {false, 0}
    // add nothing to the sentence.
    t_inside_messages inside;
    bool time_24_hour;
    std::string expected;
};

class describe_block_in_english : public testing::TestWithParam<description_case>
{
};

// The words passed are a default t_spoken_words, so these rows also pin the English names and
// sentence patterns that a caller gets without setting anything. The whole text is compared, so a
// stray space or a doubled full stop fails too.
TEST_P(describe_block_in_english, says_date_time_message_and_what_lies_inside)
{
    const auto& c = GetParam();
    EXPECT_EQ(describe_block(c.key, c.mess, c.inside, c.time_24_hour, t_spoken_words{}),
              c.expected);
}

// The rows differ in details that are easy to lose. "more" is said only when the block has a
// message of its own, and a count of 1 takes the singular. "Car service" gets a closing full stop,
// but "Holidays!" and "Move house." get no second mark. Hour 0 reads 12:15 am in the 12-hour form,
// and hour 9 is padded to 09:45 in the 24-hour form. 30 February is answered like an empty key.
INSTANTIATE_TEST_SUITE_P(
    cases, describe_block_in_english,
    testing::Values(
        description_case{
            "hour_with_message_and_two_inside",
            {2028, 7, 14, 15, -1},
            "Car service",
            {true, 2},
            false,
            "Friday 14 July 2028, 3 pm, hour. Message: Car service. 2 more messages inside."},
        description_case{"quarter_hour_24_hour_form",
                         {2028, 7, 14, 9, 45},
                         "Call Anna",
                         {},
                         true,
                         "Friday 14 July 2028, 09:45, quarter hour. Message: Call Anna."},
        description_case{"quarter_hour_12_hour_form",
                         {2028, 7, 14, 0, 15},
                         "",
                         {},
                         false,
                         "Friday 14 July 2028, 12:15 am, quarter hour."},
        description_case{"hour_24_hour_form",
                         {1997, 3, 23, 15, -1},
                         "",
                         {},
                         true,
                         "Sunday 23 March 1997, 15:00, hour."},
        description_case{"day_without_message_one_inside",
                         {2000, 2, 29, -1, -1},
                         "",
                         {true, 1},
                         false,
                         "Tuesday 29 February 2000, day. 1 message inside."},
        description_case{"month_with_message_one_more",
                         {2028, 12, -1, -1, -1},
                         "Holidays!",
                         {true, 1},
                         false,
                         "December 2028, month. Message: Holidays! 1 more message inside."},
        description_case{"year_many_inside_no_message",
                         {2031, -1, -1, -1, -1},
                         "",
                         {true, 12},
                         false,
                         "2031, year. 12 messages inside."},
        description_case{"count_unknown",
                         {2031, -1, -1, -1, -1},
                         "Move house.",
                         {true, {}},
                         false,
                         "2031, year. Message: Move house. Messages inside."},
        description_case{
            "nothing_inside", {2031, 5, -1, -1, -1}, "", {false, 0}, false, "May 2031, month."},
        description_case{
            "no_block", {-1, -1, -1, -1, -1}, "", {}, false, "No block under the crosshair."},
        description_case{"not_a_real_day",
                         {2031, 2, 30, -1, -1},
                         "",
                         {},
                         false,
                         "No block under the crosshair."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(describe_block, speaks_in_the_words_it_is_given)
{
    t_spoken_words german;
    // Month names count from 0, so July, month 7 in the key, is entry 6.
    german.month_names[6] = "Juli";
    // Day names count from 0 at Sunday, so Friday is entry 5. The key holds no weekday; it has to
    // be worked out from the date.
    german.day_names[5] = "Freitag";
    german.day_date = "{weekday}, {day}. {month} {year}";
    // {date} takes the text already built from day_date, so the patterns nest: "Freitag, 14. Juli
    // 2028" is filled in first and " um 15:30" follows it.
    german.date_time = "{date} um {time}";
    german.level_names = {"Jahr", "Monat", "Tag", "Stunde", "Viertelstunde"};
    // The level stands before the date here, the reverse of the English order, so the order must
    // come from the pattern.
    german.block = "{level} {date}";
    german.message = "Nachricht: {text}";
    german.more_inside = "{n} weitere Nachrichten darin.";
    EXPECT_EQ(describe_block({2028, 7, 14, 15, 30}, "Werkstatt", {true, 3}, true, german),
              "Viertelstunde Freitag, 14. Juli 2028 um 15:30. Nachricht: Werkstatt. 3 weitere "
              "Nachrichten darin.");
    // A message with braces of its own is spoken as it is.
    EXPECT_EQ(describe_block({2028, -1, -1, -1, -1}, "{year} {n}", {}, false, german),
              "Jahr 2028. Nachricht: {year} {n}.");
}
// The date alone, which names the edit line after its block, for every level.
TEST(spoken_date, names_the_block_without_its_messages)
{
    const t_spoken_words words;
    EXPECT_EQ(spoken_date({2028, 7, 14, 15, 30}, false, words), "Friday 14 July 2028, 3:30 pm");
    // An hour's key has no minute, yet the 24-hour form still says :00.
    EXPECT_EQ(spoken_date({2028, 7, 14, 15, -1}, true, words), "Friday 14 July 2028, 15:00");
    EXPECT_EQ(spoken_date({2028, 7, 14, -1, -1}, false, words), "Friday 14 July 2028");
    EXPECT_EQ(spoken_date({2028, 7, -1, -1, -1}, false, words), "July 2028");
    EXPECT_EQ(spoken_date({2028, -1, -1, -1, -1}, false, words), "2028");
    // A date that does not exist must not roll over into March; it gives the same sentence as no
    // block.
    EXPECT_EQ(spoken_date({2031, 2, 30, -1, -1}, false, words), "No block under the crosshair.");
}

// With the level, so that the hour and the quarter hour that begin together differ.
TEST(spoken_block, names_the_level_too)
{
    const t_spoken_words words;
    EXPECT_EQ(spoken_block({2028, 7, 14, 10, -1}, true, words), "Friday 14 July 2028, 10:00, hour");
    // Minute 0 is a real quarter hour and only -1 means none, so a check that treats 0 as unset
    // would turn this block into the hour above.
    EXPECT_EQ(spoken_block({2028, 7, 14, 10, 0}, true, words),
              "Friday 14 July 2028, 10:00, quarter hour");
    EXPECT_EQ(spoken_block({2028, 7, 14, -1, -1}, false, words), "Friday 14 July 2028, day");
    EXPECT_EQ(spoken_block({2028, 7, -1, -1, -1}, false, words), "July 2028, month");
    EXPECT_EQ(spoken_block({2028, -1, -1, -1, -1}, false, words), "2028, year");
    EXPECT_EQ(spoken_block({-1, -1, -1, -1, -1}, false, words), "No block under the crosshair.");
}
} // namespace
