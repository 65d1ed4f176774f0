#include "messages/t_reminder_schedule.h"

#include <gtest/gtest.h>

namespace
{
t_date_time at(int day, int hour, int minute)
{
    return encode_date(2031, 3, day) + encode_time(hour, minute);
}

std::vector<std::string> texts(const std::vector<t_reminder>& reminders)
{
    std::vector<std::string> out;
    for (const t_reminder& r : reminders)
        out.push_back(r.mess);
    return out;
}
} // namespace

TEST(reminder_schedule, due_moments_of_each_level)
{
    struct
    {
        t_mess_key key;
        std::optional<t_date_time> moment;
    } const rows[] = {
        {{2031, -1, -1, -1, -1}, std::nullopt}, // a year: no reminder
        {{2031, 3, -1, -1, -1}, std::nullopt},  // a month: no reminder
        {{2031, 3, 21, -1, -1}, at(21, 8, 0)},  // a day: at eight
        {{2031, 3, 21, 9, -1}, at(21, 9, 0)},   // an hour: as it begins
        {{2031, 3, 21, 9, 45}, at(21, 9, 45)},  // a quarter: as it begins
        {{2031, 2, 30, -1, -1}, std::nullopt},  // no such day
        {{2031, 3, 21, -1, 15}, std::nullopt},  // an odd key of a hand-edited file
    };
    for (const auto& row : rows)
        EXPECT_EQ(t_reminder_schedule::moment_of(row.key), row.moment)
            << row.key.yr << " " << row.key.mth << " " << row.key.day;
}

TEST(reminder_schedule, one_reminder_as_the_clock_passes_the_block_and_none_after)
{
    t_reminder_schedule schedule(at(20, 10, 30));
    t_mess_list list;
    list.add(t_list_itm("Call the garage", 2031, 3, 20, 10, 45)); // entered at 10:40
    EXPECT_TRUE(schedule.due(list, at(20, 10, 40)).empty());
    EXPECT_EQ(schedule.next_after(list, at(20, 10, 40)), at(20, 10, 45));
    const auto at_10_45 = schedule.due(list, at(20, 10, 45));
    ASSERT_EQ(at_10_45.size(), 1u);
    EXPECT_EQ(at_10_45[0].mess, "Call the garage");
    EXPECT_EQ(at_10_45[0].key, (t_mess_key{2031, 3, 20, 10, 45}));
    EXPECT_TRUE(schedule.due(list, at(20, 10, 46)).empty());
    EXPECT_EQ(schedule.next_after(list, at(20, 10, 46)), std::nullopt);
}

TEST(reminder_schedule,
     nothing_that_passed_before_the_start_and_each_block_once_with_its_shown_text)
{
    t_reminder_schedule schedule(at(21, 9, 0)); // started at nine
    t_mess_list list;
    list.add(t_list_itm("Day plan", 2031, 3, 21, -1, -1));    // 08:00: before the start
    list.add(t_list_itm("Nine o'clock", 2031, 3, 21, 9, -1)); // at the start: passed
    list.add(t_list_itm("Old text", 2031, 3, 21, 10, -1));
    list.add(t_list_itm("New text", 2031, 3, 21, 10, -1)); // the one the calendar shows
    list.add(t_list_itm("Quarter past", 2031, 3, 21, 10, 15));
    list.add(t_list_itm("Tomorrow", 2031, 3, 22, -1, -1));
    EXPECT_EQ(texts(schedule.due(list, at(21, 10, 20))),
              (std::vector<std::string>{"New text", "Quarter past"}));
    // Asking again gives nothing twice.
    EXPECT_TRUE(schedule.due(list, at(21, 10, 20)).empty());
    EXPECT_EQ(schedule.next_after(list, at(21, 10, 20)), at(22, 8, 0));
    EXPECT_EQ(texts(schedule.due(list, at(22, 8, 0))), std::vector<std::string>{"Tomorrow"});
}
