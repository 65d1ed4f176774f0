#include "messages/t_reminder_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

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

namespace
{
// The first moment after now among the blocks of list, by every record's own moment.
std::optional<t_date_time> next_by_every_record(const t_mess_list& list, t_date_time now)
{
    std::optional<t_date_time> next;
    for (const auto& item : list.items())
        if (const auto moment = t_reminder_schedule::moment_of(t_mess_key::of(item));
            moment && *moment > now && (!next || *moment < *next))
            next = moment;
    return next;
}

// Blocks of every level on the days around a moment, in a shuffled order, with odd keys among
// them.
t_mess_list blocks_around(t_date_time middle)
{
    t_mess_list list;
    std::vector<t_mess_key> keys;
    for (int offset = -2; offset <= 2; ++offset)
    {
        const t_date_parts d = decode_date_time(days_before(middle, -offset));
        keys.push_back({d.year, d.month, d.day, -1, -1});
        keys.push_back({d.year, d.month, -1, -1, -1});
        keys.push_back({d.year, d.month, d.day, -1, 30}); // odd: no moment
        for (int hr : {0, 7, 8, 23})
        {
            keys.push_back({d.year, d.month, d.day, hr, -1});
            keys.push_back({d.year, d.month, d.day, hr, 45});
        }
    }
    keys.push_back({2031, 13, 1, 10, -1}); // no such month
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const t_mess_key& k = keys[i];
        list.add(t_list_itm("Block " + std::to_string(i), k.yr, k.mth, k.day, k.hr, k.qtr_hr));
    }
    return list;
}
} // namespace

// The moments as the clock passes through the days of a store, over a month's and a year's end:
// the next moment and the reminders due are those of a plain look at every record.
TEST(reminder_schedule, next_and_due_moments_match_every_records_own_moment_across_days)
{
    for (const t_date_time middle :
         {at(20, 10, 40), encode_date(2031, 12, 31) + encode_time(23, 50),
          encode_date(2032, 3, 1) + encode_time(0, 0)})
    {
        const t_mess_list list = blocks_around(middle);
        const t_date_time start = days_before(middle, 2);
        t_reminder_schedule schedule(start);
        std::size_t given = 0;
        for (t_date_time now = start; now <= days_before(middle, -2);
             now += std::chrono::minutes(5))
        {
            const auto reminders = schedule.due(list, now);
            for (const t_reminder& r : reminders)
            {
                EXPECT_GT(r.moment, now - std::chrono::minutes(5));
                EXPECT_LE(r.moment, now);
            }
            given += reminders.size();
            ASSERT_EQ(schedule.next_after(list, now), next_by_every_record(list, now))
                << decode_date_time(now).day << " " << decode_date_time(now).hour << ":"
                << decode_date_time(now).minute;
        }
        // Every block with a moment after the start and within those four days came due once.
        std::size_t expected = 0;
        std::vector<t_mess_key> seen;
        for (const auto& item : list.items())
        {
            const t_mess_key key = t_mess_key::of(item);
            const auto moment = t_reminder_schedule::moment_of(key);
            if (moment && *moment > start && *moment <= days_before(middle, -2) &&
                std::find(seen.begin(), seen.end(), key) == seen.end())
            {
                seen.push_back(key);
                ++expected;
            }
        }
        EXPECT_GT(expected, 20u);
        EXPECT_EQ(given, expected);
    }
}

// The one look that gives what is due also gives the next moment, as next_after would.
TEST(reminder_schedule, due_gives_the_next_moment_of_the_same_look)
{
    const t_date_time middle = encode_date(2031, 12, 31) + encode_time(23, 50);
    const t_mess_list list = blocks_around(middle);
    const t_date_time start = days_before(middle, 2);
    t_reminder_schedule schedule(start), alone(start);
    for (t_date_time now = start; now <= days_before(middle, -2); now += std::chrono::minutes(15))
    {
        std::optional<t_date_time> next = start; // replaced whatever it held
        const auto reminders = schedule.due(list, now, next);
        ASSERT_EQ(next, alone.next_after(list, now));
        ASSERT_EQ(texts(reminders), texts(alone.due(list, now)));
    }
}
