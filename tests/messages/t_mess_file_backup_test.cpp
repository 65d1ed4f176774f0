// The backup of a start-up load finished on a thread of its own: the load returns before the
// backup is on the disk, a save or the end of the file object waits for it, a failure that
// comes late is told with the text an early one gives, and an expiry still waits for it.
#include "messages/t_mess_file.h"

#include "platform/t_recording_file_system.h"
#include "support/t_gated_file_system.h"
#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const t_date_time march_1997 = encode_date(1997, 3, 20) + encode_time(12, 0);

class mess_file_backup : public testing::Test
{
protected:
    t_temp_folder folder;
    std::string data = folder.file("horavex.dat");
    std::string backup = folder.file("horavex.bak");
    // The temporaries of the backup are named after it.
    t_gated_file_system gated{".horavex.bak."};
    const std::string lines = "  2030   1   1  -1  -1 first\r\n"
                              "  2031   2   3   4  15 second\r\n";

    void SetUp() override
    {
        write_bytes(data, lines);
        write_bytes(backup, "old backup\r\n");
    }
    // Where the first call that begins with prefix and names part stands among calls.
    static std::ptrdiff_t position(const std::vector<std::string>& calls, const std::string& prefix,
                                   const std::string& part)
    {
        const auto it = std::find_if(calls.begin(), calls.end(),
                                     [&](const std::string& c)
                                     { return c.starts_with(prefix) && c.find(part) != c.npos; });
        return it == calls.end() ? -1 : it - calls.begin();
    }
};

// Whatever follows a load in the background (a save, the end of the file object) waits for
// the backup: nothing of it happens while the backup's flush is held.
TEST_F(mess_file_backup, what_follows_the_load_waits_for_the_backup)
{
    const struct
    {
        const char* what;
        bool save; // else the file object ends
    } cases[] = {{"a save right after the load", true}, {"a close right after the load", false}};
    for (const auto& c : cases)
    {
        SetUp();
        t_gated_file_system gate(".horavex.bak.");
        auto file = std::make_unique<t_mess_file>(data, backup, gate);
        auto loaded = file->load(7, march_1997, {}, t_backup_timing::in_background);
        ASSERT_EQ(loaded.error, "") << c.what;
        ASSERT_EQ(loaded.list.count(), 2u) << c.what;
        // The load has returned while the backup's flush is still held.
        EXPECT_EQ(read_bytes(backup), "old backup\r\n") << c.what;

        loaded.list.add({2032, 5, -1, -1, -1}, "entered");
        auto following = std::async(std::launch::async,
                                    [&]
                                    {
                                        if (c.save)
                                            file->save(loaded.list);
                                        else
                                            file.reset();
                                    });
        EXPECT_EQ(following.wait_for(100ms), std::future_status::timeout) << c.what;
        EXPECT_EQ(read_bytes(data), lines) << c.what << ": not replaced before its backup";
        gate.open_gate();
        following.get();

        EXPECT_EQ(read_bytes(backup), lines) << c.what;
        if (c.save)
        {
            EXPECT_EQ(read_bytes(data), lines + "  2032   5  -1  -1  -1 entered\r\n") << c.what;
            const auto calls = gate.calls();
            const auto backup_renamed = position(calls, "rename", "horavex.bak");
            const auto data_opened = position(calls, "open", ".horavex.dat.");
            ASSERT_GE(backup_renamed, 0) << c.what;
            EXPECT_GT(data_opened, backup_renamed) << c.what;
            EXPECT_EQ(file->backup_problem(), "") << c.what;
        }
    }
}

// A backup that fails after the load has returned leaves the old backup whole, and is told with
// the very text a backup that fails before the load returns puts in the load's error; a save
// still goes ahead once the failure is known, with every message.
TEST_F(mess_file_backup, a_late_failure_is_told_as_an_early_one_is)
{
    std::string early_text;
    {
        t_recording_file_system failing;
        failing.fail(t_file_op::fsync, EIO);
        t_mess_file early(data, backup, failing);
        early_text = early.load(7, march_1997).error;
    }
    ASSERT_NE(early_text.find(backup), std::string::npos) << early_text;
    ASSERT_EQ(read_bytes(backup), "old backup\r\n");

    t_mess_file file(data, backup, gated);
    const auto loaded = file.load(7, march_1997, {}, t_backup_timing::in_background);
    EXPECT_EQ(loaded.error, "") << "told once the backup has ended";
    EXPECT_EQ(loaded.list.count(), 2u);
    gated.open_gate(EIO);
    EXPECT_EQ(file.backup_problem(), early_text);
    EXPECT_EQ(file.backup_problem(), early_text) << "the same on every call";
    EXPECT_EQ(read_bytes(backup), "old backup\r\n");

    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data), lines);
    // The next load starts afresh: its own backup, its own outcome.
    t_mess_file again(data, backup);
    EXPECT_EQ(again.load(7, march_1997, {}, t_backup_timing::in_background).error, "");
    EXPECT_EQ(again.backup_problem(), "");
    EXPECT_EQ(read_bytes(backup), lines);
}

// Expired lines may leave the data file only once the backup and the archive hold them: such a
// load waits for its backup, and a failure is in its result as before.
TEST_F(mess_file_backup, a_load_that_lets_messages_expire_waits_for_its_backup)
{
    const std::string expired = "  1996   1   1  -1  -1 expired\r\n";
    write_bytes(data, expired + lines);
    {
        t_mess_file file(data, backup);
        const auto loaded = file.load(7, march_1997, {}, t_backup_timing::in_background);
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.expired_count, 1u);
        // In place as the load returns, without waiting for anything else.
        EXPECT_EQ(read_bytes(backup), expired + lines);
        EXPECT_EQ(read_bytes(file.archive_file_name()), expired);
    }
    write_bytes(backup, "old backup\r\n");
    t_recording_file_system failing;
    failing.fail(t_file_op::fsync, EIO);
    t_mess_file file(data, backup, failing);
    const auto loaded = file.load(7, march_1997, {}, t_backup_timing::in_background);
    EXPECT_NE(loaded.error.find(backup), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.expired_count, 0u) << "kept in the data file";
    file.save(loaded.list);
    EXPECT_EQ(read_bytes(data), lines + expired);
}
} // namespace
