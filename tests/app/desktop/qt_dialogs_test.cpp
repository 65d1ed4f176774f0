// The Qt dialogs: the file filter's translation, and the modal boxes answered as a user
// would, by a step queued before each box opens.
#include "app/desktop/qt_dialogs.h"

#include "settings/expiry_days_command.h"
#include "support/when_modal.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>

#include <functional>

// Drives the real dialogs class through its public calls and checks both what each box shows and
// what the call returns. The box calls return only once their box is closed, so a test first hands
// when_modal a lambda, then makes the call; the lambda copies what it sees into the test's locals
// and closes the box, and the comparisons follow after the call. When one box leads to another,
// the step for the next is queued from inside the current one. Each test builds its own qt_dialogs
// without a parent, so no state passes between tests.
class qt_dialogs_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row, so the two names must stay paired.
    void file_filter_data();
    void file_filter();
    void input_box_shows_caption_prompt_and_text();
    void input_box_cancel_gives_nothing();
    void expiry_days_ends_on_cancel_after_a_refusal_data();
    void expiry_days_ends_on_cancel_after_a_refusal();
    void colour_dialog_says_which_colour_it_sets();
    void message_box_kinds_data();
    void message_box_kinds();
    void graphics_form_cancel_leaves_options_alone();
    void save_file_name_offers_the_name_and_adds_its_extension();
};

void qt_dialogs_test::file_filter_data()
{
    // QFETCH looks columns up by these names and types, so a renamed column needs the same change
    // in the test body.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one entry") << ".bmp files|*.bmp"
                               << ".bmp files (*.bmp)";
    // Labels and patterns alternate between the bars: four parts make two entries, each pattern
    // goes into parentheses after its label, and ";;" separates the entries.
    QTest::newRow("two entries") << "Pictures|*.bmp|All files|*"
                                 << "Pictures (*.bmp);;All files (*)";
    QTest::newRow("empty") << ""
                           << "";
}

void qt_dialogs_test::file_filter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(qt_file_filter(filter.toStdString()), expected);
}

void qt_dialogs_test::input_box_shows_caption_prompt_and_text()
{
    qt_dialogs dialogs(nullptr);
    QString caption, prompt, text;
    when_modal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<QInputDialog*>(modal);
            // A failed check in here returns from the lambda only; the test is marked failed, but
            // its body goes on once the box closes.
            QVERIFY(box);
            caption = box->windowTitle();
            prompt = box->labelText();
            text = box->textValue();
            box->findChild<QLineEdit*>()->setText(QStringLiteral("  12"));
            box->accept();
        });

    const auto answer = dialogs.input_box("Expiry Days", "Enter a number: ", "7x");

    QCOMPARE(caption, QStringLiteral("Expiry Days"));
    QCOMPARE(prompt, QStringLiteral("Enter a number: "));
    QCOMPARE(text, QStringLiteral("7x"));
    // The leading spaces come back untouched: input_box neither trims nor parses, which is left to
    // its caller.
    QCOMPARE(answer, std::optional<std::string>("  12"));
}

void qt_dialogs_test::colour_dialog_says_which_colour_it_sets()
{
    qt_dialogs dialogs(nullptr);
    QString title;
    QColor offered;
    when_modal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<QColorDialog*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            // Read before the new colour is set, so this is the colour the dialog opened with.
            offered = box->currentColor();
            box->setCurrentColor(QColor(12, 34, 56));
            box->accept();
        });
    const auto chosen = dialogs.choose_colour(rgb(200, 100, 50), false, "Crosshair Color");
    QCOMPARE(title, QStringLiteral("Crosshair Color"));
    // Three different channel values catch a swap of red and blue, which would give 50, 100, 200
    // here.
    QCOMPARE(offered, QColor(200, 100, 50));
    QCOMPARE(chosen, std::optional<t_colour>(rgb(12, 34, 56)));
}

void qt_dialogs_test::input_box_cancel_gives_nothing()
{
    qt_dialogs dialogs(nullptr);
    when_modal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // Cancelling gives an empty optional, distinct from an accepted empty text, even though the
    // box held "7".
    QVERIFY(!dialogs.input_box("Expiry Days", "Enter a number: ", "7").has_value());
}

void qt_dialogs_test::expiry_days_ends_on_cancel_after_a_refusal_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close button") << "close";
}

// The real boxes: a refused number, its message, then the box again, which Cancel, Esc or its
// close button end, keeping the old value and opening nothing more.
void qt_dialogs_test::expiry_days_ends_on_cancel_after_a_refusal()
{
    QFETCH(QString, way);
    qt_dialogs dialogs(nullptr);
    t_settings settings;
    settings.expiry_days = 9;
    QStringList seen;
    // Kept in a named local because it is queued two levels down and runs last; it must outlive
    // both lambdas below.
    std::function<void(QWidget*)> leave = [&](QWidget* modal)
    {
        auto* box = qobject_cast<QInputDialog*>(modal);
        QVERIFY(box);
        seen << QStringLiteral("box again: ") + box->textValue();
        if (way == QLatin1String("cancel"))
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    };
    when_modal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<QInputDialog*>(modal);
            QVERIFY(box);
            box->findChild<QLineEdit*>()->setText(QStringLiteral("61"));
            // Queued before accept, since accepting lets the command go on to its message. This
            // lambda runs after the outer one is done, so it may use the test's locals but not box
            // or modal.
            when_modal(
                [&](QWidget* message)
                {
                    seen << QStringLiteral("refused");
                    when_modal(leave);
                    qobject_cast<QMessageBox*>(message)->button(QMessageBox::Ok)->click();
                });
            box->accept();
        });

    // The command returns after the second box: nothing else is left open.
    QVERIFY(!expiry_days_click(settings, dialogs));
    QVERIFY(!QApplication::activeModalWidget());
    // Pins the order as well as the count, and shows that the second box offers the refused 61
    // again, not the stored 9.
    QCOMPARE(seen, QStringList({QStringLiteral("refused"), QStringLiteral("box again: 61")}));
    QCOMPARE(settings.expiry_days, 9);
}

void qt_dialogs_test::message_box_kinds_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    // The icon is cast because the column is declared as int, and QFETCH needs the same type.
    QTest::newRow("plain") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
}

void qt_dialogs_test::message_box_kinds()
{
    QFETCH(bool, error);
    QFETCH(int, icon);
    qt_dialogs dialogs(nullptr);
    QString text;
    // No icon has this value (NoIcon is 0), so the plain row can't pass unless the step really
    // ran.
    int shown_icon = -1;
    when_modal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            shown_icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });

    dialogs.message_box("Unable to open Help file)",
                        error ? t_message_kind::error : t_message_kind::information);

    QCOMPARE(text, QStringLiteral("Unable to open Help file)"));
    QCOMPARE(shown_icon, icon);
}

void qt_dialogs_test::graphics_form_cancel_leaves_options_alone()
{
    qt_dialogs dialogs(nullptr);
    t_graphics_options options{true, "jade.bmp", 1};
    when_modal(
        [](QWidget* modal)
        {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Graphics"));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    QVERIFY(!dialogs.graphics_form(options));
    QCOMPARE(options.background_bitmap_file, std::string("jade.bmp"));

    // The first step was used up by the cancelled form, so the second opening needs its own. The
    // button is found by its object name.
    when_modal([](QWidget* modal) { modal->findChild<QPushButton*>("OKBitBtn")->click(); });
    QVERIFY(dialogs.graphics_form(options));
}

void qt_dialogs_test::save_file_name_offers_the_name_and_adds_its_extension()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    qt_dialogs dialogs(nullptr);
    bool saving = false;
    QString offered, filters;
    when_modal(
        [&](QWidget* modal)
        {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            saving = dialog->acceptMode() == QFileDialog::AcceptSave;
            filters = dialog->nameFilters().join(QStringLiteral(";;"));
            // This is the object name inside Qt's own file dialog; a native platform dialog has no
            // such child.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            offered = name->text();
            dialog->setDirectory(folder.path());
            name->setText(QStringLiteral("trip"));
            // QFileDialog declares accept as protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });

    const auto answer = dialogs.save_file_name("iCalendar files|*.ics", "horavex.ics");

    QVERIFY(saving);
    QCOMPARE(offered, QStringLiteral("horavex.ics"));
    QCOMPARE(filters, QStringLiteral("iCalendar files (*.ics)"));
    // "trip" was typed without an extension; ".ics" is added from the filter's "*.ics", and the
    // path lies in the folder set in the dialog.
    QCOMPARE(answer, std::optional<std::string>(folder.filePath("trip.ics").toStdString()));

    when_modal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QVERIFY(!dialogs.save_file_name("iCalendar files|*.ics", "horavex.ics"));
}

// Supplies main with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(qt_dialogs_test)
#include "qt_dialogs_test.moc"
