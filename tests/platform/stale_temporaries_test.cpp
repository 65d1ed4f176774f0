// Clearing away what saves cut short left behind: only the program's own temporaries, only
// regular files, and nothing a link points to.
#include "platform/stale_temporaries.h"

#include "platform/t_atomic_file_writer.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
TEST(stale_temporaries, removes_the_program_own_temporaries_and_nothing_else)
{
    t_temp_folder folder;
    const std::set<std::string> ours = {".horavex.dat.Ab12Cd.tmp", ".horavex.bak.zz99ZZ.tmp",
                                        ".horavex.ini.000000.tmp"};
    const std::set<std::string> others = {"horavex.dat",
                                          "horavex.dat.new",
                                          ".horavex.dat.Ab12C.tmp",
                                          ".horavex.dat.Ab-2Cd.tmp",
                                          ".horavex.dat.Ab12Cd.tmp~",
                                          ".horavex.log.Ab12Cd.tmp",
                                          ".notes.dat.Ab12Cd.tmp",
                                          "horavex.dat.Ab12Cd.tmp"};
    for (const auto& name : ours)
        write_bytes(folder.file(name), "half a save");
    for (const auto& name : others)
        write_bytes(folder.file(name), "keep");
    // Names of ours that are not regular files: a link (and what it points to), a folder.
    write_bytes(folder.file("target"), "keep");
    fs::create_symlink("target", folder.path() / ".horavex.dat.Qw12Er.tmp");
    fs::create_directory(folder.path() / ".horavex.dat.Zx12Cv.tmp");

    const auto removed = remove_stale_temporaries(folder.path().string());
    std::set<std::string> removed_names;
    for (const auto& path : removed)
    {
        EXPECT_EQ(fs::path(path).parent_path(), folder.path());
        removed_names.insert(fs::path(path).filename().string());
    }
    EXPECT_EQ(removed_names, ours);
    std::set<std::string> left = others;
    left.insert({"target", ".horavex.dat.Qw12Er.tmp", ".horavex.dat.Zx12Cv.tmp"});
    EXPECT_EQ(folder.entries(), left);
    EXPECT_EQ(read_bytes(folder.file("target")), "keep");
}

// What a save killed halfway leaves (its temporary, open and unfinished) is found.
TEST(stale_temporaries, finds_what_an_unfinished_save_left)
{
    t_temp_folder folder;
    write_bytes(folder.file("horavex.dat"), "old");
    t_atomic_file_writer writer(folder.file("horavex.dat"));
    ASSERT_EQ(writer.open(), "");
    writer.write("half");
    EXPECT_EQ(remove_stale_temporaries(folder.path().string()),
              std::vector<std::string>{writer.temporary()});
    EXPECT_EQ(folder.entries(), std::set<std::string>{"horavex.dat"});
    EXPECT_EQ(read_bytes(folder.file("horavex.dat")), "old");
}

TEST(stale_temporaries, a_missing_folder_has_none)
{
    t_temp_folder folder;
    EXPECT_TRUE(remove_stale_temporaries(folder.file("missing")).empty());
}
} // namespace
