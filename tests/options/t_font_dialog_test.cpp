// The font dialog: what each kind offers, the size limits, the choice it hands back, and its
// layout at the desktop's font and at a larger one.
#include "options/t_font_dialog.h"
#include "support/layout_checks.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QtTest>

namespace
{
// Two styles set and two clear, so a check box wired to the wrong style shows up. The size lies
// within 5 to 18 and is not altered on the way through.
const t_font_choice messages_start{"Arial", rgb(0, 0, 255), 12, fs_italic | fs_strike_out};
} // namespace

// Most tests never show the dialog: they set its child widgets directly, found by object name, and
// read choice(). Only the layout test needs a window on screen.
class t_font_dialog_test : public QObject
{
    Q_OBJECT

private slots:
    void messages_kind_shows_the_initial_font();
    void size_is_limited_to_5_to_18_data();
    void size_is_limited_to_5_to_18();
    void messages_kind_hands_back_every_change();
    void titles_kind_offers_face_and_colour_only();
    void face_picked_from_the_list_is_taken();
    void laid_out_at_the_desktop_font_data();
    void laid_out_at_the_desktop_font();
};

void t_font_dialog_test::messages_kind_shows_the_initial_font()
{
    t_font_dialog dialog(messages_start, t_font_dialog_kind::messages);

    QCOMPARE(dialog.findChild<QSpinBox*>("SizeSpinBox")->value(), 12);
    QVERIFY(!dialog.findChild<QCheckBox*>("BoldCheckBox")->isChecked());
    QVERIFY(dialog.findChild<QCheckBox*>("ItalicCheckBox")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>("UnderlineCheckBox")->isChecked());
    QVERIFY(dialog.findChild<QCheckBox*>("StrikeOutCheckBox")->isChecked());
    // Confirmed untouched, the dialog gives back exactly what it was given, even where the
    // system shows a substitute for the face.
    const t_font_choice chosen = dialog.choice();
    QCOMPARE(chosen.name, messages_start.name);
    QCOMPARE(chosen.colour, messages_start.colour);
    QCOMPARE(chosen.size, messages_start.size);
    QCOMPARE(chosen.style, messages_start.style);
}

void t_font_dialog_test::size_is_limited_to_5_to_18_data()
{
    QTest::addColumn<int>("initial");
    // A typed value of -1 means that nothing is typed, which leaves the initial size alone to be
    // limited: 40 becomes 18 and 2 becomes 5.
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("result");
    QTest::newRow("within") << 9 << 14 << 14;
    QTest::newRow("smallest") << 9 << 5 << 5;
    QTest::newRow("largest") << 9 << 18 << 18;
    QTest::newRow("below") << 9 << 4 << 5;
    QTest::newRow("above") << 9 << 30 << 18;
    QTest::newRow("initial above") << 40 << -1 << 18;
    QTest::newRow("initial below") << 2 << -1 << 5;
}

void t_font_dialog_test::size_is_limited_to_5_to_18()
{
    QFETCH(int, initial);
    QFETCH(int, typed);
    QFETCH(int, result);
    t_font_choice start = messages_start;
    start.size = initial;
    t_font_dialog dialog(start, t_font_dialog_kind::messages);
    // Without this condition -1 would go into the spin box and be raised to the minimum, so the
    // row starting at 40 would give 5 instead of 18.
    if (typed >= 0)
        dialog.findChild<QSpinBox*>("SizeSpinBox")->setValue(typed);
    QCOMPARE(dialog.choice().size, result);
}

// Starts from italic and strike-out. Bold and underline are added, italic is taken away and
// strike-out is left alone, so the result must hold both the changes and the untouched style.
void t_font_dialog_test::messages_kind_hands_back_every_change()
{
    t_font_dialog dialog(messages_start, t_font_dialog_kind::messages);
    dialog.findChild<QCheckBox*>("BoldCheckBox")->setChecked(true);
    dialog.findChild<QCheckBox*>("ItalicCheckBox")->setChecked(false);
    dialog.findChild<QCheckBox*>("UnderlineCheckBox")->setChecked(true);
    dialog.findChild<QSpinBox*>("SizeSpinBox")->setValue(7);

    const t_font_choice chosen = dialog.choice();
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(chosen.style, t_font_style(fs_bold | fs_underline | fs_strike_out));
    QCOMPARE(chosen.size, 7);
}

// Size and style have no widgets in this kind, yet they must come back as given: 8 and bold here,
// not some default.
void t_font_dialog_test::titles_kind_offers_face_and_colour_only()
{
    const t_font_choice start{"Arial", rgb(128, 0, 128), 8, fs_bold};
    t_font_dialog dialog(start, t_font_dialog_kind::titles);

    QVERIFY(dialog.findChild<QFontComboBox*>("FaceComboBox"));
    QVERIFY(dialog.findChild<QWidget*>("ColourButton"));
    // Searched without a name, so any spin box or check box at all in the dialog fails the test.
    QVERIFY(!dialog.findChild<QSpinBox*>());
    QVERIFY(!dialog.findChild<QCheckBox*>());
    const t_font_choice chosen = dialog.choice();
    QCOMPARE(chosen.name, start.name);
    QCOMPARE(chosen.colour, start.colour);
    QCOMPARE(chosen.size, 8);
    QCOMPARE(chosen.style, t_font_style{fs_bold});
}

// An untouched dialog returns the name it was given, but after a pick the name must be the one in
// the list.
void t_font_dialog_test::face_picked_from_the_list_is_taken()
{
    t_font_dialog dialog(messages_start, t_font_dialog_kind::messages);
    auto* faces = dialog.findChild<QFontComboBox*>("FaceComboBox");
    // Needs at least two faces on the system, or there is no other one to pick.
    QVERIFY(faces->count() > 1);
    // Has to differ from the current index, because setting the same index again is no change and
    // the dialog would not hear of it.
    const int other = faces->currentIndex() == 0 ? 1 : 0;
    faces->setCurrentIndex(other);
    QCOMPARE(QString::fromStdString(dialog.choice().name), faces->itemText(other));
}

void t_font_dialog_test::laid_out_at_the_desktop_font_data()
{
    QTest::addColumn<t_font_dialog_kind>("kind");
    QTest::addColumn<double>("font_factor");
    QTest::addColumn<int>("size");
    QTest::newRow("titles, default font") << t_font_dialog_kind::titles << 1.0 << 9;
    QTest::newRow("titles, font twice as large") << t_font_dialog_kind::titles << 2.0 << 9;
    QTest::newRow("messages, default font") << t_font_dialog_kind::messages << 1.0 << 9;
    QTest::newRow("messages, largest size") << t_font_dialog_kind::messages << 1.0 << 18;
    QTest::newRow("messages, font twice as large") << t_font_dialog_kind::messages << 2.0 << 18;
}

void t_font_dialog_test::laid_out_at_the_desktop_font()
{
    QFETCH(t_font_dialog_kind, kind);
    QFETCH(double, font_factor);
    QFETCH(int, size);
    t_font_choice start = messages_start;
    start.size = size;
    start.style = fs_bold | fs_italic;

    // Measured in a block of its own, before the font is scaled and with the same start and kind,
    // so the font is the only difference between the two dialogs.
    QSize default_size;
    {
        t_font_dialog at_default(start, kind);
        at_default.show();
        default_size = at_default.size();
    }
    // Declared before the dialog, so the dialog is built with the scaled font and is gone before
    // the old font returns.
    const layout_checks::scaled_application_font font(font_factor);
    t_font_dialog dialog(start, kind);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(QFontInfo(dialog.font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    // At factor 1.0 both dialogs come out alike and a strict comparison would fail, so growth is
    // asked for only with the larger font, and then in both directions.
    if (font_factor > 1)
        QVERIFY(dialog.width() > default_size.width() && dialog.height() > default_size.height());
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(dialog));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::outside_the_window(dialog));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(dialog));
}

QTEST_MAIN(t_font_dialog_test)
#include "t_font_dialog_test.moc"
