// The window's place through the settings file: the saved rectangle is the window's frame when
// it comes back and when it is saved again; one off the screen or larger than it comes back
// on the screen, within its free area; and where the windowing system tells no position, the
// position read is the position written back.
#include "app/window/TMainForm.h"
#include "app/window/t_settings_window_adapter.h"
#include "settings/settings_file.h"
#include "support/fake_dialogs.h"
#include "support/t_temp_folder.h"

#include <QAction>
#include <QScreen>
#include <QtTest>

#include <fstream>
#include <map>
#include <sstream>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

std::string window_section(const QRect& r)
{
    std::ostringstream text;
    text << "[Window]\r\nX=" << r.x() << "\r\nY=" << r.y() << "\r\nSize X=" << r.width()
         << "\r\nSize Y=" << r.height() << "\r\nState=0\r\n[Options]\r\nHints=0\r\n";
    return text.str();
}

// X, Y, Size X and Size Y of the settings file as a rectangle.
QRect saved_rect(const std::string& file_name)
{
    std::map<std::string, int> values;
    std::istringstream lines(read_bytes(file_name));
    std::string line;
    bool in_window = false;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('['))
            in_window = line == "[Window]";
        else if (const auto eq = line.find('='); in_window && eq != std::string::npos)
            values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return {values["X"], values["Y"], values["Size X"], values["Size Y"]};
}

QRect available_area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

class t_settings_window_adapter_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;
    t_fixed_clock clock{pinned};
    fake_dialogs dialogs;

    std::string ini() const { return dir.file("horavex.ini"); }

private slots:
    void saved_frame_comes_back_on_the_screen_and_is_saved_again_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("frame");
        const QRect area = available_area();
        QTest::newRow("on the screen: where it was")
            << QRect(40, 50, 700, 500) << QRect(40, 50, 700, 500);
        QTest::newRow("off to the right and below: in the lower right corner")
            << QRect(5000, 4000, 642, 446)
            << QRect(area.right() - 641, area.bottom() - 445, 642, 446);
        QTest::newRow("off to the left and above: in the upper left corner")
            << QRect(-3000, -2000, 500, 300) << QRect(area.x(), area.y(), 500, 300);
        QTest::newRow("partly off the right edge: moved in just so far")
            << QRect(area.right() - 100, 60, 642, 446) << QRect(area.right() - 641, 60, 642, 446);
        QTest::newRow("larger than the screen: the screen's free area")
            << QRect(10, 10, 32767, 32767) << area;
    }

    void saved_frame_comes_back_on_the_screen_and_is_saved_again()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, frame);
        std::ofstream(ini(), std::ios::binary) << window_section(saved);
        t_main_form_services services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                      t_locale_info{}, &dialogs, nullptr};
        TMainForm form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.messages_loaded());
        QCOMPARE(form.frameGeometry(), frame);
        QVERIFY(area_holds(form.frameGeometry()));
        QVERIFY(form.close());
        QCOMPARE(saved_rect(ini()), frame);
    }

    // The place read is the place written back where the window cannot learn its own; where
    // it can, what is written is where the window is.
    void position_read_is_kept_where_the_window_cannot_learn_it_data()
    {
        QTest::addColumn<bool>("position_known");
        QTest::newRow("Wayland: no position known") << false;
        QTest::newRow("X11: the window's position") << true;
    }

    void position_read_is_kept_where_the_window_cannot_learn_it()
    {
        QFETCH(bool, position_known);
        const QRect off_screen(-4000, 3000, 500, 300);
        std::ofstream(ini(), std::ios::binary) << window_section(off_screen);
        QWidget window;
        QWidget paint_box(&window);
        QAction hints(nullptr);
        hints.setCheckable(true);
        t_settings_window_adapter adapter(window, paint_box, hints, position_known);
        t_settings settings;
        const t_top_block_numbers top = load_settings(ini(), dir.name(), settings, adapter);
        save_settings(ini(), settings, adapter, top);
        const QRect saved = saved_rect(ini());
        QCOMPARE(saved.size(), window.frameGeometry().size());
        if (position_known)
        {
            QCOMPARE(saved.topLeft(), window.frameGeometry().topLeft());
            QVERIFY(area_holds(saved));
        }
        else
            QCOMPARE(saved.topLeft(), off_screen.topLeft());
    }

private:
    static bool area_holds(const QRect& r) { return available_area().contains(r); }
};

QTEST_MAIN(t_settings_window_adapter_test)
#include "t_settings_window_adapter_test.moc"
