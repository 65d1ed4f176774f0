// The command line's export and where it may write: a file (replaced whole), standard output
// by "-" or by its name, and what scripts give on the command line besides, a character device
// such as /dev/null or a named pipe; never a folder or any other kind of file.
#include "app/exchange/command_line_export.h"

#include "messages/blk_date_time.h"
#include "support/t_temp_folder.h"

#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Lies before the 2031 and 2032 messages used here, so they are still to come when exported.
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});
} // namespace

class command_line_export_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;

    // The .ini path names a file that is not written here, so the export has to do without one.
    t_files_to_read files() const { return {dir.file("horavex.dat"), dir.file("horavex.ini")}; }
    // The two string streams stand in for standard output and standard error. Both strings are
    // overwritten on each call, so text from an earlier export cannot satisfy a later check.
    int export_to(const std::string& target, std::string& out, std::string& err)
    {
        std::ostringstream out_stream, err_stream;
        const int status =
            export_messages_to(target, files(), pinned, "UTC", out_stream, err_stream);
        out = out_stream.str();
        err = err_stream.str();
        return status;
    }

private slots:
    // Runs once before the first test; the data file then serves the tests that export through
    // files().
    void initTestCase()
    {
        write_bytes(dir.file("horavex.dat"), "  2031   4   1  -1  -1 April fool\r\n");
    }

    void writes_to_files_standard_output_devices_and_pipes()
    {
        std::string out, err;
        QCOMPARE(export_to(dir.file("trip.ics"), out, err), 0);
        QVERIFY(read_bytes(dir.file("trip.ics")).find("SUMMARY:April fool") != std::string::npos);

        // Both names must end in the stream passed in, not in the process's real standard output.
        for (const char* standard_output : {"-", "/dev/stdout"})
        {
            QCOMPARE(export_to(standard_output, out, err), 0);
            QVERIFY2(out.find("SUMMARY:April fool") != std::string::npos, standard_output);
        }

        QCOMPARE(export_to("/dev/null", out, err), 0);
        QCOMPARE(err, std::string());
        // The device must still be a device: a file replaced by renaming a new one over it would
        // have become a regular file.
        QVERIFY(fs::is_character_file("/dev/null"));

        const std::string pipe = dir.file("pipe");
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        std::string read_back;
        // Opening a pipe blocks until its other end is opened as well, so reading and writing on
        // one thread would hang. The reader ends when the export closes its end.
        std::thread reader(
            [&]
            {
                std::ifstream in(pipe, std::ios::binary);
                read_back.assign(std::istreambuf_iterator<char>(in), {});
            });
        // The status is kept and compared after the join: a failing QCOMPARE returns at once, and
        // destroying a thread that is not joined ends the program. The join also makes read_back
        // complete before it is looked at.
        const int status = export_to(pipe, out, err);
        reader.join();
        QCOMPARE(status, 0);
        QVERIFY(read_back.find("SUMMARY:April fool") != std::string::npos);
        QVERIFY(fs::is_fifo(pipe));
    }

    void a_large_store_streams_the_same_bytes_everywhere_and_a_full_device_is_told()
    {
        // 40 000 messages in 20 000 quarter hours: the export's several threads and many pieces.
        t_temp_folder large;
        std::string data;
        for (int i = 0; i < 40000; ++i)
        {
            // Messages i and i + 20000 share a quarter hour. Quarter 1700 becomes month 1 + 1700 /
            // 1680 = 2, day 1 + 17 = 18, 17:00. A month's 1680 quarters span 17.5 days, below the
            // 28 at which days would repeat, and the last quarter, 19999, falls in month 12.
            const int quarter = i % 20000;
            char line[96];
            std::snprintf(line, sizeof line, "%6d%4d%4d%4d%4d Message %d, the %s\r\n", 2032,
                          1 + quarter / 1680, 1 + quarter / 96 % 28, quarter / 4 % 24,
                          quarter % 4 * 15, i, i < 20000 ? "first" : "second");
            data += line;
        }
        write_bytes(large.file("horavex.dat"), data);
        const t_files_to_read read{large.file("horavex.dat"), large.file("horavex.ini")};
        // Does what export_to() does, but on the large store and with a named time zone instead of
        // UTC.
        const auto run = [&](const std::string& target, std::string& out, std::string& err)
        {
            std::ostringstream out_stream, err_stream;
            const int status =
                export_messages_to(target, read, pinned, "Europe/Berlin", out_stream, err_stream);
            out = out_stream.str();
            err = err_stream.str();
            return status;
        };
        std::string out, err, to_stdout;
        QCOMPARE(run(large.file("large.ics"), out, err), 0);
        QCOMPARE(run("-", to_stdout, err), 0);
        const std::string file = read_bytes(large.file("large.ics"));
        QCOMPARE(file, to_stdout);
        // Counting the events shows one for each quarter hour, although 40 000 messages went in.
        std::size_t events = 0;
        for (std::size_t at = file.find("BEGIN:VEVENT"); at != std::string::npos;
             at = file.find("BEGIN:VEVENT", at + 1))
            ++events;
        QCOMPARE(events, std::size_t(20000));
        // Message 39999 is the second one of quarter 19999. iCalendar text escapes a comma with a
        // backslash, hence the doubled one in this literal.
        QVERIFY(file.find("SUMMARY:Message 39999\\, the second\r\n") != std::string::npos);
        QVERIFY(file.find("the first") == std::string::npos); // the newest text of each block
        QVERIFY(file.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));

        // A device that takes nothing: the reason, status 1.
        QCOMPARE(run("/dev/full", out, err), 1);
        QVERIFY2(err.find(std::strerror(ENOSPC)) != std::string::npos, err.c_str());
    }

    void refuses_folders_and_other_kinds_of_file()
    {
        fs::create_directory(dir.file("folder"));
        std::string out, err;
        // Besides the status and the reason, the folder must still be there afterwards, not
        // replaced by a file.
        QCOMPARE(export_to(dir.file("folder"), out, err), 1);
        QVERIFY2(err.find("it is a folder") != std::string::npos, err.c_str());
        QVERIFY(fs::is_directory(dir.file("folder")));
    }
};

QTEST_GUILESS_MAIN(command_line_export_test)
#include "command_line_export_test.moc"
