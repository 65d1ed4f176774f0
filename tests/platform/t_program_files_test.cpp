// Where the program's files live, with real folders: its own files beside the executable or in
// the installation's share folder, the files it writes beside the executable when that folder
// is its own and writable, in the per-user data folder otherwise.
#include "platform/t_program_files.h"

#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
class program_files : public testing::Test
{
protected:
    static void touch(const fs::path& p)
    {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    t_temp_folder temp;
    fs::path root = temp.path();
};

TEST_F(program_files, self_contained_copy_keeps_everything_beside_the_program)
{
    touch(root / "build" / "jade.bmp");
    const auto f = locate_program_files((root / "build").string(), (root / "user").string());
    EXPECT_EQ(f.program_dir, (root / "build").string() + "/");
    EXPECT_EQ(f.resource_dir, f.program_dir);
    EXPECT_EQ(f.data_dir, f.program_dir);
    EXPECT_EQ(f.settings_file_name(), f.program_dir + "horavex.ini");
    EXPECT_FALSE(fs::exists(root / "user"));
}

TEST_F(program_files, installed_copy_reads_share_and_writes_the_user_folder)
{
    touch(root / "prefix" / "share" / "horavex" / "horavex-help.html");
    fs::create_directories(root / "prefix" / "bin");
    const auto f =
        locate_program_files((root / "prefix" / "bin").string(), (root / "user" / "hv").string());
    EXPECT_EQ(f.resource_dir, (root / "prefix" / "share" / "horavex").string() + "/");
    EXPECT_EQ(f.data_dir, (root / "user" / "hv").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "user" / "hv"));
    EXPECT_EQ(f.data_file_name(), f.data_dir + "horavex.dat");
    EXPECT_EQ(f.help_file_name(), f.resource_dir + "horavex-help.html");
}

TEST_F(program_files, folder_that_cannot_be_written_sends_data_to_the_user_folder)
{
    // A "folder" below a regular file can never be written, even by root.
    touch(root / "file");
    const auto f = locate_program_files((root / "file" / "bin").string(), (root / "u").string());
    EXPECT_EQ(f.data_dir, (root / "u").string() + "/");
    EXPECT_EQ(f.resource_dir, f.program_dir);
}
} // namespace
