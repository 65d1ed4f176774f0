// The appearance commands: what each presets in its dialog, what it takes back when the
// user confirms, that Cancel changes nothing, and the colour dialog's shared memory.
#include "settings/t_appearance_commands.h"
#include "support/fake_dialogs.h"

#include <QtTest>

#include <tuple>

namespace
{
auto fields(const t_settings& s)
{
    return std::tuple(s.block_colour, s.crosshair_colour, s.background_colour, s.titles_font_name,
                      s.titles_font_colour, s.messages_font_name, s.messages_font_colour,
                      s.messages_font_size, s.messages_font_style, s.bitmapped_background,
                      s.background_bitmap_file, s.graphics_level, s.expiry_days);
}

bool same(const t_settings& a, const t_settings& b)
{
    return fields(a) == fields(b);
}

t_settings start_settings()
{
    t_settings s;
    s.background_bitmap_file = "pictures/jade.bmp";
    return s;
}

enum class colour_command
{
    blocks,
    crosshair,
    background,
};

bool run(t_appearance_commands& commands, colour_command which)
{
    switch (which)
    {
    case colour_command::blocks:
        return commands.blocks_colour();
    case colour_command::crosshair:
        return commands.crosshair_colour();
    case colour_command::background:
        return commands.background_colour();
    }
    return false;
}

t_colour& setting_of(t_settings& s, colour_command which)
{
    switch (which)
    {
    case colour_command::blocks:
        return s.block_colour;
    case colour_command::crosshair:
        return s.crosshair_colour;
    case colour_command::background:
        break;
    }
    return s.background_colour;
}
} // namespace

Q_DECLARE_METATYPE(colour_command)

class t_appearance_commands_test : public QObject
{
    Q_OBJECT

private slots:
    void colour_command_sets_only_its_colour_data();
    void colour_command_sets_only_its_colour();
    void colour_command_cancel_changes_nothing_data();
    void colour_command_cancel_changes_nothing();
    void colour_dialog_opens_on_the_last_colour_chosen_by_any_command();
    void titles_font_takes_face_and_colour_only();
    void messages_font_takes_all_four_and_keeps_strike_out();
    void font_commands_cancel_changes_nothing();
    void titles_dialog_keeps_size_and_style_from_before();
    void graphics_level_confirmed_copies_the_options_back();
    void graphics_level_cancelled_changes_nothing();
};

void t_appearance_commands_test::colour_command_sets_only_its_colour_data()
{
    QTest::addColumn<colour_command>("which");
    QTest::addColumn<bool>("solid_only");
    QTest::addColumn<bool>("paint_box_black");
    QTest::newRow("blocks") << colour_command::blocks << false << false;
    QTest::newRow("crosshair") << colour_command::crosshair << true << false;
    QTest::newRow("background") << colour_command::background << false << true;
}

void t_appearance_commands_test::colour_command_sets_only_its_colour()
{
    QFETCH(colour_command, which);
    QFETCH(bool, solid_only);
    QFETCH(bool, paint_box_black);
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.colour_answers = {rgb(12, 34, 56)};

    QVERIFY(run(commands, which));

    t_settings expected = start_settings();
    setting_of(expected, which) = rgb(12, 34, 56);
    QVERIFY(same(settings, expected));
    QCOMPARE(dialogs.colour_calls.size(), std::size_t{1});
    QCOMPARE(dialogs.colour_calls[0].initial, cl_black); // never preset from the setting
    QCOMPARE(dialogs.colour_calls[0].solid_only, solid_only);
    QCOMPARE(commands.paint_box_black(), paint_box_black);
}

void t_appearance_commands_test::colour_command_cancel_changes_nothing_data()
{
    colour_command_sets_only_its_colour_data();
}

void t_appearance_commands_test::colour_command_cancel_changes_nothing()
{
    QFETCH(colour_command, which);
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.colour_answers = {rgb(1, 2, 3), std::nullopt};
    QVERIFY(commands.blocks_colour());
    const t_settings before = settings;

    QVERIFY(!run(commands, which));

    QVERIFY(same(settings, before));
    QCOMPARE(commands.paint_box_black(), false);
    QCOMPARE(commands.last_colour(), rgb(1, 2, 3));
}

void t_appearance_commands_test::colour_dialog_opens_on_the_last_colour_chosen_by_any_command()
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.colour_answers = {rgb(200, 0, 0), rgb(0, 200, 0), std::nullopt, rgb(0, 0, 200),
                              std::nullopt};

    commands.crosshair_colour();  // black at first, then red
    commands.blocks_colour();     // opens on the crosshair's red, then green
    commands.background_colour(); // opens on green, cancelled
    commands.crosshair_colour();  // still green, then blue
    commands.blocks_colour();     // opens on blue

    const std::vector<t_colour> opened_on{cl_black, rgb(200, 0, 0), rgb(0, 200, 0), rgb(0, 200, 0),
                                          rgb(0, 0, 200)};
    QCOMPARE(dialogs.colour_calls.size(), opened_on.size());
    for (std::size_t i = 0; i < opened_on.size(); ++i)
        QCOMPARE(dialogs.colour_calls[i].initial, opened_on[i]);
    QCOMPARE(settings.crosshair_colour, rgb(0, 0, 200));
    QCOMPARE(settings.block_colour, rgb(0, 200, 0));
    QCOMPARE(settings.background_colour, start_settings().background_colour);
}

void t_appearance_commands_test::titles_font_takes_face_and_colour_only()
{
    t_settings settings = start_settings();
    settings.titles_font_name = "Liberation Serif";
    settings.titles_font_colour = rgb(10, 20, 30);
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.font_answers = {t_font_choice{"Liberation Mono", rgb(40, 50, 60), 17,
                                          fs_bold | fs_underline | fs_strike_out}};
    const t_settings before = settings;

    QVERIFY(commands.titles_font());

    QCOMPARE(dialogs.font_calls.size(), std::size_t{1});
    QCOMPARE(dialogs.font_calls[0].kind, t_font_dialog_kind::titles);
    QCOMPARE(dialogs.font_calls[0].initial.name, std::string("Liberation Serif"));
    QCOMPARE(dialogs.font_calls[0].initial.colour, rgb(10, 20, 30));
    t_settings expected = before;
    expected.titles_font_name = "Liberation Mono";
    expected.titles_font_colour = rgb(40, 50, 60);
    QVERIFY(same(settings, expected));
}

void t_appearance_commands_test::messages_font_takes_all_four_and_keeps_strike_out()
{
    t_settings settings = start_settings();
    settings.messages_font_name = "Liberation Sans";
    settings.messages_font_colour = rgb(1, 1, 1);
    settings.messages_font_size = 11;
    settings.messages_font_style = fs_italic;
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.font_answers = {
        t_font_choice{"Liberation Serif", rgb(9, 8, 7), 16, fs_bold | fs_strike_out}};
    const t_settings before = settings;

    QVERIFY(commands.messages_font());

    QCOMPARE(dialogs.font_calls[0].kind, t_font_dialog_kind::messages);
    const t_font_choice& preset = dialogs.font_calls[0].initial;
    QCOMPARE(preset.name, std::string("Liberation Sans"));
    QCOMPARE(preset.colour, rgb(1, 1, 1));
    QCOMPARE(preset.size, 11);
    QCOMPARE(preset.style, t_font_style{fs_italic});
    t_settings expected = before;
    expected.messages_font_name = "Liberation Serif";
    expected.messages_font_colour = rgb(9, 8, 7);
    expected.messages_font_size = 16;
    expected.messages_font_style = fs_bold | fs_strike_out;
    QVERIFY(same(settings, expected));
    QVERIFY(settings.messages_font_style & fs_strike_out);
}

void t_appearance_commands_test::font_commands_cancel_changes_nothing()
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.font_answers = {std::nullopt, std::nullopt};
    const t_settings before = settings;

    QVERIFY(!commands.titles_font());
    QVERIFY(!commands.messages_font());

    QVERIFY(same(settings, before));
    QCOMPARE(dialogs.font_calls.size(), std::size_t{2});
}

// One font dialog serves both commands and the titles command presets only face and colour,
// so the size and style it shows are those the dialog held before.
void t_appearance_commands_test::titles_dialog_keeps_size_and_style_from_before()
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.font_answers = {std::nullopt, t_font_choice{"Arial", cl_blue, 14, fs_underline},
                            std::nullopt};

    commands.titles_font();
    commands.messages_font();
    commands.titles_font();

    QCOMPARE(dialogs.font_calls[0].initial.size, 8); // the dialog's own font at first
    QCOMPARE(dialogs.font_calls[0].initial.style, t_font_style{0});
    QCOMPARE(dialogs.font_calls[2].initial.size, 14);
    QCOMPARE(dialogs.font_calls[2].initial.style, t_font_style{fs_underline});
    QCOMPARE(dialogs.font_calls[2].initial.name, settings.titles_font_name);
}

void t_appearance_commands_test::graphics_level_confirmed_copies_the_options_back()
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.graphics_answer = [](t_graphics_options& options)
    {
        options = {false, "other.bmp", 2};
        return true;
    };
    const t_settings before = settings;

    QVERIFY(commands.graphics_level());

    QCOMPARE(dialogs.graphics_calls.size(), std::size_t{1});
    QCOMPARE(dialogs.graphics_calls[0].bitmapped_background, true);
    QCOMPARE(dialogs.graphics_calls[0].background_bitmap_file, std::string("pictures/jade.bmp"));
    QCOMPARE(dialogs.graphics_calls[0].graphics_level, 1);
    t_settings expected = before;
    expected.bitmapped_background = false;
    expected.background_bitmap_file = "other.bmp";
    expected.graphics_level = 2;
    QVERIFY(same(settings, expected));
}

void t_appearance_commands_test::graphics_level_cancelled_changes_nothing()
{
    t_settings settings = start_settings();
    fake_dialogs dialogs;
    t_appearance_commands commands(settings, dialogs);
    dialogs.graphics_answer = [](t_graphics_options& options)
    {
        options = {false, "other.bmp", 0}; // edits that the cancel throws away
        return false;
    };
    const t_settings before = settings;

    QVERIFY(!commands.graphics_level());

    QVERIFY(same(settings, before));
}

QTEST_APPLESS_MAIN(t_appearance_commands_test)
#include "t_appearance_commands_test.moc"
