// The drafts of the edit line: their keys name every level of block and nothing else, and the
// settings file's section holds the drafts of blocks still to come, replaced whole at a write.
#include "messages/t_mess_drafts.h"

#include "platform/t_profile_file.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Each key is written and read back, so both directions must agree on the padded form, such as
// "03" for month 3.
TEST(mess_drafts, keys_name_each_level_and_read_back)
{
    struct row
    {
        t_mess_key key;
        const char* text;
    };
    const row rows[] = {
        {{2031, -1, -1, -1, -1}, "2031"},
        {{2031, 3, -1, -1, -1}, "2031-03"},
        {{2031, 3, 21, -1, -1}, "2031-03-21"},
        {{2031, 3, 21, 9, -1}, "2031-03-21 09"},
        {{2031, 3, 21, 23, 45}, "2031-03-21 23:45"},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(t_mess_drafts::key_text(r.key), r.text);
        EXPECT_EQ(t_mess_drafts::key_of(r.text), std::optional<t_mess_key>(r.key));
    }
    // Near misses: a missing zero, a day that February lacks, an hour of 24, minutes off the
    // quarter hour, a year of zero, and a space left at the end.
    for (const char* wrong :
         {"", "31", "20311", "2031-3", "2031-13", "2031-02-30", "2031-03-21 24", "2031-03-21 10:20",
          "2031-03-21 10:60", "2031-03-21T10", "0000", "2031-03-21 10:15 ", "-2031", "2031--3"})
        EXPECT_FALSE(t_mess_drafts::key_of(wrong)) << wrong;
}

TEST(mess_drafts, an_empty_text_is_no_draft)
{
    t_mess_drafts drafts;
    const t_mess_key key{2031, 3, 21, -1, -1};
    drafts.keep(key, "typed");
    drafts.keep(key, "typed again");
    ASSERT_NE(drafts.find(key), nullptr);
    EXPECT_EQ(*drafts.find(key), "typed again");
    // Keeping an empty text removes the draft held for that block, so the count falls back to 0.
    drafts.keep(key, "");
    EXPECT_EQ(drafts.find(key), nullptr);
    EXPECT_EQ(drafts.count(), 0u);
}

TEST(mess_drafts, the_section_keeps_drafts_of_blocks_still_to_come)
{
    t_temp_folder temp;
    const std::string path = temp.file("horavex.ini");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read; binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary)
        << "[Options]\r\nHints=0\r\n[Drafts]\r\n2031-03-20 10:30=begun a quarter hour ago\r\n"
           "2031-03-20 10:45=  still to come\r\n2031-03=begun this month\r\n2032=next year\r\n"
           "someday=no block\r\n2031-02-30=no day\r\n[Extras]\r\nReminders=1\r\n";
    // At 10:40 the 10:30 quarter and the month of March have begun, so their drafts are dropped
    // although neither block has ended; 10:45 and 2032 are still ahead. The two lines whose keys
    // name no block are passed over.
    const t_date_time now = encode_date_time({2031, 3, 20, 10, 40});
    t_mess_drafts drafts;
    // A read replaces what the object held, so this draft must be gone although its year is still
    // to come.
    drafts.keep({2040, -1, -1, -1, -1}, "dropped by the read");
    drafts.read(t_profile_file(path), now);
    EXPECT_EQ(drafts.count(), 2u);
    ASSERT_NE(drafts.find({2031, 3, 20, 10, 45}), nullptr);
    EXPECT_EQ(*drafts.find({2031, 3, 20, 10, 45}), "still to come") << "as the file reads it";
    ASSERT_NE(drafts.find({2032, -1, -1, -1, -1}), nullptr);

    // Spaces at the ends would be lost when the file is read, as they were for the 10:45 draft, so
    // this text is expected in quotes.
    drafts.keep({2031, 4, 1, -1, -1}, " spaces kept ");
    t_profile_file file(path);
    drafts.write(file);
    file.update_file();
    // The section now stands after the others, with its drafts in time order and the dropped lines
    // gone; the other sections keep their bytes.
    EXPECT_EQ(read_bytes(path), "[Options]\r\nHints=0\r\n[Extras]\r\nReminders=1\r\n[Drafts]\r\n"
                                "2031-03-20 10:45=still to come\r\n2031-04-01=\" spaces kept \"\r\n"
                                "2032=next year\r\n");
    t_mess_drafts again;
    again.read(t_profile_file(path), now);
    ASSERT_NE(again.find({2031, 4, 1, -1, -1}), nullptr);
    EXPECT_EQ(*again.find({2031, 4, 1, -1, -1}), " spaces kept ");

    t_profile_file emptied(path);
    // With no drafts to write, the section's heading goes too.
    t_mess_drafts().write(emptied);
    emptied.update_file();
    EXPECT_EQ(read_bytes(path), "[Options]\r\nHints=0\r\n[Extras]\r\nReminders=1\r\n");
}
} // namespace
