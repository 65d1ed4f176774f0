// The one atomic writer behind every file the program replaces: the order of its steps (which
// no crash test can show), failures at every step, links, names that are not what they seem,
// two saves at once and the permissions of what it writes.
#include "platform/t_atomic_file_writer.h"

#include "platform/file_access.h"
#include "platform/t_recording_file_system.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class atomic_file_writer : public testing::Test
{
protected:
    void SetUp() override { old_umask = ::umask(022); }
    void TearDown() override { ::umask(old_umask); }

    t_temp_folder folder;
    std::string path = folder.file("horavex.dat");
    mode_t old_umask = 0;
};

// Index of the first call of op on path at or after from, or the number of calls.
std::size_t find_call(const std::vector<t_file_call>& calls, t_file_op op, const std::string& path,
                      std::size_t from = 0)
{
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].op == op && calls[i].path == path)
            return i;
    return calls.size();
}

std::string listing(const std::vector<t_file_call>& calls)
{
    std::string text;
    for (const auto& call : calls)
        text += to_string(call) + "\n";
    return text;
}

// The writer's hash is that of contents, and its commit puts them at path, flushed before
// the temporary is renamed.
void expect_put_in_place_whole(t_atomic_file_writer& writer,
                               const t_recording_file_system& recorder, const std::string& path,
                               const std::string& temporary, const std::string& contents)
{
    EXPECT_EQ(writer.written_hash(), t_atomic_file_writer::hash_of(contents));
    ASSERT_EQ(writer.commit(), "");
    EXPECT_EQ(read_bytes(path), contents);
    const auto& calls = recorder.calls();
    EXPECT_LT(find_call(calls, t_file_op::fsync, temporary),
              find_call(calls, t_file_op::rename, temporary))
        << listing(calls);
}

TEST_F(atomic_file_writer, flushes_the_data_before_the_rename_and_the_folder_after_it)
{
    write_bytes(path, "old");
    t_recording_file_system recorder;
    t_atomic_file_writer writer(path, recorder);
    ASSERT_EQ(writer.open(), "");
    const std::string temporary = writer.temporary();
    writer.write("new contents");
    ASSERT_EQ(writer.commit(), "");
    EXPECT_EQ(read_bytes(path), "new contents");

    const auto& calls = recorder.calls();
    const std::string log = listing(calls);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, t_file_op::open) << log;
    EXPECT_EQ(calls.front().path, temporary);
    EXPECT_EQ(calls.front().flags & (O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC),
              O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
    const std::size_t last_write =
        calls.size() - 1 -
        std::size_t(std::find_if(calls.rbegin(), calls.rend(),
                                 [](const t_file_call& c) { return c.op == t_file_op::write; }) -
                    calls.rbegin());
    const std::size_t data_flush = find_call(calls, t_file_op::fsync, temporary);
    const std::size_t close = find_call(calls, t_file_op::close, temporary);
    const std::size_t rename = find_call(calls, t_file_op::rename, temporary);
    const std::size_t folder_flush = find_call(calls, t_file_op::fsync, folder.path().string());
    ASSERT_LT(folder_flush, calls.size()) << "the folder is never flushed:\n" << log;
    EXPECT_LT(last_write, data_flush) << log;
    EXPECT_LT(data_flush, close) << log;
    EXPECT_LT(close, rename) << log;
    EXPECT_EQ(calls[rename].to, path);
    EXPECT_LT(rename, folder_flush) << log;
    EXPECT_EQ(find_call(calls, t_file_op::unlink, temporary), calls.size()) << log;
}

// A file of many megabytes, written in uneven pieces while the disk is asked to start on the
// first ones, is put in place whole, its hash that of its bytes, and still flushed before the
// rename.
TEST_F(atomic_file_writer, a_large_file_in_many_pieces_is_written_whole)
{
    write_bytes(path, "old");
    std::string contents;
    for (int i = 0; contents.size() < (std::size_t(21) << 20); ++i)
        contents += "line " + std::to_string(i) + std::string(std::size_t(i % 97), 'x') + "\r\n";
    t_recording_file_system recorder;
    t_atomic_file_writer writer(path, recorder);
    ASSERT_EQ(writer.open(), "");
    const std::string temporary = writer.temporary();
    for (std::size_t at = 0, piece = 1; at < contents.size(); at += piece, piece = piece * 3 + 7)
        writer.write(std::string_view(contents).substr(at, piece));
    expect_put_in_place_whole(writer, recorder, path, temporary, contents);
}

// The halves of a write on two threads at once, the second following the first piece by
// piece: the same file, hash and flush as one write.
TEST_F(atomic_file_writer, bytes_put_on_one_thread_and_followed_on_another_are_written_whole)
{
    write_bytes(path, "old");
    std::vector<std::string> pieces;
    std::string contents;
    for (int i = 0; contents.size() < (std::size_t(19) << 20); ++i)
    {
        pieces.push_back(std::string(std::size_t(1 + i * 7919 % 300000), char('a' + i % 26)) +
                         "\r\n");
        contents += pieces.back();
    }
    t_recording_file_system recorder;
    t_atomic_file_writer writer(path, recorder);
    ASSERT_EQ(writer.open(), "");
    const std::string temporary = writer.temporary();
    std::mutex mutex;
    std::condition_variable put;
    std::size_t pieces_put = 0;
    std::thread follower(
        [&]
        {
            for (std::size_t i = 0; i < pieces.size(); ++i)
            {
                std::unique_lock lock(mutex);
                put.wait(lock, [&] { return pieces_put > i; });
                lock.unlock();
                writer.follow_bytes(pieces[i]);
            }
        });
    for (const std::string& piece : pieces)
    {
        writer.put_bytes(piece);
        const std::lock_guard lock(mutex);
        ++pieces_put;
        put.notify_one();
    }
    follower.join();
    expect_put_in_place_whole(writer, recorder, path, temporary, contents);
}

struct failing_step
{
    const char* name;
    t_file_op op;
    int error;
};

class atomic_file_writer_failures : public atomic_file_writer,
                                    public testing::WithParamInterface<failing_step>
{
};

TEST_P(atomic_file_writer_failures, leave_the_old_file_whole_and_no_temporary_behind)
{
    write_bytes(path, "old");
    ::chmod(path.c_str(), 0640);
    t_recording_file_system recorder;
    recorder.fail(GetParam().op, GetParam().error);
    t_atomic_file_writer writer(path, recorder);
    std::string problem = writer.open();
    if (problem.empty())
    {
        writer.write(std::string(100000, 'n'));
        problem = writer.commit();
    }
    EXPECT_EQ(problem, std::strerror(GetParam().error));
    EXPECT_EQ(read_bytes(path), "old");
    EXPECT_EQ(folder.entries(), std::set<std::string>{"horavex.dat"});
}

INSTANTIATE_TEST_SUITE_P(steps, atomic_file_writer_failures,
                         testing::Values(failing_step{"open", t_file_op::open, EACCES},
                                         failing_step{"fchmod", t_file_op::fchmod, EPERM},
                                         failing_step{"write", t_file_op::write, ENOSPC},
                                         failing_step{"fsync", t_file_op::fsync, EIO},
                                         failing_step{"close", t_file_op::close, EIO},
                                         failing_step{"rename", t_file_op::rename, EXDEV}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the program closing at the same moment: each save has a temporary of its
// own, so the file ends up as one of them, whole, and not as a mixture.
TEST_F(atomic_file_writer, two_saves_at_once_leave_one_whole_file)
{
    write_bytes(path, "old");
    const std::string first(300000, '1'), second(200000, '2');
    t_atomic_file_writer a(path), b(path);
    ASSERT_EQ(a.open(), "");
    ASSERT_EQ(b.open(), "");
    EXPECT_NE(a.temporary(), b.temporary());
    a.write(std::string_view(first).substr(0, 1000));
    b.write(second);
    a.write(std::string_view(first).substr(1000));
    ASSERT_EQ(b.commit(), "");
    ASSERT_EQ(a.commit(), "");
    EXPECT_EQ(read_bytes(path), first);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"horavex.dat"});
}

// Someone who can write the folder puts a link at the name the temporary is about to get
// (as one could at the fixed name earlier versions used). The link is not followed: the file
// it points to stays as it was and the save goes to a temporary of another name.
class t_planting_file_system : public t_recording_file_system
{
public:
    explicit t_planting_file_system(std::string victim) : victim_(std::move(victim)) {}
    int open(const std::string& path, int flags, mode_t mode) override
    {
        if ((flags & O_CREAT) != 0 && !planted_)
        {
            planted_ = true;
            fs::create_symlink(victim_, path);
        }
        return t_recording_file_system::open(path, flags, mode);
    }

private:
    std::string victim_;
    bool planted_ = false;
};

TEST_F(atomic_file_writer, a_link_planted_at_the_temporary_name_is_not_followed)
{
    const std::string victim = folder.file("victim");
    write_bytes(victim, "precious");
    write_bytes(path, "old");
    t_planting_file_system planter(victim);
    ASSERT_EQ(replace_file(path, "new", planter), "");
    EXPECT_EQ(read_bytes(victim), "precious");
    EXPECT_EQ(read_bytes(path), "new");
    EXPECT_FALSE(fs::is_symlink(path));
    const auto& calls = planter.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NE(calls[0].path, calls[1].path) << "the second attempt takes another name";
}

struct link_case
{
    const char* name;
    const char* link_text; // the link's contents; "{target}" stands for the absolute target
    const char* target;    // relative to the test folder
    const char* old_text;  // the target's contents before; null: no target yet
};

class atomic_file_writer_links : public atomic_file_writer,
                                 public testing::WithParamInterface<link_case>
{
};

// The data file kept elsewhere and reached through a link: the link stays a link and the
// file it leads to is replaced, with its temporary beside it (a rename works only within one
// file system).
TEST_P(atomic_file_writer_links, replace_the_file_the_link_leads_to)
{
    const link_case& c = GetParam();
    fs::create_directories(folder.path() / "elsewhere");
    const std::string target = folder.file(c.target);
    if (c.old_text != nullptr)
    {
        write_bytes(target, c.old_text);
        ::chmod(target.c_str(), 0640);
    }
    std::string link_text = c.link_text;
    if (const auto at = link_text.find("{target}"); at != std::string::npos)
        link_text.replace(at, 8, target);
    fs::create_symlink(link_text, path);

    t_recording_file_system recorder;
    ASSERT_EQ(replace_file(path, "new", recorder), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path).string(), link_text);
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(mode_of(target), c.old_text != nullptr ? 0640u : 0600u);
    ASSERT_FALSE(recorder.calls().empty());
    EXPECT_EQ(fs::path(recorder.calls().front().path).parent_path(),
              fs::path(target).parent_path());
    EXPECT_EQ(folder.entries("elsewhere"), std::set<std::string>{"horavex.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    links, atomic_file_writer_links,
    testing::Values(link_case{"absolute", "{target}", "elsewhere/horavex.dat", "old"},
                    link_case{"relative", "elsewhere/horavex.dat", "elsewhere/horavex.dat", "old"},
                    link_case{"to_a_file_not_made_yet", "elsewhere/horavex.dat",
                              "elsewhere/horavex.dat", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(atomic_file_writer, a_chain_of_links_is_followed_to_its_end)
{
    fs::create_directories(folder.path() / "a" / "b");
    write_bytes(folder.file("a/b/horavex.dat"), "old");
    fs::create_symlink("b/horavex.dat", folder.path() / "a" / "step");
    fs::create_symlink("a/step", path);
    ASSERT_EQ(replace_file(path, "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "a" / "step"));
    EXPECT_EQ(read_bytes(folder.file("a/b/horavex.dat")), "new");

    fs::create_symlink("loop", folder.path() / "loop");
    EXPECT_EQ(replace_file(folder.file("loop"), "x"), std::strerror(ELOOP));
}

// A folder or a named pipe at the file's name is left alone.
TEST_F(atomic_file_writer, refuses_to_replace_anything_but_a_regular_file)
{
    fs::create_directory(folder.path() / "sub");
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder.path() / "to_pipe");
    EXPECT_EQ(replace_file(folder.file("sub"), "x"), "it is a folder");
    EXPECT_EQ(replace_file(folder.file("pipe"), "x"), "it is not a regular file");
    EXPECT_EQ(replace_file(folder.file("to_pipe"), "x"), "it is not a regular file");
    EXPECT_TRUE(fs::is_directory(folder.path() / "sub"));
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"pipe", "sub", "to_pipe"}));
}

struct mode_case
{
    const char* name;
    int old_mode; // -1: no old file
    unsigned expected;
};

class atomic_file_writer_modes : public atomic_file_writer,
                                 public testing::WithParamInterface<mode_case>
{
};

TEST_P(atomic_file_writer_modes, new_files_are_private_and_old_ones_keep_their_permissions)
{
    if (GetParam().old_mode >= 0)
    {
        write_bytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode_t(GetParam().old_mode)), 0);
    }
    ASSERT_EQ(replace_file(path, "new"), "");
    EXPECT_EQ(mode_of(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(modes, atomic_file_writer_modes,
                         testing::Values(mode_case{"new_file", -1, 0600},
                                         mode_case{"shared_with_the_group", 0640, 0640},
                                         mode_case{"readable_by_all", 0644, 0644},
                                         mode_case{"read_only", 0400, 0400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(atomic_file_writer, never_mode_puts_a_file_only_where_there_is_none)
{
    t_atomic_file_writer first(path);
    ASSERT_EQ(first.open(), "");
    first.write("first");
    EXPECT_EQ(first.commit(t_atomic_file_writer::t_replace::never), "");
    t_atomic_file_writer second(path);
    ASSERT_EQ(second.open(), "");
    second.write("second");
    EXPECT_EQ(second.commit(t_atomic_file_writer::t_replace::never), std::strerror(EEXIST));
    EXPECT_EQ(read_bytes(path), "first");
    EXPECT_EQ(folder.entries(), std::set<std::string>{"horavex.dat"});
}

TEST(atomic_file_writer_names, temporary_names_follow_one_pattern)
{
    EXPECT_TRUE(t_atomic_file_writer::is_temporary_name(".horavex.dat.aZ09xY.tmp", "horavex.dat"));
    for (const char* other :
         {".horavex.dat.aZ09x.tmp", ".horavex.dat.aZ09xYz.tmp", ".horavex.dat.aZ-9xY.tmp",
          "horavex.dat.aZ09xY.tmp", ".horavex.dat.aZ09xY.tm", ".horavex.bak.aZ09xY.tmp",
          ".horavex.dat.aZ09xY.tmp~", "horavex.dat.new"})
        EXPECT_FALSE(t_atomic_file_writer::is_temporary_name(other, "horavex.dat")) << other;

    t_temp_folder folder;
    t_atomic_file_writer writer(folder.file("horavex.ini"));
    ASSERT_EQ(writer.open(), "");
    EXPECT_TRUE(t_atomic_file_writer::is_temporary_name(
        fs::path(writer.temporary()).filename().string(), "horavex.ini"))
        << writer.temporary();
}
} // namespace

namespace
{
// A user id no account has: files given to it belong to "another user".
constexpr uid_t stranger = 54321;

class atomic_file_writer_strangers : public atomic_file_writer
{
protected:
    void SetUp() override
    {
        atomic_file_writer::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can give files to another user";
    }
};

// In a folder others may write, another user's link is never followed: the file we write does
// not land where they chose, and a file they made never lends us its mode.
TEST_F(atomic_file_writer_strangers, links_of_other_users_are_not_followed)
{
    fs::create_directories(folder.path() / "theirs");
    fs::create_directories(folder.path() / "ours");
    ASSERT_EQ(::chown(folder.file("theirs").c_str(), stranger, stranger), 0);
    const struct
    {
        const char* name;
        const char* link_to;
        uid_t link_owner;
        const char* problem; // empty: followed
    } cases[] = {
        {"their link into their folder", "theirs/horavex.bak", stranger,
         "it is a symbolic link that belongs to another user"},
        {"their link into our folder", "ours/horavex.bak", stranger,
         "it is a symbolic link that belongs to another user"},
        {"our link into their folder", "theirs/horavex.bak", 0,
         "it is a symbolic link into a folder that belongs to another user"},
        {"our link into our folder", "ours/horavex.bak", 0, ""},
    };
    for (const auto& c : cases)
    {
        const std::string link = folder.file("horavex.bak");
        fs::remove(link);
        fs::remove(folder.file(c.link_to));
        fs::create_symlink(c.link_to, link);
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
        EXPECT_EQ(replace_file(link, "diary"), c.problem) << c.name;
        EXPECT_EQ(fs::exists(folder.file(c.link_to)), std::string(c.problem).empty()) << c.name;
        EXPECT_EQ(append_to_file(link, "log line"), c.problem) << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
    }
}

TEST_F(atomic_file_writer_strangers, a_file_of_another_owner_is_replaced_by_a_private_one)
{
    for (const unsigned old_mode : {0644u, 0666u, 0600u})
    {
        write_bytes(path, "theirs");
        ASSERT_EQ(::chown(path.c_str(), stranger, stranger), 0);
        ASSERT_EQ(::chmod(path.c_str(), old_mode), 0);
        ASSERT_EQ(replace_file(path, "ours"), "");
        EXPECT_EQ(mode_of(path), 0600u) << std::oct << old_mode;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}
} // namespace
