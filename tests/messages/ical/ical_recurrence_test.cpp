// The recurrence walk: only the years shown are expanded, whatever the rule.
#include "messages/ical/ical_test_support.h"

#include <ostream>

// Recurring events that began long before the years shown, or ended long before them, or
// whose rule matches nothing: only the occurrences in the years shown are looked at and
// counted, and an event without any there counts once.
struct t_long_rule_case
{
    const char* name;
    const char* file;
    std::size_t added;
    std::pair<t_mess_key, std::string> first; // of the added, when there are any
    t_mess_key last;
    std::size_t past, outside;
};

void PrintTo(const t_long_rule_case& c, std::ostream* os)
{
    *os << c.file;
}

class ical_import_long_rules : public testing::TestWithParam<t_long_rule_case>
{
};

TEST_P(ical_import_long_rules, only_the_years_shown_are_expanded)
{
    const t_long_rule_case& c = GetParam();
    const auto result =
        import_icalendar(fixture(c.file), t_mess_list{}, {"Europe/Berlin", now, 2031});
    EXPECT_EQ(result.error, "");
    const auto added = keyed(result.added);
    ASSERT_EQ(added.size(), c.added);
    if (!added.empty())
    {
        EXPECT_EQ(added.front(), c.first);
        EXPECT_EQ(added.back().first, c.last);
    }
    EXPECT_EQ(result.skipped_past, c.past);
    EXPECT_EQ(result.skipped_outside, c.outside);
    EXPECT_EQ(result.skipped_present, 0u);
    EXPECT_EQ(result.skipped_unreadable, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    shapes, ical_import_long_rules,
    testing::Values(
        // Every day from 2000 on: 1 January to 20 March 2031 are past.
        t_long_rule_case{"daily_since_2000",
                         "daily_since_2000.ics",
                         1382,
                         {{2031, 3, 21, -1, -1}, "Water the plants"},
                         {2034, 12, 31, -1, -1},
                         79,
                         0},
        // Every five hours from midnight UTC on 1 January 2000, in step with that start, until
        // April 2031; the one at 23:00 on 31 December 2030 in Berlin is before the years shown.
        t_long_rule_case{"every_five_hours_since_2000",
                         "every_five_hours_since_2000.ics",
                         56,
                         {{2031, 3, 20, 12, 0}, "Meter reading"},
                         {2031, 4, 1, 0, 0},
                         376,
                         0},
        // 6000 Mondays from 1930: more than 5000 of them before the years shown.
        t_long_rule_case{"weekly_with_a_count_since_1930",
                         "weekly_count_since_1930.ics",
                         197,
                         {{2031, 3, 24, 19, -1}, "Choir practice"},
                         {2034, 12, 25, 19, -1},
                         11,
                         0},
        t_long_rule_case{
            "over_by_count_and_by_until_long_ago", "ended_long_ago.ics", 0, {}, {}, 0, 2},
        // Rules of minutes and hours on days that do not exist.
        t_long_rule_case{"rules_that_match_nothing", "matches_nothing.ics", 0, {}, {}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });
