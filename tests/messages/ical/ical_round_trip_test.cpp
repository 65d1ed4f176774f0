// Export then import: the same messages come back, and importing one's own export adds nothing.
#include "messages/ical/ical_test_support.h"

TEST(ical_roundtrip, export_then_import_into_an_empty_store_gives_the_same_messages)
{
    const t_mess_list store = sample_store();
    for (const std::string zone : {"Europe/Berlin", "America/New_York", ""})
    {
        const std::string text = export_icalendar(store, {zone, now});
        const t_ical_import_result result =
            import_icalendar(text, t_mess_list{}, {zone, now, 2031});
        EXPECT_EQ(result.error, "");
        auto got = keyed(result.added);
        std::vector<std::pair<t_mess_key, std::string>> want{
            {{2031, 3, 21, -1, -1}, "Car service"},
            {{2031, 3, 21, 9, -1}, "Team meeting"},
            {{2031, 3, 21, 12, 30}, "Lunch; with Sam, at \"Café\""},
            {{2031, 4, -1, -1, -1}, "Spring cleaning"},
            {{2031, 12, 31, 23, 45}, "New Year's Eve, last quarter"},
            {{2032, -1, -1, -1, -1}, "Sabbatical year"},
        };
        EXPECT_EQ(got, want) << "zone " << zone;
        // Importing the same file into the store it came from adds nothing.
        const auto again = import_icalendar(text, store, {zone, now, 2031});
        EXPECT_TRUE(again.added.empty());
        EXPECT_EQ(again.skipped_present, 6u);
    }
}
