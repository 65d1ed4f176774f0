// The program's texts in German and as written: the translation compiled into the build folder
// and Qt's own German, installed for a German locale, give the main window's menus, the
// dialogs, the Expiry Days boxes and the reports their German texts, with access letters of
// their own; without a translation (no locale set up, or a language the program has no
// translation for) every text is exactly the English one, and a path or number put into a
// text keeps its bytes in either language. The German dialogs are laid out without a cut text.
#include "app/desktop/TAboutForm.h"
#include "app/desktop/qt_dialogs.h"
#include "app/diary/t_message_loader.h"
#include "app/language/t_translations.h"
#include "app/start/t_ending_dialogs.h"
#include "app/window/TMainForm.h"
#include "messages/t_mess_file.h"
#include "options/TGraphicsForm.h"
#include "options/t_font_dialog.h"
#include "platform/t_recording_canvas.h"
#include "platform/translatable.h"
#include "render/t_hinter.h"
#include "settings/expiry_days_command.h"
#include "support/fake_dialogs.h"
#include "support/layout_checks.h"
#include "support/t_language.h"
#include "support/t_temp_folder.h"
#include "support/when_modal.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

// Fails the running test with every fault listed.
#define VERIFY_NO_FAULTS(faults)                                                                   \
    do                                                                                             \
    {                                                                                              \
        const QStringList listed_faults = (faults);                                                \
        QVERIFY2(listed_faults.isEmpty(), qPrintable(listed_faults.join(QStringLiteral("; "))));   \
    } while (false)

namespace
{
struct t_caption
{
    const char* name; // the component's object name; empty for the window itself
    const char* english;
    const char* german;
};

// The menu bar's menus and items, in their order.
const t_caption menu_captions[] = {
    {"FileMenu", "&File", "&Datei"},
    {"ExportItm", "&Export to iCalendar...", "Nach iCalendar &exportieren..."},
    {"ImportItm", "&Import iCalendar...", "iCalendar &importieren..."},
    {"ViewItm", "View &Log...", "Protokoll &anzeigen..."},
    {"ExitItm", "E&xit", "&Beenden"},
    {"Level1", "&Level", "&Ebene"},
    {"YrItm", "&Year", "&Jahr"},
    {"MthhItm", "&Month", "&Monat"},
    {"DayItm", "&Day", "&Tag"},
    {"HrItm", "&Hour", "&Stunde"},
    {"QtrhrItm", "&Qtr. Hour", "&Viertelstunde"},
    {"TodayItm", "&Today", "&Heute"},
    {"FindItm", "&Find...", "&Finden..."},
    {"OptionsMenu", "&Options", "&Optionen"},
    {"HintItm", "&Hints", "&Hinweise"},
    {"RemindersItm", "&Reminders", "&Erinnerungen"},
    {"SetFontsItm", "Set &Fonts...", "&Schriften..."},
    {"TitlesFontItm", "&Titles (Font and Color only)...", "&Titel (nur Schriftart und Farbe)..."},
    {"MessagesFontItm", "&Messages...", "&Einträge..."},
    {"SetColrsItm", "Set &Colors...", "&Farben..."},
    {"BlocksItm", "&Blocks...", "&Blöcke..."},
    {"CrossHairItm", "&Crosshair...", "&Fadenkreuz..."},
    {"BackgroundItm", "Bac&kground...", "&Hintergrund..."},
    {"GraphicsLevelItm", "&Graphics...", "&Grafik..."},
    {"ExpiryDays", "&Expiry Days...", "&Aufbewahrungsdauer..."},
    {"HelpMenu", "&Help", "&Hilfe"},
    {"TutorialItm", "&Tutorial...", "&Einführung..."},
    {"IndexItm", "&Index...", "&Hilfethemen..."},
    {"AboutItm", "&About...", "&Info..."},
};

const t_caption graphics_captions[] = {
    {"", "Graphics", "Grafik"},
    {"BackgroundGroupBox", "Background", "Hintergrund"},
    {"BackgroundCheckBox", "Bitmapped Background", "Hintergrundbild"},
    {"BackgroundButton", "Load Bitmap", "Bild laden"},
    {"GraphicsGroupBox", "Graphics Level", "Grafikstufe"},
    {"Label1",
     "Choose the option which results in acceptable looks and speed of operation, on your PC.",
     "Wählen Sie die Einstellung, die auf Ihrem PC ein annehmbares Aussehen bei ausreichender "
     "Geschwindigkeit ergibt."},
    {"MinRadioButton", "Minimal (Displays quickest)", "Minimal (am schnellsten)"},
    {"TwoDRadioButton", "2D", "2D"},
    {"ThreeDRadioButton", "3D (demands more from your PC)", "3D (beansprucht Ihren PC stärker)"},
};

const t_caption about_captions[] = {
    {"", "About", "Info"},
    {"ProductLabel", "Horavex", "Horavex"},
    {"RightsLabel", "Written by the Horavex developers. Free software.",
     "Geschrieben von den Horavex-Entwicklern. Freie Software."},
    {"AddressLabel", "Licensed under the GNU GPL, version 3 or later.",
     "Lizenziert unter der GNU GPL, Version 3 oder später."},
    {"EmailLabel", "It comes with no warranty.", "Es gibt keinerlei Garantie."},
};

const t_caption font_captions[] = {
    {"", "Messages Font", "Schrift der Einträge"},
    {"ColourButton", "C&olor...", "&Farbe..."},
    {"BoldCheckBox", "&Bold", "F&ett"},
    {"ItalicCheckBox", "&Italic", "&Kursiv"},
    {"UnderlineCheckBox", "&Underline", "&Unterstrichen"},
    {"StrikeOutCheckBox", "Stri&keout", "&Durchgestrichen"},
};

QString text_of(const QObject* component)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(component))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(component))
        return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(component))
        return label->text();
    if (const auto* menu = qobject_cast<const QMenu*>(component))
        return menu->title();
    if (const auto* action = qobject_cast<const QAction*>(component))
        return action->text();
    if (const auto* widget = qobject_cast<const QWidget*>(component))
        return widget->windowTitle();
    return QStringLiteral("(no text)");
}

// One line for every component of window whose text is not the expected one.
template <std::size_t n>
QStringList wrong_captions(const QObject& window, const t_caption (&captions)[n], bool german)
{
    QStringList faults;
    for (const t_caption& caption : captions)
    {
        const QString name = QString::fromLatin1(caption.name);
        const QObject* component = name.isEmpty() ? &window : window.findChild<QObject*>(name);
        const QString expected = QString::fromUtf8(german ? caption.german : caption.english);
        const QString shown = component ? text_of(component) : QStringLiteral("(missing)");
        if (shown != expected)
            faults << QStringLiteral("%1: '%2' instead of '%3'").arg(name, shown, expected);
    }
    return faults;
}

// The access letter of a caption (the letter after its one "&"), or a fault.
QChar access_letter(const QString& caption, QString& fault)
{
    const QString text = caption.section(QLatin1Char('\t'), 0, 0);
    if (text.count(QLatin1Char('&')) != 1 || text.endsWith(QLatin1Char('&')))
    {
        fault = QStringLiteral("'%1' has not exactly one access letter").arg(caption);
        return {};
    }
    return text.at(text.indexOf(QLatin1Char('&')) + 1).toLower();
}

// Captions with more than one access letter, and access letters used twice in one menu. The
// iCalendar items are written without one in English.
QStringList access_letter_faults(const QString& menu_name, const QList<QAction*>& actions)
{
    QStringList faults;
    std::map<QChar, QString> taken;
    for (const QAction* action : actions)
    {
        if (action->isSeparator() || !action->text().contains(QLatin1Char('&')))
            continue;
        QString fault;
        const QChar letter = access_letter(action->text(), fault);
        if (!fault.isEmpty())
            faults << menu_name + QStringLiteral(": ") + fault;
        else if (const auto [at, fresh] = taken.emplace(letter, action->text()); !fresh)
            faults << QStringLiteral("%1: '%2' and '%3' share '%4'")
                          .arg(menu_name, at->second, action->text(), QString(letter));
    }
    return faults;
}

// The same for a dialog: its buttons and the labels that lead to a field, each caption with
// an access letter taking one no other takes.
QStringList dialog_access_letter_faults(const QWidget& dialog)
{
    QStringList faults;
    std::map<QChar, QString> taken;
    for (const QObject* component : dialog.findChildren<QObject*>())
    {
        const bool button = qobject_cast<const QAbstractButton*>(component);
        const auto* label = qobject_cast<const QLabel*>(component);
        if (!button && !(label && label->buddy()))
            continue;
        const QString caption = text_of(component);
        QString fault;
        const QChar letter = access_letter(caption, fault);
        if (!fault.isEmpty())
            continue; // a caption without a letter of its own, as the design has it
        if (const auto [at, fresh] = taken.emplace(letter, caption); !fresh)
            faults << QStringLiteral("'%1' and '%2' share '%3'")
                          .arg(at->second, caption, QString(letter));
    }
    return faults;
}

QString without_ampersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString cancel_text(const QWidget& dialog)
{
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    return cancel ? without_ampersands(cancel->text()) : QStringLiteral("(no Cancel button)");
}

// Answers the modal windows that open next, one step each, in turn.
void answer_in_turn(std::deque<std::function<void(QWidget*)>> steps)
{
    if (steps.empty())
        return;
    auto step = std::move(steps.front());
    steps.pop_front();
    when_modal(
        [step = std::move(step), rest = std::move(steps)](QWidget* modal)
        {
            answer_in_turn(rest); // waits for the next window, which this step opens
            step(modal);
        });
}

class fake_desktop : public t_desktop
{
public:
    bool start_viewer(const std::string&) override { return false; }
    bool show_help(const std::string&) override { return false; }
};

// A main window on its own folder, not shown: its menus and commands are all the tests use.
struct t_main_form_fixture
{
    t_main_form_fixture()
        : form(t_main_form_services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                    t_locale_info{}, &dialogs, &desktop})
    {
    }

    t_temp_folder dir;
    t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
    fake_dialogs dialogs;
    fake_desktop desktop;
    TMainForm form;
};
} // namespace

class t_translations_test : public QObject
{
    Q_OBJECT

    // The languages: the English texts with no translation installed and with one for a
    // language the program is not translated into (nor Qt), and German.
    static void add_language_rows()
    {
        QTest::addColumn<QString>("locale_name");
        QTest::addColumn<bool>("german");
        QTest::newRow("no translation") << QString() << false;
        QTest::newRow("untranslated language") << QStringLiteral("sv_SE") << false;
        QTest::newRow("German") << QStringLiteral("de_DE") << true;
    }

private slots:
    void initTestCase();
    void main_menu_captions_data() { add_language_rows(); }
    void main_menu_captions();
    void access_letters_are_unique_in_every_menu_data()
    {
        add_language_rows();
        QTest::newRow("French") << QStringLiteral("fr_FR") << false;
        QTest::newRow("Spanish") << QStringLiteral("es_ES") << false;
    }
    void access_letters_are_unique_in_every_menu();
    void messages_item_shows_no_shortcut_data() { add_language_rows(); }
    void messages_item_shows_no_shortcut();
    void failure_texts_of_the_main_window_data() { add_language_rows(); }
    void failure_texts_of_the_main_window();
    void dialogs_texts_and_layout_data();
    void dialogs_texts_and_layout();
    void expiry_days_boxes_data() { add_language_rows(); }
    void expiry_days_boxes();
    void data_file_problems_data();
    void data_file_problems();
    void ending_reports_keep_their_bytes_data();
    void ending_reports_keep_their_bytes();
    void calendar_texts_data() { add_language_rows(); }
    void calendar_texts();
    void core_reports_data() { add_language_rows(); }
    void core_reports();
};

void t_translations_test::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("HORAVEX_BUILD_DIR"), "HORAVEX_BUILD_DIR is not set");
    const QString ours = translations_dir() + QStringLiteral("horavex_de.qm");
    QVERIFY2(QFileInfo::exists(ours), qPrintable(ours + QStringLiteral(" is missing")));
    const QString qts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFileInfo::exists(qts + QStringLiteral("/qtbase_de.qm")),
             qPrintable(QStringLiteral("Qt's German is missing from ") + qts +
                        QStringLiteral(" (Debian package qt6-translations-l10n)")));
}

void t_translations_test::main_menu_captions()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    t_main_form_fixture f;
    VERIFY_NO_FAULTS(wrong_captions(f.form, menu_captions, german));

    // The menu bar holds the four menus in their order.
    QStringList titles;
    for (const QAction* menu : f.form.menuBar()->actions())
        titles << menu->text();
    const QStringList expected = german ? QStringList{"&Datei", "&Ebene", "&Optionen", "&Hilfe"}
                                        : QStringList{"&File", "&Level", "&Options", "&Help"};
    QCOMPARE(titles, expected);
}

void t_translations_test::access_letters_are_unique_in_every_menu()
{
    QFETCH(QString, locale_name);
    const t_language language(locale_name);
    t_main_form_fixture f;
    QStringList faults =
        access_letter_faults(QStringLiteral("menu bar"), f.form.menuBar()->actions());
    for (const QMenu* menu : f.form.findChildren<QMenu*>())
        faults << access_letter_faults(menu->objectName(), menu->actions());
    VERIFY_NO_FAULTS(faults);
}

// Ctrl+M belongs to the Month item, shown in the language's own key names; the Messages font
// item shows no shortcut, and its text holds none either.
void t_translations_test::messages_item_shows_no_shortcut()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    t_main_form_fixture f;
    const QString month_key = f.form.MthhItm->shortcut().toString(QKeySequence::NativeText);
    QCOMPARE(month_key, german ? QStringLiteral("Strg+M") : QStringLiteral("Ctrl+M"));
    QVERIFY(f.form.MessagesFontItm->shortcut().isEmpty());
    QVERIFY(!f.form.MessagesFontItm->text().contains(QLatin1Char('\t')));
    QVERIFY(!f.form.MessagesFontItm->text().contains(month_key));
}

void t_translations_test::failure_texts_of_the_main_window()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    t_main_form_fixture f;
    f.form.ViewItmClick();
    f.form.TutorialItmClick();
    f.form.IndexItmClick();

    const char* viewer = german ? "NotePad konnte nicht gestartet werden" : "Unable to run NotePad";
    const char* help =
        german ? "Die Hilfedatei konnte nicht geöffnet werden" : "Unable to open Help file)";
    QCOMPARE(f.dialogs.message_calls.size(), std::size_t(3));
    QCOMPARE(f.dialogs.message_calls[0].text, std::string(viewer));
    QCOMPARE(f.dialogs.message_calls[1].text, std::string(help));
    QCOMPARE(f.dialogs.message_calls[2].text, std::string(help));
}

void t_translations_test::dialogs_texts_and_layout_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<bool>("german");
    for (const char* dialog : {"graphics", "about", "messages font"})
    {
        QTest::addRow("%s, no translation", dialog)
            << QString::fromLatin1(dialog) << QString() << false;
        QTest::addRow("%s, German", dialog)
            << QString::fromLatin1(dialog) << QStringLiteral("de_DE") << true;
    }
}

// Each dialog's texts, the Cancel button that Qt words included where the dialog has one, no
// access letter taken twice, and nothing cut or crossing a frame in either language.
void t_translations_test::dialogs_texts_and_layout()
{
    QFETCH(QString, dialog);
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    fake_dialogs dialogs;
    t_graphics_options options;
    std::unique_ptr<QDialog> window;
    QStringList faults;
    const QString cancel = german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
    if (dialog == QLatin1String("graphics"))
    {
        window = std::make_unique<TGraphicsForm>(options, dialogs);
        faults = wrong_captions(*window, graphics_captions, german);
        if (cancel_text(*window) != cancel)
            faults << QStringLiteral("Cancel button: ") + cancel_text(*window);
    }
    else if (dialog == QLatin1String("about"))
    {
        window = std::make_unique<TAboutForm>();
        faults = wrong_captions(*window, about_captions, german);
    }
    else
    {
        window =
            std::make_unique<t_font_dialog>(t_font_choice{"Arial"}, t_font_dialog_kind::messages);
        faults = wrong_captions(*window, font_captions, german);
        if (cancel_text(*window) != cancel)
            faults << QStringLiteral("Cancel button: ") + cancel_text(*window);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    VERIFY_NO_FAULTS(faults);
    VERIFY_NO_FAULTS(dialog_access_letter_faults(*window));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(*window));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::outside_the_window(*window));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(*window));
}

// The core's texts reach the Qt boxes as written and are translated there: a refused entry, its
// message, and the box again for a valid one.
void t_translations_test::expiry_days_boxes()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    qt_dialogs dialogs(nullptr);
    t_settings settings;
    QStringList seen;
    const auto input = [&seen](const char* answer)
    {
        return [&seen, answer](QWidget* modal)
        {
            auto* box = qobject_cast<QInputDialog*>(modal);
            QVERIFY(box);
            seen << box->windowTitle() << box->labelText() << cancel_text(*box);
            box->findChild<QLineEdit*>()->setText(QString::fromLatin1(answer));
            box->accept();
        };
    };
    answer_in_turn({input("61"),
                    [&seen](QWidget* modal)
                    {
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        QVERIFY(box);
                        seen << box->text();
                        box->button(QMessageBox::Ok)->click();
                    },
                    input("30")});

    QVERIFY(expiry_days_click(settings, dialogs));

    QCOMPARE(settings.expiry_days, 30);
    const QString caption =
        german ? QStringLiteral("Aufbewahrungsdauer") : QStringLiteral("Expiry Days");
    const QString prompt =
        german ? QStringLiteral("Anzahl der Tage, die alte Einträge aufbewahrt werden: ")
               : QStringLiteral("Enter how many days to keep old messages: ");
    const QString cancel = german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
    const QString refusal =
        german ? QStringLiteral(
                     "Es muss eine Zahl zwischen 0 und 60 sein - bitte noch einmal versuchen.")
               : QStringLiteral("Must be a number between 0 and 60 - please try again.");
    QCOMPARE(seen, (QStringList{caption, prompt, cancel, refusal, caption, prompt, cancel}));
}

void t_translations_test::data_file_problems_data()
{
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<int>("bad_lines");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray plain = "/home/a b/horavex.dat";
    const QByteArray odd = "/home/\xff%2%1/horavex.dat"; // not UTF-8, and markers of its own
    const QByteArray english_tail = " could not be read as messages. They are kept unchanged and "
                                    "written back at the end of the data file when Horavex "
                                    "closes.";
    QTest::newRow("one line") << QString() << 1 << plain << "1 line of " + plain + english_tail;
    QTest::newRow("lines, odd name") << QString() << 2 << odd << "2 lines of " + odd + english_tail;
    QTest::newRow("German, one line")
        << QStringLiteral("de_DE") << 1 << plain
        << "1 Zeile von " + plain +
               " konnte nicht als Eintrag gelesen werden. Sie bleibt unverändert erhalten und "
               "wird beim Beenden von Horavex am Ende der Datendatei wieder angefügt.";
    QTest::newRow("German, lines, odd name")
        << QStringLiteral("de_DE") << 12 << odd
        << "12 Zeilen von " + odd +
               " konnten nicht als Einträge gelesen werden. Sie bleiben unverändert erhalten und "
               "werden beim Beenden von Horavex am Ende der Datendatei wieder angefügt.";
}

// The count and the file's name go into the sentence as they are, whatever the language.
void t_translations_test::data_file_problems()
{
    QFETCH(QString, locale_name);
    QFETCH(int, bad_lines);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    const t_language language(locale_name);
    t_mess_load_result loaded;
    loaded.bad_line_count = std::size_t(bad_lines);
    const auto texts = t_message_loader::problems(loaded, file.toStdString());
    QCOMPARE(texts.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(texts[0]), expected);
}

void t_translations_test::ending_reports_keep_their_bytes_data()
{
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("fixed text") << QString() << QByteArray("Expiry Days")
                                << QByteArray("Expiry Days");
    QTest::newRow("German fixed text")
        << QStringLiteral("de_DE") << QByteArray("Expiry Days") << QByteArray("Aufbewahrungsdauer");
    QTest::newRow("German, a text with a path in it")
        << QStringLiteral("de_DE") << QByteArray("Unable to write to /home/\xfe\xff.ini")
        << QByteArray("Unable to write to /home/\xfe\xff.ini");
    QTest::newRow("a NUL inside") << QStringLiteral("de_DE") << QByteArray("Expiry Days\0x", 13)
                                  << QByteArray("Expiry Days\0x", 13);
}

// Once the program ends, a message box's text goes to standard error as the box would have
// shown it: translated when it is one of the core's marked texts, else byte for byte.
void t_translations_test::ending_reports_keep_their_bytes()
{
    QFETCH(QString, locale_name);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const t_language language(locale_name);
    std::ostringstream error_stream;
    t_ending_dialogs dialogs(nullptr, error_stream);
    dialogs.begin_ending();
    dialogs.message_box(text.toStdString(), t_message_kind::error);
    QCOMPARE(QByteArray::fromStdString(error_stream.str()), "horavex: " + expected + "\n");
    QCOMPARE(dialogs.reported(), std::vector<std::string>{expected.toStdString()});
}

// The texts the calendar draws itself: the outermost block's title and the hints.
void t_translations_test::calendar_texts()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
    t_hint_state state;
    t_hinter hinter(state, clock);
    t_recording_canvas canvas;
    hinter.display_next(canvas, 640, 400, t_settings{});
    QCOMPARE(canvas.calls.back().text,
             german ? std::string("TIPP: Probieren Sie die Einführung im Menü Hilfe aus!")
                    : std::string(hint_texts[0]));
    QCOMPARE(translated("t_top_level_block", "Years"), german ? "Jahre" : "Years");
}

// A report the core composes comes in the user's language, the path in it byte for byte (here
// not UTF-8, with markers of its own), the reason too.
void t_translations_test::core_reports()
{
    QFETCH(QString, locale_name);
    QFETCH(bool, german);
    const t_language language(locale_name);
    const t_temp_folder dir;
    const std::string folder = dir.name() + "\xff%2%1";
    const std::string data_file = folder + "/horavex.dat";
    std::filesystem::create_directories(data_file);
    t_mess_file file(data_file, folder + "/horavex.bak");
    const t_mess_load_result loaded = file.load(7, encode_date_time({2031, 3, 20, 10, 40}));
    const std::string expected =
        german ? "Die Datendatei \"" + data_file +
                     "\" kann nicht gelesen werden (es ist ein Ordner). Es wurden keine Einträge "
                     "geladen, und die Datei wird beim Beenden von Horavex nicht ersetzt."
               : "The message file \"" + data_file +
                     "\" cannot be read (it is a folder). No messages were loaded, and the file "
                     "will not be replaced when Horavex closes.";
    QCOMPARE(QByteArray::fromStdString(loaded.error), QByteArray::fromStdString(expected));
}

QTEST_MAIN(t_translations_test)
#include "t_translations_test.moc"
