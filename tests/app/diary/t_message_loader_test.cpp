// The start-up read beside the window: its result reaches the window while the backup is still
// being written, and a backup that fails afterwards is told on the window's thread, once.
#include "app/diary/t_message_loader.h"

#include "messages/t_mess_journal.h"
#include "support/t_gated_file_system.h"
#include "support/t_temp_folder.h"

#include <QtTest>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Both messages below are dated after this day.
const t_date_time march_2029 = encode_date(2029, 3, 20);
// The backup is later compared with these same bytes, so it has to be an exact copy of the data
// file, line ends included.
const std::string lines = "  2030   1   1  -1  -1 first\r\n"
                          "  2031   2   3   4  15 second\r\n";
} // namespace

class t_message_loader_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;
    // Both paths are made from dir, so dir must stay declared before them.
    std::string data = dir.file("horavex.dat");
    std::string backup = dir.file("horavex.bak");

private slots:
    // Runs before each row. The old backup's text differs from the data, which shows later whether
    // the backup was replaced.
    void init()
    {
        write_bytes(data, lines);
        write_bytes(backup, "old backup\r\n");
    }

    void the_result_comes_before_the_backup_and_a_late_failure_is_told()
    {
        QFETCH(int, failure);
        // The file keeps using the gate, so the gate is declared first and destroyed last.
        t_gated_file_system gate(".horavex.bak.");
        t_mess_file file(data, backup, gate);
        t_mess_journal journal(data);
        QObject context;
        bool loaded = false;
        std::vector<std::string> told;
        std::vector<bool> told_on_this_thread;
        // Taken on the test's own thread, which plays the window's part; the callback compares its
        // thread with this one.
        const std::thread::id window_thread = std::this_thread::get_id();
        {
            // The loader lives in a block of its own so that it is gone before the final checks,
            // while the variables its callbacks write to are still alive.
            t_message_loader loader;
            loader.start(
                file, journal, 7, march_2029, &context, [&] { loaded = true; }, {},
                [&](const std::string& text)
                {
                    told.push_back(text);
                    told_on_this_thread.push_back(std::this_thread::get_id() == window_thread);
                });
            // Waiting this way runs the event loop, through which the result reaches this thread.
            QVERIFY(QTest::qWaitFor([&] { return loaded; }, 5000));
            const auto result = loader.take(); // the backup's flush is still held
            QVERIFY(result.has_value());
            QCOMPARE(result->list.count(), std::size_t(2));
            QCOMPARE(result->error, std::string());
            QCOMPARE(read_bytes(backup), std::string("old backup\r\n"));
            QVERIFY(told.empty());

            // With 0 the held backup goes through; with EIO it fails with that error.
            gate.open_gate(failure);
            QCOMPARE(file.backup_problem().empty(), failure == 0);
            if (failure != 0)
                QVERIFY(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
            else
                QTest::qWait(50); // nothing is to come
        }
        // Anything still queued is delivered now, so a second telling would raise the count
        // checked below above one.
        QCoreApplication::processEvents();
        if (failure == 0)
        {
            QVERIFY(told.empty());
            QCOMPARE(read_bytes(backup), lines);
            return;
        }
        QCOMPARE(told.size(), std::size_t(1));
        // The text told is the one the file itself keeps, and it names the backup's path.
        QCOMPARE(told.front(), file.backup_problem());
        QVERIFY(told.front().find(backup) != std::string::npos);
        QVERIFY(told_on_this_thread.front());
        // A failed backup leaves the former one whole.
        QCOMPARE(read_bytes(backup), std::string("old backup\r\n"));
    }
    void the_result_comes_before_the_backup_and_a_late_failure_is_told_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("the backup is written") << 0;
        // An errno value serves as the row's data, so the same number drives the gate and selects
        // the checks.
        QTest::newRow("the backup fails") << EIO;
    }
};

QTEST_GUILESS_MAIN(t_message_loader_test)
#include "t_message_loader_test.moc"
