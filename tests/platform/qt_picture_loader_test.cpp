// The background picture's file: read only when it is a regular file (or a link to one), so
// that a named pipe, a folder or a link to nothing gives no picture and a reason, at once.
#include "platform/qt_picture_loader.h"

#include "fifo_guard.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// Runs one test body over a table of rows. Each row names what to place at a single path; the body
// builds that in a fresh temporary folder, hands the path to the loader, and compares the picture
// and the reason with the row.
class qt_picture_loader_test : public QObject
{
    Q_OBJECT

private slots:
    void files_that_are_not_pictures_give_none_at_once_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("problem"); // part of the reason, when there is no picture
        QTest::newRow("picture") << "picture" << true << "";
        QTest::newRow("link to a picture") << "link" << true << "";
        QTest::newRow("named pipe") << "pipe" << false << "not a regular file";
        QTest::newRow("folder") << "folder" << false << "folder";
        QTest::newRow("link to nothing") << "dangling" << false << "No such file";
        // An empty text is contained in every string, so this row asks only that some reason is
        // given, whatever its wording.
        QTest::newRow("not a picture") << "text" << false << "";
    }

    void files_that_are_not_pictures_give_none_at_once()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loads);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        namespace fs = std::filesystem;
        const fs::path dir = folder.path().toStdString();
        // The name ends in .bmp for every kind, so the suffix cannot tell a picture from the rest.
        const std::string path = (dir / "jade.bmp").string();
        QImage tile(5, 4, QImage::Format_RGB32);
        tile.fill(qRgb(10, 200, 30));
        QVERIFY(tile.save(QString::fromStdString((dir / "tile.bmp").string())));

        // Declared outside the branches so that the guard outlives the read; it stays null for the
        // other kinds.
        std::unique_ptr<t_fifo_guard> pipe;
        // Both link targets are relative and resolve against the link's own folder, not the
        // working directory; gone.bmp is never created.
        if (kind == "picture")
            fs::copy_file(dir / "tile.bmp", path);
        else if (kind == "link")
            fs::create_symlink("tile.bmp", path);
        else if (kind == "pipe")
            pipe = std::make_unique<t_fifo_guard>(path);
        else if (kind == "folder")
            fs::create_directory(path);
        else if (kind == "dangling")
            fs::create_symlink("gone.bmp", path);
        else
            std::ofstream(path) << "not a picture at all";

        qt_picture_loader loader;
        std::string why;
        const auto picture = loader.read_picture(path, why);
        if (pipe)
            QVERIFY2(!pipe->finish(), "the loader waited on the pipe");
        QCOMPARE(picture != nullptr, loads);
        // A reason must be present exactly when there is no picture.
        QCOMPARE(why.empty(), loads);
        QVERIFY2(QString::fromStdString(why).contains(problem), why.c_str());
        if (picture)
        {
            // Width and height differ, so swapping them would fail here.
            QCOMPARE(picture->width(), 5);
            QCOMPARE(picture->height(), 4);
        }
        QCOMPARE(loader.load(path) != nullptr, loads);
    }
};

QTEST_GUILESS_MAIN(qt_picture_loader_test)
#include "qt_picture_loader_test.moc"
