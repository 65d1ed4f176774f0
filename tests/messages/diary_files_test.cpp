// The diary's files on disk, whichever part of the program writes them (settings, data file,
// backup, log): new ones are private to their owner, old ones keep their permissions, links
// at the names of temporaries are never followed, and a named pipe or a link to nothing in
// place of a file is reported like a file that cannot be read, never waited on or replaced.
#include "messages/t_mess_file.h"
#include "messages/mess_entry.h"
#include "platform/fifo_guard.h"
#include "platform/t_profile_file.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
const t_date_time march_2030 = encode_date(2030, 3, 20);
const std::string line_2031 = "  2031   1   1  -1  -1 kept\r\n";

unsigned mode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}

t_mess_list one_message()
{
    t_mess_list list;
    list.add(t_list_itm("kept", 2031, -1, -1, -1, -1));
    return list;
}

class diary_files : public testing::Test
{
public:
    void SetUp() override { old_umask = ::umask(022); }
    void TearDown() override { ::umask(old_umask); }

    t_temp_folder folder;
    std::string settings = folder.file("horavex.ini");
    std::string data = folder.file("horavex.dat");
    std::string backup = folder.file("horavex.bak");
    std::string log = folder.file("horavex.log");
    mode_t old_umask = 0;
};

// How each part of the program makes its file in the folder of f.
struct writer_case
{
    const char* name;
    std::string diary_files::*file;
    std::function<void(diary_files& f)> write;
};

void write_settings(diary_files& f)
{
    t_profile_file file(f.folder.file("horavex.ini"));
    file.write_integer("Window", "X", 1);
    file.update_file();
}
void save_data(diary_files& f)
{
    t_mess_file(f.folder.file("horavex.dat"), f.folder.file("horavex.bak")).save(one_message());
}
void load_making_the_backup(diary_files& f)
{
    if (!fs::exists(f.folder.file("horavex.dat")))
        write_bytes(f.folder.file("horavex.dat"), line_2031);
    t_mess_file(f.folder.file("horavex.dat"), f.folder.file("horavex.bak")).load(7, march_2030);
}
void append_log(diary_files& f)
{
    append_log_line(f.folder.file("horavex.log"), "a line");
}

const writer_case replaced_files[] = {
    {"settings", &diary_files::settings, write_settings},
    {"data", &diary_files::data, save_data},
    {"backup", &diary_files::backup, load_making_the_backup},
};
const writer_case all_files[] = {
    replaced_files[0],
    replaced_files[1],
    replaced_files[2],
    {"log", &diary_files::log, append_log},
};

class diary_files_writers : public diary_files, public testing::WithParamInterface<writer_case>
{
};
class diary_files_replaced : public diary_files_writers
{
};

TEST_P(diary_files_writers, new_files_are_private_and_old_ones_keep_their_permissions)
{
    const std::string& path = this->*GetParam().file;
    GetParam().write(*this);
    EXPECT_EQ(mode_of(path), 0600u) << "a new file";

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    GetParam().write(*this);
    EXPECT_EQ(mode_of(path), 0644u) << "a file written again";
}

// Earlier versions wrote through a fixed "<name>.new": a link put there by anyone who may
// write the folder made a save overwrite the file it pointed to.
TEST_P(diary_files_replaced, a_link_at_a_temporary_name_of_earlier_versions_is_not_followed)
{
    const std::string& path = this->*GetParam().file;
    const std::string victim = folder.file("victim");
    write_bytes(victim, "precious");
    fs::create_symlink(victim, path + ".new");
    GetParam().write(*this);
    EXPECT_EQ(read_bytes(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

INSTANTIATE_TEST_SUITE_P(files, diary_files_writers, testing::ValuesIn(all_files),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(files, diary_files_replaced, testing::ValuesIn(replaced_files),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(diary_files, a_data_file_reached_through_a_link_is_read_and_replaced_where_it_is)
{
    fs::create_directory(folder.file("elsewhere"));
    const std::string target = folder.file("elsewhere/diary.dat");
    write_bytes(target, line_2031);
    fs::create_symlink("elsewhere/diary.dat", data);
    t_mess_file file(data, backup);
    const auto loaded = file.load(7, march_2030);
    ASSERT_EQ(loaded.error, "");
    ASSERT_EQ(loaded.list.count(), 1u);

    t_mess_list list = loaded.list;
    list.add(t_list_itm("new", 2031, 2, -1, -1, -1));
    file.save(list);
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_EQ(fs::read_symlink(data), "elsewhere/diary.dat");
    EXPECT_EQ(read_bytes(target), line_2031 + "  2031   2  -1  -1  -1 new\r\n");
}

TEST_F(diary_files, a_data_file_linked_to_nothing_is_reported_and_never_replaced)
{
    fs::create_symlink("gone/horavex.dat", data);
    t_mess_file file(data, backup);
    const auto loaded = file.load(7, march_2030);
    EXPECT_NE(loaded.error.find(data), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("symbolic link to a missing file"), std::string::npos)
        << loaded.error;
    EXPECT_THROW(file.save(one_message()), std::runtime_error);
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_FALSE(fs::exists(folder.file("gone")));

    // A link that was dangling before the first save of a fresh store is not replaced either.
    t_mess_file fresh(folder.file("other.dat"), backup);
    ASSERT_EQ(fresh.load(7, march_2030).error, "");
    fs::create_symlink("missing.dat", folder.file("other.dat"));
    EXPECT_THROW(fresh.save(one_message()), std::runtime_error);
    EXPECT_FALSE(fs::exists(folder.file("missing.dat")));
}

// A named pipe in place of a file: opening it to read would wait for a writer, and opening it
// to append would wait for a reader. The guard releases a wait after a few seconds, so a
// fault fails the test instead of hanging it.
TEST_F(diary_files, a_named_pipe_as_data_file_is_reported_and_left_alone)
{
    write_bytes(backup, "old backup\r\n");
    t_fifo_guard pipe(data);
    t_mess_file file(data, backup);
    const auto loaded = file.load(7, march_2030);
    EXPECT_THROW(file.save(one_message()), std::runtime_error);
    EXPECT_FALSE(pipe.finish()) << "the load waited on the pipe";
    EXPECT_NE(loaded.error.find(data), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.list.count(), 0u);
    EXPECT_EQ(read_bytes(backup), "old backup\r\n");
    EXPECT_TRUE(fs::is_fifo(data));
}

TEST_F(diary_files, a_named_pipe_as_backup_is_reported_and_left_alone)
{
    write_bytes(data, "  1990   1   1  -1  -1 expired\r\n" + line_2031);
    t_fifo_guard pipe(backup);
    t_mess_file file(data, backup);
    const auto loaded = file.load(7, march_2030);
    EXPECT_FALSE(pipe.finish()) << "the backup waited on the pipe";
    EXPECT_NE(loaded.error.find(backup), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.list.count(), 1u);
    EXPECT_TRUE(fs::is_fifo(backup));
}

TEST_F(diary_files, a_named_pipe_as_log_is_reported)
{
    t_fifo_guard pipe(log);
    EXPECT_THROW(append_log_line(log, "a line"), std::runtime_error);
    EXPECT_FALSE(pipe.finish()) << "the log waited on the pipe";
    EXPECT_TRUE(fs::is_fifo(log));
}

TEST_F(diary_files, a_named_pipe_as_settings_file_reads_as_none_and_is_not_replaced)
{
    t_fifo_guard pipe(settings);
    t_profile_file file(settings);
    EXPECT_EQ(file.read_integer("Window", "X", 7), 7);
    file.write_integer("Window", "X", 1);
    try
    {
        file.update_file();
        ADD_FAILURE() << "the pipe was replaced";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + settings);
    }
    EXPECT_FALSE(pipe.finish()) << "reading the settings waited on the pipe";
    EXPECT_TRUE(fs::is_fifo(settings));
}
} // namespace
