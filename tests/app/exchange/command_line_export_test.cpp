// The command line's export and where it may write: a file (replaced whole), standard output
// by "-" or by its name, and what scripts give on the command line besides, a character device
// such as /dev/null or a named pipe; never a folder or any other kind of file.
#include "app/exchange/command_line_export.h"

#include "messages/blk_date_time.h"
#include "support/t_temp_folder.h"

#include <QtTest>

#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});
} // namespace

class command_line_export_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;

    t_files_to_read files() const { return {dir.file("horavex.dat"), dir.file("horavex.ini")}; }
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
    void initTestCase()
    {
        write_bytes(dir.file("horavex.dat"), "  2031   4   1  -1  -1 April fool\r\n");
    }

    void writes_to_files_standard_output_devices_and_pipes()
    {
        std::string out, err;
        QCOMPARE(export_to(dir.file("trip.ics"), out, err), 0);
        QVERIFY(read_bytes(dir.file("trip.ics")).find("SUMMARY:April fool") != std::string::npos);

        for (const char* standard_output : {"-", "/dev/stdout"})
        {
            QCOMPARE(export_to(standard_output, out, err), 0);
            QVERIFY2(out.find("SUMMARY:April fool") != std::string::npos, standard_output);
        }

        QCOMPARE(export_to("/dev/null", out, err), 0);
        QCOMPARE(err, std::string());
        QVERIFY(fs::is_character_file("/dev/null"));

        const std::string pipe = dir.file("pipe");
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        std::string read_back;
        std::thread reader(
            [&]
            {
                std::ifstream in(pipe, std::ios::binary);
                read_back.assign(std::istreambuf_iterator<char>(in), {});
            });
        const int status = export_to(pipe, out, err);
        reader.join();
        QCOMPARE(status, 0);
        QVERIFY(read_back.find("SUMMARY:April fool") != std::string::npos);
        QVERIFY(fs::is_fifo(pipe));
    }

    void refuses_folders_and_other_kinds_of_file()
    {
        fs::create_directory(dir.file("folder"));
        std::string out, err;
        QCOMPARE(export_to(dir.file("folder"), out, err), 1);
        QVERIFY2(err.find("it is a folder") != std::string::npos, err.c_str());
        QVERIFY(fs::is_directory(dir.file("folder")));
    }
};

QTEST_GUILESS_MAIN(command_line_export_test)
#include "command_line_export_test.moc"
