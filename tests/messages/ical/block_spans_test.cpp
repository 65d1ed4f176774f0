// Blocks and event spans: the UID and span each kind of block is written with, and the block
// each span is read back onto; spans that fit no block exactly.
#include "messages/ical/block_spans.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string text(const icaltimetype& t)
{
    return icaltime_as_ical_string(t);
}

struct t_span_case
{
    t_mess_key key;
    const char* uid;
    const char* start;
    const char* end;
};
} // namespace

TEST(block_spans, each_block_is_written_with_its_uid_and_span_and_read_back_onto_itself)
{
    const t_span_case cases[] = {
        {{2032, -1, -1, -1, -1}, "2032@horavex", "20320101", "20330101"},
        {{2031, 12, -1, -1, -1}, "2031-12@horavex", "20311201", "20320101"},
        {{2032, 2, 29, -1, -1}, "2032-02-29@horavex", "20320229", "20320301"},
        {{2031, 12, 31, -1, -1}, "2031-12-31@horavex", "20311231", "20320101"},
        {{2031, 3, 21, 9, -1}, "2031-03-21T09@horavex", "20310321T090000", "20310321T100000"},
        {{2031, 12, 31, 23, 45}, "2031-12-31T23:45@horavex", "20311231T234500", "20320101T000000"},
        {{2031, 3, 21, 0, 0}, "2031-03-21T00:00@horavex", "20310321T000000", "20310321T001500"},
    };
    for (const t_span_case& c : cases)
    {
        EXPECT_EQ(uid_of(c.key), c.uid);
        const t_ical_span span = span_of(c.key);
        EXPECT_EQ(text(span.start), c.start) << c.uid;
        EXPECT_EQ(text(span.end), c.end) << c.uid;
        EXPECT_EQ(block_of(span), c.key) << c.uid;
    }
}

TEST(block_spans, a_span_that_fits_no_block_goes_to_the_day_or_quarter_that_holds_its_start)
{
    const struct
    {
        t_ical_span span;
        t_mess_key key;
    } cases[] = {
        // Three days from the 25th: that day. An all-day event without an end: its day.
        {{ical_date(2031, 3, 25), ical_date(2031, 3, 28)}, {2031, 3, 25, -1, -1}},
        {{ical_date(2031, 3, 25), icaltime_null_time()}, {2031, 3, 25, -1, -1}},
        // A month from the 2nd, and a year from 1 February: the day of the start.
        {{ical_date(2031, 3, 2), ical_date(2031, 4, 2)}, {2031, 3, 2, -1, -1}},
        {{ical_date(2031, 2, 1), ical_date(2032, 2, 1)}, {2031, 2, 1, -1, -1}},
        // 90 minutes from the hour, an hour from 09:10, no length: the quarter of the start.
        {{ical_floating_time(2031, 3, 21, 9, 0), ical_floating_time(2031, 3, 21, 10, 30)},
         {2031, 3, 21, 9, 0}},
        {{ical_floating_time(2031, 3, 21, 9, 10), ical_floating_time(2031, 3, 21, 10, 10)},
         {2031, 3, 21, 9, 0}},
        {{ical_floating_time(2031, 3, 21, 9, 59), ical_floating_time(2031, 3, 21, 9, 59)},
         {2031, 3, 21, 9, 45}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(block_of(c.span), c.key) << text(c.span.start);
}
