// The Graphics dialog: its start from the options, the background check box, button and
// label rules, OK's mapping back to the options, the ways of leaving without change, and its
// layout at the desktop's font and at a larger one.
#include "options/TGraphicsForm.h"
#include "support/fake_dialogs.h"
#include "support/layout_checks.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace
{
// The stored and the picked name differ, so a check on the label or the options tells which of the
// two was kept.
const std::string stored_file = "pictures/jade.bmp";
// The space and the angle brackets must come through unchanged; a name split at the space or read
// as markup would fail the comparisons.
const std::string picked_file = "pictures/my holiday <1>.bmp";
// The design's client area, in pixels at 120 pixels per inch.
const QSize design_size(375, 290);
// Scales design_size to the screen: at 96 pixels per inch the factor is 0.8, which makes 375 x 290
// a least size of 300 x 232.
constexpr int design_dpi = 120;

// A shown form together with the options it edits and the fake dialogs that answer it. Tests work
// the real widgets through the helpers, then read options to see what the form wrote back and
// dialogs to see what it asked for.
struct graphics_form_fixture
{
    // The start is taken by value and copied into options, so a second fixture built from the
    // options of a first one leaves those untouched.
    explicit graphics_form_fixture(t_graphics_options start)
        : options(start), form(options, dialogs)
    {
        // Shown with show() rather than exec(), so no modal loop takes over and the test can go on
        // clicking; result() still tells how the form was left.
        form.show();
    }

    // Finds by class and object name together and gives null when either does not match. The
    // helpers use the result unchecked, so these names have to stay the same as the form's.
    template <typename T> T* component(const char* name)
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    QCheckBox* check() { return component<QCheckBox>("BackgroundCheckBox"); }
    QPushButton* load_button() { return component<QPushButton>("BackgroundButton"); }
    QLabel* label() { return component<QLabel>("BackgroundLabel"); }
    // The index is the graphics level itself, 0 to 2; no other value may be passed.
    QRadioButton* radio(int level)
    {
        static const char* const names[] = {"MinRadioButton", "TwoDRadioButton",
                                            "ThreeDRadioButton"};
        return component<QRadioButton>(names[level]);
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Queues the answer before the click, because the click is handled before mouseClick returns
    // and the file dialog is asked within it. The background must be ticked, since the button is
    // disabled otherwise.
    void pick(const std::string& file)
    {
        dialogs.file_answers.push_back(file);
        click(load_button());
    }

    // Members are built in this order and destroyed in reverse. The form works on the other two,
    // so it has to stay last: built after them and gone before them.
    fake_dialogs dialogs;
    t_graphics_options options;
    TGraphicsForm form;
};
} // namespace

// Qt Test runs each private slot as a test, and first calls the slot of the same name ending in
// _data, if there is one, to fill its table. The two names must therefore change together. Every
// test row builds its own fixture, so no choice carries over.
class TGraphicsForm_test : public QObject
{
    Q_OBJECT

private slots:
    void opens_showing_the_options_data();
    void opens_showing_the_options();
    void reticking_shows_the_stored_file_and_ok_keeps_it();
    void picked_file_is_taken_on_ok();
    void cancelled_file_dialog_keeps_the_label();
    void unticked_ok_keeps_the_stored_file();
    void ok_maps_the_radio_buttons_to_levels_data();
    void ok_maps_the_radio_buttons_to_levels();
    void enter_presses_ok();
    void leaving_without_ok_changes_nothing_data();
    void leaving_without_ok_changes_nothing();
    void laid_out_at_the_desktop_font_data();
    void laid_out_at_the_desktop_font();
    void follows_the_desktop_font_while_open();
    void a_long_path_keeps_the_dialog_size();
    void tab_lands_on_the_checked_radio_button_data();
    void tab_lands_on_the_checked_radio_button();
    void buttons_come_from_the_desktops_button_box();
};

void TGraphicsForm_test::opens_showing_the_options_data()
{
    // QFETCH looks a column up by its name and type, so both must match the test function below.
    QTest::addColumn<bool>("bitmapped");
    QTest::addColumn<int>("level");
    QTest::newRow("bitmap on, minimal") << true << 0;
    QTest::newRow("bitmap on, 2D") << true << 1;
    QTest::newRow("bitmap off, 3D") << false << 2;
    QTest::newRow("bitmap off, 2D") << false << 1;
}

void TGraphicsForm_test::opens_showing_the_options()
{
    QFETCH(bool, bitmapped);
    QFETCH(int, level);
    graphics_form_fixture f({bitmapped, stored_file, level});

    QCOMPARE(f.check()->isChecked(), bitmapped);
    QCOMPARE(f.load_button()->isEnabled(), bitmapped);
    // With the background off the label is empty even though a file is stored; the name must not
    // show through.
    QCOMPARE(f.label()->text(), bitmapped ? QString::fromStdString(stored_file) : QString());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.radio(i)->isChecked(), i == level);
}

// A pick lives only until the box is unticked. Ticking it again brings back the file from the
// options, and OK then writes that one.
void TGraphicsForm_test::reticking_shows_the_stored_file_and_ok_keeps_it()
{
    graphics_form_fixture f({true, stored_file, 1});
    f.pick(picked_file);
    QCOMPARE(f.label()->text(), QString::fromStdString(picked_file));

    // Each click toggles the box: this one clears the label and disables the button, the next one
    // undoes both.
    f.click(f.check());
    QCOMPARE(f.label()->text(), QString());
    QVERIFY(!f.load_button()->isEnabled());
    f.click(f.check());
    QCOMPARE(f.label()->text(), QString::fromStdString(stored_file));
    QVERIFY(f.load_button()->isEnabled());

    f.click(f.component<QPushButton>("OKBitBtn"));
    QCOMPARE(f.form.result(), int(QDialog::Accepted));
    QCOMPARE(f.options.background_bitmap_file, stored_file);
    QVERIFY(f.options.bitmapped_background);
    // One entry, from the pick alone: ticking the box must not open a file dialog. The entry is
    // the filter that the form passed.
    QCOMPARE(f.dialogs.file_calls, std::vector<std::string>{".bmp files|*.bmp"});
}

void TGraphicsForm_test::picked_file_is_taken_on_ok()
{
    graphics_form_fixture f({true, stored_file, 1});
    f.pick(picked_file);
    f.click(f.component<QPushButton>("OKBitBtn"));
    QCOMPARE(f.options.background_bitmap_file, picked_file); // markup-like names stay as they are
}

void TGraphicsForm_test::cancelled_file_dialog_keeps_the_label()
{
    graphics_form_fixture f({true, stored_file, 1});
    // An empty optional plays the user leaving the file dialog without choosing.
    f.dialogs.file_answers.push_back(std::nullopt);
    f.click(f.load_button());
    QCOMPARE(f.label()->text(), QString::fromStdString(stored_file));
}

// The pick comes before the unticking, so OK has a different name at hand and must still leave the
// stored one in the options while switching the background off.
void TGraphicsForm_test::unticked_ok_keeps_the_stored_file()
{
    graphics_form_fixture f({true, stored_file, 1});
    f.pick(picked_file);
    f.click(f.check());
    f.click(f.component<QPushButton>("OKBitBtn"));
    QVERIFY(!f.options.bitmapped_background);
    QCOMPARE(f.options.background_bitmap_file, stored_file);

    // Ticked again in a new dialog, the same file is shown.
    graphics_form_fixture again(f.options);
    QVERIFY(!again.load_button()->isEnabled());
    again.click(again.check());
    QCOMPARE(again.label()->text(), QString::fromStdString(stored_file));
}

// Covers each level as the target, including a click on the button that is already checked.
void TGraphicsForm_test::ok_maps_the_radio_buttons_to_levels_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("clicked");
    QTest::newRow("2D to minimal") << 1 << 0;
    QTest::newRow("minimal to 2D") << 0 << 1;
    QTest::newRow("2D to 3D") << 1 << 2;
    QTest::newRow("3D kept") << 2 << 2;
}

void TGraphicsForm_test::ok_maps_the_radio_buttons_to_levels()
{
    QFETCH(int, start);
    QFETCH(int, clicked);
    graphics_form_fixture f({false, stored_file, start});
    f.click(f.radio(clicked));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.radio(i)->isChecked(), i == clicked); // one group: exactly one is chosen
    f.click(f.component<QPushButton>("OKBitBtn"));
    QCOMPARE(f.options.graphics_level, clicked);
}

void TGraphicsForm_test::enter_presses_ok()
{
    graphics_form_fixture f({true, stored_file, 1});
    f.form.activateWindow();
    f.check()->setFocus();
    // Unticks the box, so that the cleared option at the end proves that Enter took the OK path
    // and did not just close the form.
    f.click(f.check());
    // A check box does not use Return itself; the key passes on to the dialog, which presses its
    // default button.
    QTest::keyClick(f.check(), Qt::Key_Return);
    QCOMPARE(f.form.result(), int(QDialog::Accepted));
    QVERIFY(!f.options.bitmapped_background);
}

void TGraphicsForm_test::leaving_without_ok_changes_nothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void TGraphicsForm_test::leaving_without_ok_changes_nothing()
{
    QFETCH(QString, way);
    graphics_form_fixture f({true, stored_file, 1});
    // All three settings are changed before leaving, so a form that wrote any of them early would
    // fail one of the comparisons at the end.
    f.pick(picked_file);
    f.click(f.check());
    f.click(f.radio(2));

    // Any text other than the first two closes the window, so a new row in the table needs a
    // branch of its own here.
    if (way == "cancel")
        f.click(f.component<QPushButton>("BitBtn2"));
    else if (way == "escape")
        QTest::keyClick(&f.form, Qt::Key_Escape);
    else
        f.form.close();

    QVERIFY(!f.form.isVisible());
    QCOMPARE(f.form.result(), int(QDialog::Rejected));
    QVERIFY(f.options.bitmapped_background);
    QCOMPARE(f.options.background_bitmap_file, stored_file);
    QCOMPARE(f.options.graphics_level, 1);
}

void TGraphicsForm_test::laid_out_at_the_desktop_font_data()
{
    QTest::addColumn<double>("font_factor");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font twice as large") << 2.0;
}

void TGraphicsForm_test::laid_out_at_the_desktop_font()
{
    QFETCH(double, font_factor);
    // Made before the fixture, so the form is built under the scaled font, and destroyed after it,
    // when the application font goes back.
    const layout_checks::scaled_application_font font(font_factor);
    graphics_form_fixture f({true, stored_file, 1});
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));

    // QFontInfo gives the font really used, which makes the sizes comparable whether they were set
    // in points or in pixels.
    QCOMPARE(QFontInfo(f.form.font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    QCOMPARE(f.form.font().family(), QApplication::font().family());
    QCOMPARE(f.label()->font().pointSizeF(), QApplication::font().pointSizeF());
    // Only a lower bound, since a larger font may need more room than the design gives.
    const QSize least = design_size * (f.form.logicalDpiY() / double(design_dpi));
    QVERIFY2(f.form.width() >= least.width() && f.form.height() >= least.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(f.form.width()).arg(f.form.height())));
    QCOMPARE(f.form.minimumSize(), f.form.maximumSize()); // a fixed border
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(f.form));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::outside_the_window(f.form));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(f.form));
}

void TGraphicsForm_test::follows_the_desktop_font_while_open()
{
    graphics_form_fixture f({true, stored_file, 1});
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    const QSize at_default = f.form.size();
    {
        // The scaled font lasts until the end of this block; the size check after the block relies
        // on its being put back there.
        const layout_checks::scaled_application_font font(2.0);
        // The font change reaches the open form through events, so the size is polled. Twice the
        // font must give more than one and a half times the size: from 300 wide, over 450.
        QTRY_VERIFY(f.form.width() > at_default.width() * 3 / 2);
        QTRY_VERIFY(f.form.height() > at_default.height() * 3 / 2);
        // The layouts settle over a few rounds of posted events.
        QTRY_VERIFY(layout_checks::crossing_frame_lines(f.form).isEmpty());
        VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(f.form));
    }
    QTRY_COMPARE(f.form.size(), at_default);
}

void TGraphicsForm_test::a_long_path_keeps_the_dialog_size()
{
    graphics_form_fixture f({true, stored_file, 1});
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    const QSize before = f.form.size();
    // 126 characters with no space to break at, so a label that asked for the full width of its
    // text would widen the form.
    const std::string long_path = "/" + std::string(60, 'd') + "/" + std::string(60, 'e') + ".bmp";
    f.pick(long_path);
    // Lets posted layout requests run first; without this a form about to grow would still show
    // its old size.
    QCoreApplication::processEvents();

    QCOMPARE(f.form.size(), before);
    QCOMPARE(f.label()->text(), QString::fromStdString(long_path));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(f.form));
    f.click(f.component<QPushButton>("OKBitBtn"));
    QCOMPARE(f.options.background_bitmap_file, long_path);
}

void TGraphicsForm_test::tab_lands_on_the_checked_radio_button_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("minimal") << 0;
    QTest::newRow("2D") << 1;
    QTest::newRow("3D") << 2;
}

// Tab from the button before the group lands on the checked radio button, and after the arrow
// keys moved the choice, on the new one; Tab once more leaves the group.
void TGraphicsForm_test::tab_lands_on_the_checked_radio_button()
{
    QFETCH(int, level);
    graphics_form_fixture f({true, stored_file, level});
    f.form.activateWindow();
    // Only an active window has a focus widget, so the keys below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.load_button()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.radio(level));

    // Goes round the group: 0 to 1, 1 to 2, 2 to 0. The first two take one Down, the last takes
    // two Ups.
    const int next = (level + 1) % 3;
    QTest::keyClick(f.radio(level), next > level ? Qt::Key_Down : Qt::Key_Up);
    if (next == 0) // Up from 3D reaches 2D first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(f.radio(next)->isChecked());
    // Starts again from before the group, to show that the place where Tab lands follows the new
    // choice and not the one at opening.
    f.load_button()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.radio(next));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()) == nullptr);
}

void TGraphicsForm_test::buttons_come_from_the_desktops_button_box()
{
    graphics_form_fixture f({true, stored_file, 1});
    auto* box = f.form.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    // Compares pointers: the named components must be the box's own buttons, not others that look
    // like them.
    QCOMPARE(box->button(QDialogButtonBox::Ok), f.component<QPushButton>("OKBitBtn"));
    QCOMPARE(box->button(QDialogButtonBox::Cancel), f.component<QPushButton>("BitBtn2"));
    QVERIFY(f.component<QPushButton>("OKBitBtn")->isDefault());
}

QTEST_MAIN(TGraphicsForm_test)
#include "TGraphicsForm_test.moc"
