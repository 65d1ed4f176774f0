// Tests of the profile file with real files in a fresh folder: the reading rules for strings,
// integers and booleans, case-insensitive lookup, every untouched line kept as it was, and a
// failing write that leaves the old file whole.
#include "platform/t_profile_file.h"

#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
// Each test writes the file's raw bytes with put, works on them through t_profile_file and
// compares the raw bytes again with contents, so line ends and blanks count as much as the values.
// The file does not exist until put or update_file makes it, and several tests rely on that.
class profile_file_test : public testing::Test
{
protected:
    // Binary mode keeps "\r\n" and "\n" exactly as given. The unnamed stream is closed at the end
    // of the statement, so the text is in the file before put returns, and an earlier text is
    // replaced.
    void put(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string contents() const { return read_bytes(path); }

    // Must stay the first member: folder and path are initialized from it, and members are
    // initialized in the order they are declared.
    t_temp_folder temp;
    fs::path folder = temp.path();
    std::string path = temp.file("horavex.ini");
};

// One text after the equals sign and the number it must give.
struct integer_case
{
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    const char* value;
    // No text in the table stands for a valid 99, so an expected 99 means that the text was
    // refused.
    std::int32_t expected; // with the default 99
};

// The parameter comes in through WithParamInterface because TestWithParam is itself derived from
// testing::Test, which the fixture already brings in.
class profile_file_integers : public profile_file_test,
                              public testing::WithParamInterface<integer_case>
{
};

// The value is placed between "=" and the line end without any change, so blanks and quotes in a
// case reach the reader.
TEST_P(profile_file_integers, reads_decimal_and_hexadecimal_and_gives_the_default_otherwise)
{
    put(std::string("[Options]\r\nValue=") + GetParam().value + "\r\n");
    const t_profile_file file(path);
    EXPECT_EQ(file.read_integer("Options", "Value", 99), GetParam().expected)
        << "value \"" << GetParam().value << "\"";
}

// Hexadecimal digits are taken as a pattern of 32 bits, so 0xFFFFFFFF is -1, and a 33rd bit gives
// the default. A decimal number out of range is refused, not clamped: 2147483648 gives 99. Blanks
// and a pair of quotes around the number are removed first, which is why "7" in quotes reads as 7,
// while a blank inside, as in 4 2, spoils it.
INSTANTIATE_TEST_SUITE_P(
    values, profile_file_integers,
    testing::Values(
        integer_case{"decimal", "255", 255}, integer_case{"hex", "0xFF", 255},
        integer_case{"hex_mixed_case", "0XfF", 255}, integer_case{"hex_one_digit", "0x1", 1},
        integer_case{"hex_prefix_only", "0x", 99}, integer_case{"hex_prefix_only_upper", "0X", 99},
        integer_case{"hex_bad_digit", "0xG", 99}, integer_case{"hex_signed", "0x-1", 99},
        integer_case{"hex_32_bits", "0xFFFFFFFF", -1},
        integer_case{"hex_33_bits", "0x100000000", 99}, integer_case{"negative", "-17", -17},
        integer_case{"plus_sign", "+17", 17}, integer_case{"leading_zeros", "00012", 12},
        integer_case{"largest", "2147483647", INT_MAX},
        integer_case{"above_largest", "2147483648", 99},
        integer_case{"smallest", "-2147483648", INT_MIN},
        integer_case{"below_smallest", "-2147483649", 99},
        integer_case{"twenty_digits", "99999999999999999999", 99},
        integer_case{"trailing_letters", "12abc", 99}, integer_case{"inner_space", "4 2", 99},
        integer_case{"empty", "", 99}, integer_case{"sign_only", "-", 99},
        integer_case{"two_signs", "--5", 99}, integer_case{"fraction", "1.5", 99},
        integer_case{"surrounding_blanks", "   42\t ", 42}, integer_case{"quoted", "\"7\"", 7}),
    [](const testing::TestParamInfo<integer_case>& info) { return std::string(info.param.name); });

TEST_F(profile_file_test, missing_file_section_or_key_gives_the_defaults)
{
    // Building the object on a path without a file must not throw.
    const t_profile_file none(path);
    EXPECT_EQ(none.read_string("Options", "Name", "Arial"), "Arial");
    EXPECT_EQ(none.read_integer("Options", "Size", 9), 9);
    EXPECT_TRUE(none.read_bool("Options", "Hints", true));

    put("[Options]\nSize=12\n");
    // A new object is built once the file exists, so the test does not depend on whether the first
    // one would notice the change.
    const t_profile_file some(path);
    EXPECT_EQ(some.read_integer("Options", "Size", 9), 12);
    EXPECT_EQ(some.read_integer("Options", "Other", 9), 9);
    EXPECT_EQ(some.read_integer("Window", "Size", 9), 9);
}

TEST_F(profile_file_test, strings_are_trimmed_unquoted_and_cut_to_1023_bytes)
{
    const std::string long_value(1500, 'a');
    // 1022 ASCII bytes and then a two-byte character that would straddle the limit.
    const std::string straddling = std::string(1022, 'b') + "\xC3\xA9" + "tail";
    // Half has an opening quote without its partner, and Empty has a key with nothing after the
    // equals sign.
    put("[S]\r\nPadded =   Arial Narrow  \t\r\nQuoted=\"  spaced \"\r\nSingle='x'\r\n"
        "Half=\"open\r\nEmpty=\r\nLong=" +
        long_value + "\r\nWide=" + straddling + "\r\n");
    const t_profile_file file(path);
    // The default "-" occurs in none of the values, so it would show a key that was not found.
    // Blanks inside the quotes survive because trimming comes before unquoting, a lone quote
    // stays, and an empty value is a value, not a reason for the default.
    EXPECT_EQ(file.read_string("S", "Padded", "-"), "Arial Narrow");
    EXPECT_EQ(file.read_string("S", "Quoted", "-"), "  spaced ");
    EXPECT_EQ(file.read_string("S", "Single", "-"), "x");
    EXPECT_EQ(file.read_string("S", "Half", "-"), "\"open");
    EXPECT_EQ(file.read_string("S", "Empty", "-"), "");
    EXPECT_EQ(file.read_string("S", "Long", "-"), std::string(1023, 'a'));
    // 1022 bytes and a two-byte character make 1024, one too many. Cutting at 1023 would keep half
    // of the character, so all of it is dropped.
    EXPECT_EQ(file.read_string("S", "Wide", "-"), std::string(1022, 'b'));
}

TEST_F(profile_file_test, booleans_read_as_integers_with_default_one_or_zero)
{
    // Any number but 0 counts as true, -1 included. A word or an empty value is no number, so the
    // default decides, which is why Word is asked with both defaults.
    put("[B]\nOne=1\nZero=0\nTwo=2\nMinus=-1\nWord=yes\nEmpty=\n");
    const t_profile_file file(path);
    EXPECT_TRUE(file.read_bool("B", "One", false));
    EXPECT_FALSE(file.read_bool("B", "Zero", true));
    EXPECT_TRUE(file.read_bool("B", "Two", false));
    EXPECT_TRUE(file.read_bool("B", "Minus", false));
    EXPECT_TRUE(file.read_bool("B", "Word", true));
    EXPECT_FALSE(file.read_bool("B", "Word", false));
    EXPECT_FALSE(file.read_bool("B", "Empty", false));
    EXPECT_TRUE(file.read_bool("B", "Missing", true));
}

TEST_F(profile_file_test, sections_and_keys_match_without_regard_to_case_first_one_wins)
{
    // Blanks stand before and inside the brackets and around the key, and both the section and the
    // key X occur twice in different case.
    put("  [ wINdow ]  \r\n  x = 5\r\nX=6\r\n[WINDOW]\r\nSize X=7\r\n");
    t_profile_file file(path);
    EXPECT_EQ(file.read_integer("Window", "X", 0), 5);
    // The first section of that name is the one used, for reading and for writing.
    EXPECT_EQ(file.read_integer("window", "size x", 0), 0);
    // Size X exists only in the second section of that name, so writing adds a line to the first
    // one and leaves the 7 alone.
    file.write_integer("WINDOW", "SIZE X", 8);
    // Only the text after the equals sign is replaced: "  x = 5" becomes "  x =9", with the key's
    // own blanks and case kept, and the later X=6 stays.
    file.write_integer("Window", "X", 9);
    file.update_file();
    EXPECT_EQ(contents(),
              "  [ wINdow ]  \r\n  x =9\r\nX=6\r\nSIZE X=8\r\n[WINDOW]\r\nSize X=7\r\n");
}

TEST_F(profile_file_test, writing_keeps_every_other_line_as_it_was)
{
    // The line ends are mixed on purpose and the last line has none, to show what the update makes
    // of each.
    put("; settings of the program\n"
        "\n"
        "[Window]\n"
        "X=10\n"
        "Unknown = kept as is \n"
        "; a comment inside\n"
        "\n"
        "[Other]\r\n"
        "X=1\r\n"
        "no equals sign here\n"
        "Last=line without end");
    t_profile_file file(path);
    file.write_integer("Window", "X", 20);         // existing key: only its value changes
    file.write_integer("Window", "Y", 30);         // new key: after the section's last entry
    file.write_string("Options", "Name", "Arial"); // new section: at the end
    // The last entry of Other is the line without an end, so that line must get one before Flag
    // can follow it.
    file.write_bool("Other", "Flag", true);
    file.update_file();
    // Every line now ends in "\r\n", whatever it had before. Y stands before the comment and the
    // blank line, because the section's last entry counts, not its last line.
    EXPECT_EQ(contents(), "; settings of the program\r\n"
                          "\r\n"
                          "[Window]\r\n"
                          "X=20\r\n"
                          "Unknown = kept as is \r\n"
                          "Y=30\r\n"
                          "; a comment inside\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "X=1\r\n"
                          "no equals sign here\r\n"
                          "Last=line without end\r\n"
                          "Flag=1\r\n"
                          "[Options]\r\n"
                          "Name=Arial\r\n");
}

TEST_F(profile_file_test, written_values_read_back_after_reopening)
{
    {
        // The block ends the writer's life before the reader is built, so the values can only come
        // from the file.
        t_profile_file file(path);
        // Reading trims blanks and removes a pair of quotes, so values that have their own must be
        // written in a way that survives this.
        file.write_string("Options", "Padded", "  two spaces ");
        file.write_string("Options", "Quoted", "\"quoted\"");
        file.write_string("Options", "Path", "/home/user/My Pictures/jade.bmp");
        file.write_string("Options", "Break", "one\ntwo\r\nthree");
        file.write_integer("Options", "Negative", INT_MIN);
        file.write_integer("Options", "Positive", INT_MAX);
        file.write_bool("Options", "On", true);
        file.write_bool("Options", "Off", false);
        file.update_file();
    }
    const t_profile_file file(path);
    EXPECT_EQ(file.read_string("Options", "Padded", ""), "  two spaces ");
    EXPECT_EQ(file.read_string("Options", "Quoted", ""), "\"quoted\"");
    EXPECT_EQ(file.read_string("Options", "Path", ""), "/home/user/My Pictures/jade.bmp");
    // Each line break character turns into one blank, so "\r\n" leaves two. A raw break would have
    // split the entry into several lines.
    EXPECT_EQ(file.read_string("Options", "Break", ""), "one two  three");
    EXPECT_EQ(file.read_integer("Options", "Negative", 0), INT_MIN);
    EXPECT_EQ(file.read_integer("Options", "Positive", 0), INT_MAX);
    EXPECT_EQ(file.read_string("Options", "On", ""), "1");
    EXPECT_EQ(file.read_string("Options", "Off", ""), "0");
    EXPECT_TRUE(file.read_bool("Options", "On", false));
    EXPECT_FALSE(file.read_bool("Options", "Off", true));
}

TEST_F(profile_file_test, a_byte_order_mark_is_skipped_and_kept)
{
    // If the mark were taken as part of the first line, [Window] would not be recognized and X
    // would read as 0.
    put("\xEF\xBB\xBF[Window]\nX=3\n");
    t_profile_file file(path);
    EXPECT_EQ(file.read_integer("Window", "X", 0), 3);
    // Nothing was written here, yet the update still gives the lines their "\r\n" ends.
    file.update_file();
    EXPECT_EQ(contents(), "\xEF\xBB\xBF[Window]\r\nX=3\r\n");
}

TEST_F(profile_file_test, failed_writes_report_the_path_and_leave_nothing_behind)
{
    std::ofstream(folder / "plain") << "a regular file";
    // Three targets that fail for different reasons: the parent is a regular file, the parent does
    // not exist, and the target itself is a folder.
    const std::string below_a_file = (folder / "plain" / "horavex.ini").string();
    const std::string missing_folder = (folder / "missing" / "horavex.ini").string();
    const std::string a_folder = (folder / "sub").string();
    fs::create_directory(a_folder);
    std::ofstream(folder / "sub" / "inside") << "x";

    for (const std::string& target : {below_a_file, missing_folder, a_folder})
    {
        // Building and writing stand outside the try block: only update_file may report the
        // failure.
        t_profile_file file(target);
        file.write_integer("Window", "X", 1);
        try
        {
            file.update_file();
            // Records a failure without leaving the loop, so the other targets are still tried.
            ADD_FAILURE() << "no error for " << target;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + target);
        }
    }
    // No temporary file is left in the folder, and the folder that was in the way is intact.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++entries;
    // The two are plain and sub. A leftover file, or a folder made for the missing target, would
    // raise the count.
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(fs::exists(folder / "sub" / "inside"));
}

TEST_F(profile_file_test, a_write_cut_short_leaves_the_old_file_whole)
{
    const std::string old_text = "[Window]\r\nX=1\r\n";
    put(old_text);
    t_profile_file file(path);
    // Far more than the 100 bytes allowed below, so the new text cannot fit.
    file.write_string("Options", "Long", std::string(4096, 'z'));

    // Limit the size of files this process may write, so the new file cannot be completed.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write itself fails and update_file can report it.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. A process without privileges could not raise the hard limit
    // again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept in a flag and checked after the limit and the handler are restored, so
    // the checks do not run under the limit.
    bool thrown = false;
    try
    {
        file.update_file();
    }
    catch (const std::runtime_error& e)
    {
        thrown = std::string(e.what()) == "Unable to write to " + path;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(contents(), old_text);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++entries;
    // Only the old file is left, so the unfinished new one was removed.
    EXPECT_EQ(entries, 1);
}

TEST_F(profile_file_test, update_creates_the_file_and_keeps_the_old_permissions)
{
    {
        t_profile_file file(path);
        file.write_integer("Window", "X", 1);
        file.update_file();
    }
    EXPECT_EQ(contents(), "[Window]\r\nX=1\r\n");
    // 0640 differs from both the 0600 usual for a private temporary file and the 0644 that a umask
    // of 022 gives, so a replacement with permissions of its own would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    t_profile_file file(path);
    file.write_integer("Window", "X", 2);
    file.update_file();
    EXPECT_EQ(contents(), "[Window]\r\nX=2\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
} // namespace

namespace
{
// A section of the program's own read whole, and replaced whole: the other sections and their
// lines stay as they were.
TEST_F(profile_file_test, a_section_is_listed_and_removed_whole)
{
    const std::string long_value(1500, 'x');
    // Two sections differ only in the case of their name, and the first holds a comment, a quoted
    // value and a value longer than 1023 bytes.
    put("[Options]\r\nHints=1\r\n[drafts]\r\n; a comment\r\n2031-03-21 = \"  two spaces\" \r\n"
        "2031=" +
        long_value + "\r\n[Top Block]\r\nSize X=5\r\n[Drafts]\r\n2032=second section\r\n");
    t_profile_file file(path);
    const auto entries = file.entries("Drafts");
    ASSERT_EQ(entries.size(), 2u) << "the first section of that name, its entries only";
    EXPECT_EQ(entries[0], std::make_pair(std::string("2031-03-21"), std::string("  two spaces")));
    EXPECT_EQ(entries[1].first, "2031");
    EXPECT_EQ(entries[1].second, long_value) << "not cut as the given entries are";
    EXPECT_TRUE(file.entries("Missing").empty());

    // Every section of that name goes, not just the first: the 2032 line is missing from the final
    // text as well.
    file.remove_section("DRAFTS");
    EXPECT_TRUE(file.entries("Drafts").empty());
    // The section no longer exists, so writing makes a new one at the end, after Top Block.
    file.write_string("Drafts", "2033", "new");
    file.update_file();
    EXPECT_EQ(contents(),
              "[Options]\r\nHints=1\r\n[Top Block]\r\nSize X=5\r\n[Drafts]\r\n2033=new\r\n");
}
} // namespace
