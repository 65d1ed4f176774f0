// The sync state's file: read back as written, a damaged or cut one not taken, and private.
#include "messages/sync_state_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{
// One entry of each kind, with different fields filled or left empty, so that a field lost or
// swapped in the file shows up in the comparison.
t_sync_state sample_state()
{
    t_sync_state s;
    s.collection = "https://dav.example.org/cal/horavex/";
    s.token = "http://radicale.org/ns/sync/6e1f";
    // The text holds a tab, line ends and a real backslash followed by "t". Tabs separate the
    // file's fields, so these must be escaped, and the backslash pair must not come back as a tab.
    s.entries.push_back({"/cal/2031-03-21@horavex.ics",
                         "\"3-a\"",
                         t_sync_event_kind::own,
                         {2031, 3, 21, -1, -1},
                         "Tabs\there, a back\\slash\\t and\nlines\r",
                         {}});
    s.entries.push_back(
        {"/cal/phone.ics", "W/\"x\"", t_sync_event_kind::foreign, {2031, 3, 24, 10, -1}, "", {}});
    // A repeating event has an empty key of its own and lists its occurrences, each with a day and
    // a text.
    s.entries.push_back({"/cal/choir.ics",
                         "",
                         t_sync_event_kind::repeating,
                         {},
                         "",
                         {{{2031, 3, 26, -1, -1}, "Choir"}, {{2031, 4, 2, -1, -1}, "Choir"}}});
    s.entries.push_back({"/cal/old.ics", "\"9\"", t_sync_event_kind::ignored, {}, "", {}});
    return s;
}

class sync_state_file_test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/sync_state_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/horavex.sync";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
    std::string path;
};

TEST(t_sync_state_test, a_state_reads_back_as_it_was_written)
{
    const t_sync_state s = sample_state();
    // Parsing gives an optional, and an empty one never equals a state, so a refused text fails
    // here as well.
    EXPECT_EQ(parse_sync_state(format_sync_state(s)), s);
    EXPECT_EQ(parse_sync_state(format_sync_state(t_sync_state{})), t_sync_state{});
}

TEST(t_sync_state_test, a_damaged_or_cut_text_is_no_state)
{
    const std::string whole = format_sync_state(sample_state());
    // Tries every shorter start, from the empty text to the one lacking just the last byte.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_EQ(parse_sync_state(whole.substr(0, cut)), std::nullopt) << cut;
    // Each pair spoils one thing: the version, a number of a key, a kind, the entry count on the
    // end line, or an escape.
    const struct
    {
        const char* from;
        const char* to;
    } damages[] = {
        {"Horavex sync state 1", "Horavex sync state 2"},
        {"2031 3 21 -1 -1", "2031 3 x -1 -1"},
        {"\tforeign\t", "\tstrange\t"},
        {"end\t4", "end\t3"},
        {"back\\\\slash", "back\\qslash"},
    };
    for (const auto& d : damages)
    {
        std::string text = whole;
        // Guards against a sample that no longer contains the piece, for which replace would
        // throw.
        ASSERT_NE(text.find(d.from), std::string::npos) << d.from;
        text.replace(text.find(d.from), std::string(d.from).size(), d.to);
        EXPECT_EQ(parse_sync_state(text), std::nullopt) << d.to;
    }
}

TEST_F(sync_state_file_test, the_file_is_private_and_a_damaged_one_costs_only_the_state)
{
    const t_sync_state s = sample_state();
    {
        // An existing file with wider permissions, so that a mode applied only on creation would
        // not be enough.
        std::ofstream old(path);
        old << "left by an older run\n";
    }
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(save_sync_state(path, s), "");
    // The struct keyword is needed because stat also names the function called below.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const t_sync_state_read read = load_sync_state(path, s.collection);
    EXPECT_EQ(read.note, "");
    EXPECT_EQ(read.state, s);

    // A state kept for another collection is not used: the result is empty but already carries the
    // collection asked for.
    const t_sync_state_read other = load_sync_state(path, "https://elsewhere.example/cal/");
    EXPECT_TRUE(other.state.entries.empty());
    EXPECT_EQ(other.state.collection, "https://elsewhere.example/cal/");

    {
        std::ofstream damaged(path, std::ios::trunc);
        // The first line is right but the end line is absent. The scope closes the stream, so the
        // text is on file before loading.
        damaged << "Horavex sync state 1\ncollection\tx\n";
    }
    const t_sync_state_read broken = load_sync_state(path, s.collection);
    EXPECT_NE(broken.note, "");
    EXPECT_TRUE(broken.state.entries.empty());
    EXPECT_EQ(broken.state.token, "");

    // A file that does not exist gives an empty state without a note, unlike a damaged one.
    const t_sync_state_read none = load_sync_state(folder + "/missing.sync", s.collection);
    EXPECT_EQ(none.note, "");
    EXPECT_EQ(none.state.collection, s.collection);
}
} // namespace
