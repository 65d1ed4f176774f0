// The calendar's colours on a dark desktop: the dark set when the palette is dark and the user
// chose no colour, the user's colour whenever the settings file holds one, and a settings file
// that never gains a colour the user did not choose. When the desktop switches between light
// and dark while the program runs, the calendar follows, and a colour the user chose, before
// the start or while it runs, stays.
#include "app/desktop/qt_colour_scheme.h"

#include "support/main_form_harness.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QtTest>

#include <fstream>
#include <iterator>

namespace
{
QPalette dark_palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(32, 32, 32));
    p.setColor(QPalette::WindowText, QColor(224, 224, 224));
    p.setColor(QPalette::Base, QColor(24, 24, 24));
    p.setColor(QPalette::Text, QColor(224, 224, 224));
    return p;
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

class qt_colour_scheme_test : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void a_dark_palette_gives_the_dark_set()
    {
        QVERIFY(!palette_is_dark(QApplication::style()->standardPalette()));
        QVERIFY(palette_is_dark(dark_palette()));
        QCOMPARE(colour_scheme_for(dark_palette()).block_colour, dark_colour_scheme().block_colour);
        QCOMPARE(colour_scheme_for(QApplication::style()->standardPalette()).block_colour,
                 t_colour(65535));
    }

    void the_window_draws_dark_and_keeps_the_users_colours()
    {
        QApplication::setPalette(dark_palette());
        main_form_harness h(encode_date_time({2031, 3, 20, 10, 40}));
        {
            std::ofstream(h.dir.file("horavex.ini"), std::ios::binary)
                << "[Window]\r\nX=20\r\nY=20\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n"
                   "[Options]\r\nHints=0\r\nBitmapped Background=0\r\nBlock Colour=255\r\n";
        }
        auto form = h.make_form();
        const t_colour_scheme dark = dark_colour_scheme();
        QCOMPARE(form->settings.block_colour, t_colour(255)); // the user's red faces
        QCOMPARE(form->settings.background_colour, dark.background_colour);
        QCOMPARE(form->settings.titles_font_colour, dark.titles_font_colour);
        QCOMPARE(form->settings.drawing_colours.strip, dark.drawing.strip);

        // The picture's background is the dark one.
        const QImage shot = form->CalendarPaintBox->grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2), QColor(12, 34, 42));

        form->close(); // writes the settings, as Exit does
        QVERIFY(!form->isVisible());
        const std::string ini = read_all(h.dir.file("horavex.ini"));
        QVERIFY2(ini.find("Block Colour=255\r\n") != std::string::npos, ini.c_str());
        for (const char* key : {"Crosshair Colour", "Background Colour", "Titles Font Colour",
                                "Messages Font Colour"})
            QVERIFY2(ini.find(key) == std::string::npos, ini.c_str());
    }

    void a_palette_change_while_running_is_followed()
    {
        const QPalette light = QApplication::style()->standardPalette();
        QApplication::setPalette(light);
        main_form_harness h(encode_date_time({2031, 3, 20, 10, 40}));
        {
            std::ofstream(h.dir.file("horavex.ini"), std::ios::binary)
                << "[Window]\r\nX=20\r\nY=20\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n"
                   "[Options]\r\nHints=0\r\nBitmapped Background=0\r\nBlock Colour=255\r\n";
        }
        auto form = h.make_form();
        const t_colour_scheme dark = dark_colour_scheme();
        const t_colour_scheme bright = light_colour_scheme();
        const auto corner = [&form]
        { return form->CalendarPaintBox->grab().toImage().pixelColor(2, 2); };
        const QColor light_background = corner();
        QCOMPARE(form->settings.background_colour, bright.background_colour);
        QVERIFY(light_background != QColor(12, 34, 42));

        // The desktop goes dark: the calendar takes the dark set and is drawn again.
        paint_counter paints(form->CalendarPaintBox);
        QApplication::setPalette(dark_palette());
        QTRY_VERIFY(paints.paints > 0);
        QCOMPARE(form->settings.background_colour, dark.background_colour);
        QCOMPARE(form->settings.titles_font_colour, dark.titles_font_colour);
        QCOMPARE(form->settings.crosshair_colour, dark.crosshair_colour);
        QCOMPARE(form->settings.drawing_colours.strip, dark.drawing.strip);
        QCOMPARE(form->settings.drawing_colours.present, dark.drawing.present);
        QCOMPARE(form->settings.block_colour, t_colour(255)); // the user's, from the file
        QCOMPARE(corner(), QColor(12, 34, 42));

        // The user picks a crosshair colour in the dark; back in the light it stays.
        h.dialogs.colour_answers.push_back(t_colour(0x00ff00));
        form->CrossHairItmClick();
        QCOMPARE(form->settings.crosshair_colour, t_colour(0x00ff00));
        QApplication::setPalette(light);
        QTRY_COMPARE(corner(), light_background);
        QCOMPARE(form->settings.background_colour, bright.background_colour);
        QCOMPARE(form->settings.titles_font_colour, bright.titles_font_colour);
        QCOMPARE(form->settings.drawing_colours.strip, bright.drawing.strip);
        QCOMPARE(form->settings.crosshair_colour, t_colour(0x00ff00));
        QCOMPARE(form->settings.block_colour, t_colour(255));

        // Only what the user chose reaches the settings file.
        form->close();
        QVERIFY(!form->isVisible());
        const std::string ini = read_all(h.dir.file("horavex.ini"));
        QVERIFY2(ini.find("Block Colour=255\r\n") != std::string::npos, ini.c_str());
        QVERIFY2(ini.find("Crosshair Colour=65280\r\n") != std::string::npos, ini.c_str());
        for (const char* key : {"Background Colour", "Titles Font Colour", "Messages Font Colour"})
            QVERIFY2(ini.find(key) == std::string::npos, ini.c_str());
    }

    void a_light_palette_keeps_the_given_colours()
    {
        main_form_harness h(encode_date_time({2031, 3, 20, 10, 40}));
        auto form = h.make_form();
        QCOMPARE(form->settings.block_colour, t_colour(65535));
        QCOMPARE(form->settings.background_colour, t_colour(16776960));
        QCOMPARE(form->settings.drawing_colours.strip, cl_silver);
    }
};

QTEST_MAIN(qt_colour_scheme_test)
#include "qt_colour_scheme_test.moc"
