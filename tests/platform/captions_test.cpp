// Hour and quarter-hour captions in both time forms, including the out-of-range hours.
#include "platform/captions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct caption_case
{
    int hour;
    int minute;
    std::string hour_12;
    std::string hour_24;
    std::string qtr_12;
    std::string qtr_24;
};

const caption_case caption_cases[] = {
    {0, 0, "12 am", "0000", "12:00 am", "0000"},
    {0, 45, "12 am", "0000", "12:45 am", "0045"},
    {9, 15, "9 am", "0900", "9:15 am", "0915"},
    {11, 30, "11 am", "1100", "11:30 am", "1130"},
    {12, 0, "12 pm", "1200", "12:00 pm", "1200"},
    {13, 45, "1 pm", "1300", "1:45 pm", "1345"},
    // Hours without leading zeros, minutes always with two digits.
    {1, 0, "1 am", "0100", "1:00 am", "0100"},
    {13, 0, "1 pm", "1300", "1:00 pm", "1300"},
    {12, 15, "12 pm", "1200", "12:15 pm", "1215"},
    {23, 45, "11 pm", "2300", "11:45 pm", "2345"},
    {10, 5, "10 am", "1000", "10:05 am", "1005"},
    // Outside the day the 12-hour form answers ERROR; the 24-hour form prints what it gets,
    // with at least two digits as printf writes them.
    {24, 0, "ERROR", "2400", "ERROR", "2400"},
    {-1, 0, "ERROR", "-0100", "ERROR", "-0100"},
    {100, 7, "ERROR", "10000", "ERROR", "10007"},
    {-12, -5, "ERROR", "-1200", "ERROR", "-12-05"},
    {5, 130, "5 am", "0500", "5:130 am", "05130"},
};

TEST(captions, match_the_table_in_both_time_forms)
{
    for (const auto& c : caption_cases)
    {
        SCOPED_TRACE(testing::Message() << "hour " << c.hour << ", minute " << c.minute);
        EXPECT_EQ(hour_caption(c.hour, false), c.hour_12);
        EXPECT_EQ(hour_caption(c.hour, true), c.hour_24);
        EXPECT_EQ(qtr_hr_caption(c.hour, c.minute, false), c.qtr_12);
        EXPECT_EQ(qtr_hr_caption(c.hour, c.minute, true), c.qtr_24);
    }
}

TEST(captions, cover_every_hour_of_the_day_in_the_twelve_hour_form)
{
    // Each 12-hour caption names the hour 1..12 and the half of the day exactly once per day.
    for (int hour = 0; hour < 24; ++hour)
    {
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        const std::string half = hour < 12 ? " am" : " pm";
        EXPECT_EQ(hour_caption(hour, false), std::to_string(shown) + half) << hour;
        EXPECT_EQ(qtr_hr_caption(hour, 30, false), std::to_string(shown) + ":30" + half) << hour;
    }
}
} // namespace
