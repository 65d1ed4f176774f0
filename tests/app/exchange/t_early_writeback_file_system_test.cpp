// Writing out early changes nothing a file system is asked: the same calls in the same order
// reach the inner one, with the same bytes, for files of many stretches written one after
// another (their descriptors given again), and a failed write is still reported.
#include "app/exchange/t_early_writeback_file_system.h"

#include "platform/t_atomic_file_writer.h"
#include "platform/t_recording_file_system.h"
#include "support/t_temp_folder.h"

#include <QtTest>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes of several stretches, and the sizes of the pieces they are written in (1 byte to
// some hundred kilobytes).
std::string big_text(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::string text(3 * t_early_writeback_file_system::stretch_bytes + 12345, '\0');
    for (char& c : text)
        c = char('a' + random() % 26);
    return text;
}

// Writes texts to the paths one after another through file_system, in pieces; the problem
// texts of the commits.
std::vector<std::string> write_files(t_file_system& file_system,
                                     const std::vector<std::string>& paths,
                                     const std::vector<std::string>& texts)
{
    std::vector<std::string> problems;
    std::mt19937 random(5);
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        t_atomic_file_writer writer(paths[i], file_system);
        if (std::string problem = writer.open(); !problem.empty())
        {
            problems.push_back(problem);
            continue;
        }
        for (std::string_view rest(texts[i]); !rest.empty();)
        {
            const std::size_t size = std::min<std::size_t>(rest.size(), 1 + random() % 300000);
            writer.write(rest.substr(0, size));
            rest.remove_prefix(size);
        }
        problems.push_back(writer.commit());
    }
    return problems;
}

std::vector<std::string> described(const std::vector<t_file_call>& calls)
{
    std::vector<std::string> texts;
    for (const t_file_call& call : calls)
        texts.push_back(to_string(call));
    return texts;
}
} // namespace

class t_early_writeback_file_system_test : public QObject
{
    Q_OBJECT

private slots:
    void the_inner_file_system_is_asked_the_same_and_the_files_are_whole()
    {
        // The same files in two folders of the same name's length, one without early writes.
        const t_temp_folder plain_dir, dir;
        const auto paths_in = [](const t_temp_folder& folder)
        {
            return std::vector<std::string>{folder.file("a.ics"), folder.file("b.ics"),
                                            folder.file("a.ics")};
        };
        const std::vector<std::string> texts = {big_text(1), big_text(2), "small"};

        t_recording_file_system plain;
        QCOMPARE(write_files(plain, paths_in(plain_dir), texts), std::vector<std::string>(3));
        t_recording_file_system recorded;
        {
            t_early_writeback_file_system early(recorded);
            QCOMPARE(write_files(early, paths_in(dir), texts), std::vector<std::string>(3));
        }
        // Compared with the folders' and the temporaries' random names left out.
        auto without_names = [&](std::vector<std::string> calls)
        {
            for (std::string& call : calls)
            {
                for (const t_temp_folder* folder : {&plain_dir, &dir})
                    for (std::size_t at = call.find(folder->path().string());
                         at != std::string::npos; at = call.find(folder->path().string()))
                        call.replace(at, folder->path().string().size(), "FOLDER");
                if (const std::size_t at = call.find(".tmp"); at != std::string::npos)
                    call.replace(at - 6, 6, "XXXXXX");
            }
            return calls;
        };
        const auto got = without_names(described(recorded.calls()));
        const auto want = without_names(described(plain.calls()));
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
            QVERIFY2(got[i] == want[i], (got[i] + " instead of " + want[i]).c_str());
        QCOMPARE(got.size(), want.size());
        QCOMPARE(read_all(dir.file("b.ics")), texts[1]);
        QCOMPARE(read_all(dir.file("a.ics")), texts[2]);
    }

    void a_failed_write_is_still_reported_and_the_old_file_stays()
    {
        const t_temp_folder dir;
        const std::string path = dir.file("c.ics");
        t_recording_file_system recorded;
        t_early_writeback_file_system early(recorded);
        QCOMPARE(write_files(early, {path}, {big_text(3)}), std::vector<std::string>(1));
        recorded.fail(t_file_op::write, ENOSPC, 40); // within the third stretch
        const std::vector<std::string> problems = write_files(early, {path}, {big_text(4)});
        QVERIFY(!problems.at(0).empty());
        QCOMPARE(read_all(path), big_text(3));
    }
};

QTEST_GUILESS_MAIN(t_early_writeback_file_system_test)
#include "t_early_writeback_file_system_test.moc"
