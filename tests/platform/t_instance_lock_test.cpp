/*
 * Exercises the lock that keeps two instances apart, using real files, links and a forked child
 * instead of fakes. The fixture gives a test its own folder and a lock path in it; constructing
 * the lock object is the attempt, and its state then reads held, busy or unavailable, the last
 * with a problem that tells why. A held lock lasts as long as its object, so the scopes, the reset
 * and the temporaries below decide who holds it at each check. The last test takes no lock and
 * only compares the path computed for a data file.
 */
#include "platform/t_instance_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class instance_lock : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "horavex-lock-XXXXXX";
        // mkdtemp fills in the X's in place and makes the folder. The canonical form matters
        // because later checks compare folder() and lock_file_for() with strings built from root;
        // a temporary folder reached through a link would make them differ.
        root = fs::canonical(mkdtemp(pattern.data()));
        lock_name = (root / "horavex.lock").string();
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    std::string lock_name;
};
} // namespace

TEST_F(instance_lock, second_lock_on_one_file_fails_until_the_first_is_gone)
{
    auto first = std::make_unique<t_instance_lock>(lock_name);
    EXPECT_EQ(first->state(), t_instance_lock::t_state::held);
    {
        // Both attempts come from one process, so a lock owned by the process as a whole, as
        // classic fcntl record locks are, would not be refused here.
        const t_instance_lock second(lock_name);
        EXPECT_EQ(second.state(), t_instance_lock::t_state::busy);
        EXPECT_TRUE(second.error().empty());
        EXPECT_NE(second.descriptor(), first->descriptor());
    }
    EXPECT_TRUE(first->held()) << "a failed attempt leaves the holder's lock alone";
    first.reset();
    const t_instance_lock third(lock_name);
    EXPECT_TRUE(third.held());
    EXPECT_EQ(third.folder(), root.string());
}

TEST_F(instance_lock, descriptor_is_closed_on_exec)
{
    const t_instance_lock lock(lock_name);
    ASSERT_GE(lock.descriptor(), 0);
    EXPECT_TRUE(fcntl(lock.descriptor(), F_GETFD) & FD_CLOEXEC);
}

TEST_F(instance_lock, killed_holder_lets_go_of_the_lock)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes the lock after the fork, so the parent never has a copy of its descriptor
    // that could outlive the kill. The pipe tells the parent when the attempt is over; without it
    // the busy check could run too early.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const t_instance_lock lock(lock_name);
        const char answer = lock.held() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t w = write(ready[1], &answer, 1);
        pause(); // until killed: no destructor runs
        // Leaves without returning into the test framework, whose TearDown would remove the folder
        // the parent still uses.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies before answering makes the read return
    // 0 instead of blocking for good.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(t_instance_lock(lock_name).state(), t_instance_lock::t_state::busy);
    kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal; waiting makes sure the child has ended and its descriptors are
    // closed before the next attempt.
    waitpid(child, &status, 0);
    EXPECT_TRUE(t_instance_lock(lock_name).held());
}

TEST_F(instance_lock, lock_file_that_cannot_be_made_is_unavailable)
{
    // A regular file stands where the path needs a folder, which counts as a missing folder.
    std::ofstream(root / "plain") << "x";
    const std::string below_a_file = (root / "plain" / "horavex.lock").string();
    const t_instance_lock lock(below_a_file);
    EXPECT_EQ(lock.state(), t_instance_lock::t_state::unavailable);
    EXPECT_EQ(lock.problem(), t_instance_lock::t_problem::folder_missing);
    EXPECT_NE(lock.error().find(below_a_file), std::string::npos);
}

// Gives 0 when stat fails, which can't pass for the expected 0600. The mask drops the file type
// bits.
mode_t mode_of(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Whoever can open the lock file can hold the lock: it is the user's alone.
TEST_F(instance_lock, lock_file_is_the_owners_alone)
{
    {
        const t_instance_lock made(lock_name);
        ASSERT_TRUE(made.held());
        EXPECT_EQ(mode_of(lock_name), mode_t(0600)) << "a new lock file";
    }
    ASSERT_EQ(::chmod(lock_name.c_str(), 0644), 0);
    {
        const t_instance_lock found(lock_name);
        EXPECT_TRUE(found.held());
        EXPECT_EQ(mode_of(lock_name), mode_t(0600)) << "one left readable by an older copy";
    }
    // The checks above have already run for any user; only the change of owner needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the file to another user";
    ASSERT_EQ(::chown(lock_name.c_str(), 65534, 65534), 0);
    const t_instance_lock foreign(lock_name);
    EXPECT_EQ(foreign.state(), t_instance_lock::t_state::unavailable);
    EXPECT_EQ(foreign.problem(), t_instance_lock::t_problem::other_owner);
    EXPECT_EQ(foreign.descriptor(), -1);
}

// A lock file that is not a plain file of the user's is never used, and nothing is made for it.
TEST_F(instance_lock, unusable_lock_files_are_refused_for_a_reason)
{
    using p = t_instance_lock::t_problem;
    struct row
    {
        const char* name;
        std::function<void()> make;
        p problem;
    };
    const row rows[] = {
        {"a folder", [&] { fs::create_directory(lock_name); }, p::a_folder},
        {"a link to nowhere", [&] { fs::create_symlink(root / "elsewhere", lock_name); },
         p::a_link},
        {"a link to a file",
         [&]
         {
             std::ofstream(root / "elsewhere") << "";
             fs::create_symlink(root / "elsewhere", lock_name);
         },
         p::a_link},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lock_name.c_str(), 0600), 0); }, p::not_a_file},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        // Starts each row from an empty folder, since making a link, folder or pipe fails if the
        // previous row's entry is still at lock_name.
        fs::remove_all(root);
        fs::create_directories(root);
        r.make();
        const t_instance_lock lock(lock_name);
        EXPECT_EQ(lock.state(), t_instance_lock::t_state::unavailable);
        EXPECT_EQ(lock.problem(), r.problem);
        EXPECT_EQ(lock.descriptor(), -1);
        EXPECT_NE(lock.error().find(lock_name), std::string::npos) << lock.error();
        std::error_code ec;
        // Only the row that makes the target itself may find it there; for the link to nowhere, a
        // file here would mean the lock was created through the link.
        EXPECT_EQ(fs::exists(root / "elsewhere", ec), std::string(r.name) == "a link to a file")
            << "nothing is made through the link";
    }
    // The data file links into a folder that is missing: so is the lock file's.
    fs::create_symlink(root / "gone" / "horavex.dat", root / "horavex.dat");
    // The link leads to gone/horavex.dat, so the lock file belongs at gone/horavex.lock, and the
    // missing folder must not be created for it.
    const t_instance_lock lock(t_instance_lock::lock_file_for((root / "horavex.dat").string()));
    EXPECT_EQ(lock.problem(), p::folder_missing);
    EXPECT_EQ(lock.folder(), (root / "gone").string());
    EXPECT_FALSE(fs::exists(root / "gone"));
}

// A folder the user may not write in: the lock file cannot be made, and the reason is that,
// not a missing folder.
TEST_F(instance_lock, lock_file_in_a_folder_closed_to_writing_says_so)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write in any folder";
    ASSERT_EQ(::chmod(root.c_str(), 0500), 0);
    // The attempt is made while the folder is closed, and its result stays in the object. The mode
    // goes back before the checks so that TearDown can empty the folder.
    const t_instance_lock lock(lock_name);
    ::chmod(root.c_str(), 0700);
    EXPECT_EQ(lock.problem(), t_instance_lock::t_problem::system_error);
    EXPECT_EQ(lock.error_number(), EACCES);
}

// Every path to one data file gives one lock file, beside the data file that is really there.
TEST_F(instance_lock, lock_file_lies_beside_the_real_data_file)
{
    const fs::path real = root / "real";
    const fs::path other = root / "other";
    fs::create_directories(real);
    fs::create_directories(other);
    std::ofstream(real / "horavex.dat") << "";
    const std::string beside_real = (real / "horavex.lock").string();
    const std::string beside_other = (other / "horavex.lock").string();

    struct row
    {
        const char* name;
        std::function<void()> make;
        fs::path data_file;
        std::string expected;
    };
    // These rows build on each other: the folder is not cleared between them, and the chain needs
    // the a.dat made by the absolute link row, so their order matters.
    const row rows[] = {
        {"plain file", [] {}, real / "horavex.dat", beside_real},
        {"missing file in a real folder", [] {}, other / "horavex.dat", beside_other},
        {"absolute link", [&] { fs::create_symlink(real / "horavex.dat", other / "a.dat"); },
         other / "a.dat", beside_real},
        {"relative link", [&] { fs::create_symlink("../real/horavex.dat", other / "r.dat"); },
         other / "r.dat", beside_real},
        {"chain of links",
         [&]
         {
             fs::create_symlink(other / "a.dat", root / "chain1");
             // A relative link counts from its own folder: chain2 leads to chain1 in root, then to
             // other/a.dat, then to real/horavex.dat, which gives real/horavex.lock.
             fs::create_symlink("chain1", root / "chain2");
         },
         root / "chain2", beside_real},
        {"link to a file not saved yet",
         [&] { fs::create_symlink(real / "new.dat", other / "dangling.dat"); },
         other / "dangling.dat", beside_real},
        {"linked folder", [&] { fs::create_directory_symlink(real, root / "linked"); },
         root / "linked" / "horavex.dat", beside_real},
        {"dots in the path", [] {}, other / ".." / "real" / "." / "horavex.dat", beside_real},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        r.make();
        EXPECT_EQ(t_instance_lock::lock_file_for(r.data_file.string()), r.expected);
    }
}
