#include "messages/t_mess_journal.h"

#include "messages/t_mess_file.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const t_date_time cutoff = encode_date(2030, 1, 1);

std::vector<std::string> lines_of(const t_mess_list& list)
{
    std::vector<std::string> lines;
    for (const t_list_itm& item : list.items())
    {
        std::string line;
        t_mess_journal::append_added(line, item);
        lines.push_back(line);
    }
    return lines;
}

std::string added(const t_list_itm& item)
{
    std::string line;
    t_mess_journal::append_added(line, item);
    return line;
}

std::string removed(const t_mess_key& key)
{
    std::string line;
    t_mess_journal::append_removed(line, key);
    return line;
}

// The store a start-up builds from folder's data file and journal.
std::vector<std::string> read_back(const std::string& data)
{
    t_mess_file file(data, data + ".bak");
    auto loaded = file.load(0, cutoff);
    EXPECT_EQ(loaded.error, "");
    t_mess_journal journal(data);
    journal.replay(loaded.list, cutoff);
    return lines_of(loaded.list);
}
} // namespace

TEST(mess_journal, lines_are_data_file_lines_and_a_removal_is_the_key_alone)
{
    EXPECT_EQ(added(t_list_itm("Dentist", 2031, 3, 23, 9, 45)),
              "  2031   3  23   9  45 Dentist\r\n");
    EXPECT_EQ(added(t_list_itm("", 2031, 3, 23, -1, -1)), "  2031   3  23  -1  -1 \r\n");
    EXPECT_EQ(removed(t_mess_key{2031, 3, 23, -1, -1}), "  2031   3  23  -1  -1\r\n");
}

// Appended changes are applied over the data file's store in order: additions after its
// records, removals of every record of the key, an empty text kept as a message; an addition
// whose block has begun by the cutoff is dropped as the data file's own would be.
TEST(mess_journal, replay_applies_the_changes_in_order_over_the_data_file)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    write_bytes(data, "  2031   3  20  -1  -1 from the file\r\n  2031   3  21  -1  -1 going\r\n");
    {
        t_mess_journal journal(data);
        t_mess_list unused;
        EXPECT_EQ(journal.replay(unused, cutoff), 0u); // no journal yet
        EXPECT_EQ(journal.append(added(t_list_itm("first", 2031, 3, 22, -1, -1)) +
                                 removed(t_mess_key{2031, 3, 21, -1, -1})),
                  "");
        EXPECT_EQ(journal.append(added(t_list_itm("expired", 2029, 12, 31, -1, -1))), "");
        EXPECT_EQ(journal.append(added(t_list_itm("", 2031, 3, 24, -1, -1)) +
                                 added(t_list_itm("again", 2031, 3, 21, 9, -1))),
                  "");
    }
    EXPECT_EQ(read_back(data), (std::vector<std::string>{
                                   "  2031   3  20  -1  -1 from the file\r\n",
                                   "  2031   3  22  -1  -1 first\r\n",
                                   "  2031   3  24  -1  -1 \r\n",
                                   "  2031   3  21   9  -1 again\r\n",
                               }));
    EXPECT_EQ(read_back(data).size(), 4u); // replaying changes nothing on the disk
}

// A run killed while it wrote a line leaves part of it: that part is no change, and it is cut
// off so that the next change does not join it.
TEST(mess_journal, a_torn_last_line_is_ignored_and_cut_off)
{
    for (const std::string torn : {"  2031   3  2", "  2031   3  23  -1  -1 half a tex", "#horav"})
    {
        SCOPED_TRACE(torn);
        t_temp_folder folder;
        const std::string data = folder.file("horavex.dat");
        {
            t_mess_journal journal(data);
            t_mess_list list;
            journal.replay(list, cutoff);
            if (torn != "#horav")
            {
                ASSERT_EQ(journal.append(added(t_list_itm("whole", 2031, 3, 22, -1, -1))), "");
            }
        }
        {
            std::ofstream(data + ".journal", std::ios::binary | std::ios::app) << torn;
        }
        const std::vector<std::string> whole =
            torn == "#horav" ? std::vector<std::string>{}
                             : std::vector<std::string>{"  2031   3  22  -1  -1 whole\r\n"};
        {
            t_mess_journal journal(data);
            t_mess_list list;
            journal.replay(list, cutoff);
            EXPECT_EQ(lines_of(list), whole);
            ASSERT_EQ(journal.append(added(t_list_itm("next", 2031, 3, 25, -1, -1))), "");
        }
        std::vector<std::string> expected = whole;
        expected.push_back("  2031   3  25  -1  -1 next\r\n");
        EXPECT_EQ(read_back(data), expected);
    }
}

// A rewrite of the data file killed at any step: a start-up finds every change once. The steps
// are taken one by one, and after each the folder is kept as a kill would leave it (hard links,
// so that each file stays the file it was).
TEST(mess_journal, a_rewrite_cut_short_at_any_step_loses_and_repeats_no_change)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    const std::string old_file = "  2031   3  20  -1  -1 old\r\n";
    write_bytes(data, old_file);
    t_mess_journal journal(data);
    t_mess_list store;
    journal.replay(store, cutoff);
    ASSERT_EQ(journal.append(added(t_list_itm("in the rewrite", 2031, 3, 21, -1, -1))), "");
    const std::uint64_t covered = journal.appended_total();
    // A change made while the new data file was written: after the copy the rewrite holds.
    ASSERT_EQ(journal.append(removed(t_mess_key{2031, 3, 20, -1, -1}) +
                             added(t_list_itm("after it", 2031, 3, 22, -1, -1))),
              "");
    const std::vector<std::string> every_change = {"  2031   3  21  -1  -1 in the rewrite\r\n",
                                                   "  2031   3  22  -1  -1 after it\r\n"};
    EXPECT_EQ(read_back(data), every_change);

    int snapshots = 0;
    std::vector<std::string> kept;
    const auto keep_as_killed = [&]
    {
        const std::string copy = folder.file("killed" + std::to_string(++snapshots));
        fs::create_directory(copy);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.is_regular_file())
            {
                ASSERT_EQ(::link(entry.path().c_str(),
                                 (fs::path(copy) / entry.path().filename()).c_str()),
                          0);
            }
        kept.push_back(copy + "/horavex.dat");
    };

    const std::string temporary = folder.file(".horavex.dat.ABCDEF.tmp");
    write_bytes(temporary, old_file + "  2031   3  21  -1  -1 in the rewrite\r\n");
    keep_as_killed(); // the new data file written, nothing else
    const auto hooks = journal.rewrite_hooks(covered);
    ASSERT_EQ(hooks.before_rename(temporary), "");
    keep_as_killed(); // the new journal written beside the old one
    ASSERT_EQ(::rename(temporary.c_str(), data.c_str()), 0);
    keep_as_killed(); // the new data file in place, the old journal still there
    hooks.after_rename(true);
    keep_as_killed(); // done
    EXPECT_FALSE(fs::exists(journal.next_path()));

    for (const std::string& killed : kept)
    {
        SCOPED_TRACE(killed);
        EXPECT_EQ(read_back(killed), every_change);
        EXPECT_EQ(read_back(killed), every_change); // and at the start after that one
    }
    // The journal goes on from the switch.
    ASSERT_EQ(journal.append(added(t_list_itm("later", 2031, 3, 23, -1, -1))), "");
    std::vector<std::string> later = every_change;
    later.push_back("  2031   3  23  -1  -1 later\r\n");
    EXPECT_EQ(read_back(data), later);
}

// A data file that another program replaced after a kill: the journal's changes are all there
// is of them, so they are applied over it all the same.
TEST(mess_journal, a_journal_of_a_data_file_replaced_since_is_applied_all_the_same)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    write_bytes(data, "  2031   3  20  -1  -1 old\r\n");
    {
        t_mess_journal journal(data);
        t_mess_list store;
        journal.replay(store, cutoff);
        ASSERT_EQ(journal.append(added(t_list_itm("entered", 2031, 3, 21, -1, -1))), "");
    }
    fs::remove(data);
    write_bytes(data, "  2031   4   1  -1  -1 edited by hand\r\n");
    EXPECT_EQ(read_back(data),
              (std::vector<std::string>{"  2031   4   1  -1  -1 edited by hand\r\n",
                                        "  2031   3  21  -1  -1 entered\r\n"}));
}

TEST(mess_journal, remove_leaves_no_journal)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    t_mess_journal journal(data);
    ASSERT_EQ(journal.append(added(t_list_itm("entered", 2031, 3, 21, -1, -1))), "");
    EXPECT_TRUE(fs::exists(journal.path()));
    journal.remove();
    EXPECT_FALSE(fs::exists(journal.path()));
    EXPECT_EQ(journal.changes_size(), 0u);
}

// The export reads the journal without changing anything: a torn line stays, and so do the
// journal and the new journal of a rewrite cut short, which it reads once its data file is in
// place.
TEST(mess_journal, read_into_applies_the_changes_and_changes_no_file)
{
    t_temp_folder folder;
    const std::string data = folder.file("horavex.dat");
    write_bytes(data, "  2031   3  20  -1  -1 old\r\n");
    t_mess_journal journal(data);
    t_mess_list unused;
    journal.replay(unused, cutoff);
    ASSERT_EQ(journal.append(added(t_list_itm("entered", 2031, 3, 21, -1, -1)) +
                             removed(t_mess_key{2031, 3, 20, -1, -1})),
              "");
    const auto exported = [&]
    {
        t_mess_list list = t_mess_file(data, std::string()).read(0, cutoff).list;
        t_mess_journal(data).read_into(list, cutoff);
        return lines_of(list);
    };
    EXPECT_EQ(exported(), std::vector<std::string>{"  2031   3  21  -1  -1 entered\r\n"});

    // Cut short after the new data file took its place: the new journal holds what is left.
    const std::uint64_t covered = journal.appended_total();
    ASSERT_EQ(journal.append(added(t_list_itm("later", 2031, 3, 22, -1, -1))), "");
    const std::string temporary = folder.file(".horavex.dat.QWERTY.tmp");
    write_bytes(temporary, "  2031   3  21  -1  -1 entered\r\n");
    const auto hooks = journal.rewrite_hooks(covered);
    ASSERT_EQ(hooks.before_rename(temporary), "");
    ASSERT_EQ(::rename(temporary.c_str(), data.c_str()), 0);
    const std::vector<std::string> both = {"  2031   3  21  -1  -1 entered\r\n",
                                           "  2031   3  22  -1  -1 later\r\n"};
    EXPECT_EQ(exported(), both);
    EXPECT_TRUE(fs::exists(journal.next_path()));
    hooks.after_rename(true);
    EXPECT_EQ(exported(), both);

    // A torn last line (a run killed while writing it) is passed over and stays.
    {
        std::ofstream(journal.path(), std::ios::binary | std::ios::app) << "  2031   3  2";
    }
    const std::string journal_bytes = read_bytes(journal.path());
    EXPECT_EQ(exported(), both);
    EXPECT_EQ(read_bytes(journal.path()), journal_bytes);
}
