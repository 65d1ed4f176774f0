// The Graphics dialog: its start from the options, the background check box, button and
// label rules, OK's mapping back to the options, and the ways of leaving without change.
#include "options/TGraphicsForm.h"
#include "support/fake_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace
{
const std::string stored_file = "pictures/jade.bmp";
const std::string picked_file = "pictures/my holiday <1>.bmp";

struct graphics_form_fixture
{
    explicit graphics_form_fixture(t_graphics_options start)
        : options(start), form(options, dialogs)
    {
        form.show();
    }

    template <typename T> T* component(const char* name)
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    QCheckBox* check() { return component<QCheckBox>("BackgroundCheckBox"); }
    QPushButton* load_button() { return component<QPushButton>("BackgroundButton"); }
    QLabel* label() { return component<QLabel>("BackgroundLabel"); }
    QRadioButton* radio(int level)
    {
        static const char* const names[] = {"MinRadioButton", "TwoDRadioButton",
                                            "ThreeDRadioButton"};
        return component<QRadioButton>(names[level]);
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void pick(const std::string& file)
    {
        dialogs.file_answers.push_back(file);
        click(load_button());
    }

    fake_dialogs dialogs;
    t_graphics_options options;
    TGraphicsForm form;
};
} // namespace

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
};

void TGraphicsForm_test::opens_showing_the_options_data()
{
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
    QCOMPARE(f.label()->text(), bitmapped ? QString::fromStdString(stored_file) : QString());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.radio(i)->isChecked(), i == level);
}

void TGraphicsForm_test::reticking_shows_the_stored_file_and_ok_keeps_it()
{
    graphics_form_fixture f({true, stored_file, 1});
    f.pick(picked_file);
    QCOMPARE(f.label()->text(), QString::fromStdString(picked_file));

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
    f.dialogs.file_answers.push_back(std::nullopt);
    f.click(f.load_button());
    QCOMPARE(f.label()->text(), QString::fromStdString(stored_file));
}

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
    f.click(f.check());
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
    f.pick(picked_file);
    f.click(f.check());
    f.click(f.radio(2));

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

QTEST_MAIN(TGraphicsForm_test)
#include "TGraphicsForm_test.moc"
