// The checks before libical: which dates and times are real, which lines are marked unreadable
// (and only those), folded lines read whole, and the rules a zone's observances may have.
#include "messages/ical/content_lines.h"

#include <gtest/gtest.h>

#include <string>

TEST(content_lines, real_dates_and_times)
{
    const struct
    {
        const char* value;
        bool real;
    } cases[] = {
        {"20310321", true},           {"20320229", true},
        {"20310229", false},          {"21000229", false},
        {"20000229", true},           {"20310431", false},
        {"20311301", false},          {"20310001", false},
        {"20310100", false},          {"00000101", false},
        {"20310321T235960", true},    {"20310321T240000", false},
        {"20310321T096000", false},   {"20310321T090000Z", true},
        {"20317070T200000Z", false},  {"2031032X", false},
        {"20310321T0900", false},     {"20310321X090000", false},
        {"20310321T090000ZZ", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_real_ical_time(c.value), c.real) << c.value;
}

TEST(content_lines, only_the_properties_that_cannot_be_read_are_marked)
{
    const struct
    {
        const char* line;
        const char* becomes; // empty: the line goes on as it is
    } cases[] = {
        {"DTSTART:20310321T090000Z", ""},
        {"DTSTART;TZID=\"W. Europe: Standard\":20310321T090000", ""},
        {"dtstart;value=date:20310230", "X-HORAVEX-UNREADABLE:DTSTART"},
        {"DTEND:2031032X", "X-HORAVEX-UNREADABLE:DTEND"},
        {"EXDATE:20310321T090000Z,20310399T090000Z", "X-HORAVEX-UNREADABLE:EXDATE"},
        {"RDATE;VALUE=PERIOD:20310501T100000Z/PT1H,20310601T100000Z/20310601T110000Z", ""},
        {"RDATE;VALUE=PERIOD:20310501T100000Z/20319901T110000Z", "X-HORAVEX-UNREADABLE:RDATE"},
        {"RECURRENCE-ID", "X-HORAVEX-UNREADABLE:RECURRENCE-ID"},
        {"RRULE:FREQ=DAILY;UNTIL=20310401T000000Z", ""},
        {"RRULE:FREQ=DAILY;until=20317001", "X-HORAVEX-UNREADABLE:RRULE"},
        {"SUMMARY:20317070", ""},
        {"DESCRIPTION:", ""},
    };
    for (const auto& c : cases)
    {
        const std::string text = std::string("BEGIN:VEVENT\r\n") + c.line + "\r\nEND:VEVENT\r\n";
        const t_checked_text checked = check_content_lines(text);
        EXPECT_EQ(checked.error, "") << c.line;
        const std::string want = *c.becomes ? std::string(c.becomes) : std::string(c.line);
        EXPECT_EQ(checked.text, "BEGIN:VEVENT\r\n" + want + "\r\nEND:VEVENT\r\n") << c.line;
    }
}

TEST(content_lines, folded_lines_are_checked_whole_and_joined)
{
    const t_checked_text checked =
        check_content_lines("BEGIN:VEVENT\nDTSTART:2031\n 0321T09\r\n\t0000Z\nSUMMARY:a\n b\n");
    EXPECT_EQ(checked.text, "BEGIN:VEVENT\r\nDTSTART:20310321T090000Z\r\nSUMMARY:ab\r\n");
}

// libical expands an observance's rule over all its years whenever a time of the zone is read:
// a rule of minutes there took it two minutes for one small file.
TEST(content_lines, a_zones_observances_keep_only_yearly_rules_of_months_and_days)
{
    const struct
    {
        const char* rule;
        bool kept;
    } cases[] = {
        {"RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", true},
        {"RRULE:FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=8,9,10,11,12,13,14;BYDAY=SU;UNTIL="
         "20061001T000000Z",
         true},
        {"RRULE:FREQ=YEARLY;INTERVAL=1;COUNT=15;BYDAY=-1SU;BYMONTH=9", true},
        {"RRULE:FREQ=MINUTELY;BYMONTH=1;;BYDAY=-1SU", false},
        {"RRULE:FREQ=YEARLY;BYMONTH=3;BYHOUR=0,1,2,3;BYMINUTE=0,1,2", false},
        {"RRULE:FREQ=DAILY", false},
    };
    for (const auto& c : cases)
    {
        const std::string text = std::string("BEGIN:VTIMEZONE\r\nBEGIN:STANDARD\r\n") + c.rule +
                                 "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n" + c.rule +
                                 "\r\nEND:VEVENT\r\n";
        const std::string kept_in_zone = c.kept ? c.rule : "X-HORAVEX-UNREADABLE:RRULE";
        // An event's rule is the import's own to bound: it goes on whatever it is.
        EXPECT_EQ(check_content_lines(text).text,
                  "BEGIN:VTIMEZONE\r\nBEGIN:STANDARD\r\n" + kept_in_zone +
                      "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n" + c.rule +
                      "\r\nEND:VEVENT\r\n")
            << c.rule;
    }
}
