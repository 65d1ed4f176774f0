// The program's texts in German, French and Spanish and as written: the translation compiled
// into the build folder and Qt's own, installed for a locale of the language, give the main
// window's menus, the dialogs, the Expiry Days boxes and the reports their texts in that
// language, with access letters of their own; without a translation (no locale set up, or a
// language the program has no translation for) every text is exactly the English one, and a
// path or number put into a text keeps its bytes in every language. The translated dialogs are
// laid out without a cut text. Each test runs over the languages as rows of one table.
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

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>

// Fails the running test with every fault listed.
#define VERIFY_NO_FAULTS(faults)                                                                   \
    do                                                                                             \
    {                                                                                              \
        const QStringList listed_faults = (faults);                                                \
        QVERIFY2(listed_faults.isEmpty(), qPrintable(listed_faults.join(QStringLiteral("; "))));   \
    } while (false)

namespace
{
// The languages the program speaks, in the order of the texts below.
enum t_lang
{
    // The values index the texts of each t_caption and the rows of language_texts, so their order
    // and that of the tables must agree: german is 1, the second text of a row. A new language
    // goes in before language_count, which sizes the arrays, and needs a text in each row, since a
    // shorter row still compiles and leaves a null pointer at its end.
    english,
    german,
    french,
    spanish,
    language_count
};

struct t_caption
{
    const char* name; // the component's object name; empty for the window itself
    std::array<const char*, language_count> texts; // English, German, French, Spanish
};

// The menu bar's menus and items, in their order.
const t_caption menu_captions[] = {
    {"FileMenu", {"&File", "&Datei", "&Fichier", "&Archivo"}},
    {"ExportItm",
     {"&Export to iCalendar...", "Nach iCalendar &exportieren...", "&Exporter vers iCalendar...",
      "&Exportar a iCalendar..."}},
    {"ImportItm",
     {"&Import iCalendar...", "iCalendar &importieren...", "&Importer un fichier iCalendar...",
      "&Importar iCalendar..."}},
    {"ViewItm",
     {"View &Log...", "Protokoll &anzeigen...", "Afficher le &journal...", "Ver el &registro..."}},
    {"ExitItm", {"E&xit", "&Beenden", "&Quitter", "&Salir"}},
    {"Level1", {"&Level", "&Ebene", "&Niveau", "&Nivel"}},
    {"YrItm", {"&Year", "&Jahr", "&Année", "&Año"}},
    {"MthhItm", {"&Month", "&Monat", "&Mois", "&Mes"}},
    {"DayItm", {"&Day", "&Tag", "&Jour", "&Día"}},
    {"HrItm", {"&Hour", "&Stunde", "&Heure", "&Hora"}},
    {"QtrhrItm", {"&Qtr. Hour", "&Viertelstunde", "&Quart d'heure", "&Cuarto de hora"}},
    {"TodayItm", {"&Today", "&Heute", "Aujour&d'hui", "Ho&y"}},
    {"FindItm", {"&Find...", "&Finden...", "&Rechercher...", "&Buscar..."}},
    {"OptionsMenu", {"&Options", "&Optionen", "&Options", "&Opciones"}},
    {"HintItm", {"&Hints", "&Hinweise", "&Conseils", "&Consejos"}},
    {"RemindersItm", {"&Reminders", "&Erinnerungen", "&Rappels", "&Recordatorios"}},
    {"SetFontsItm", {"Set &Fonts...", "&Schriften...", "&Polices...", "&Fuentes..."}},
    {"TitlesFontItm",
     {"&Titles (Font and Color only)...", "&Titel (nur Schriftart und Farbe)...",
      "&Titres (police et couleur seulement)...", "&Títulos (solo fuente y color)..."}},
    {"MessagesFontItm", {"&Messages...", "&Einträge...", "&Messages...", "&Mensajes..."}},
    {"SetColrsItm", {"Set &Colors...", "&Farben...", "Co&uleurs...", "C&olores..."}},
    {"BlocksItm", {"&Blocks...", "&Blöcke...", "&Blocs...", "&Bloques..."}},
    {"CrossHairItm", {"&Crosshair...", "&Fadenkreuz...", "&Réticule...", "&Punto de mira..."}},
    {"BackgroundItm", {"Bac&kground...", "&Hintergrund...", "&Fond...", "&Fondo..."}},
    {"GraphicsLevelItm", {"&Graphics...", "&Grafik...", "&Graphisme...", "&Gráficos..."}},
    {"SyncItm", {"&Sync...", "S&ynchronisation...", "&Synchronisation...", "&Sincronización..."}},
    {"ExpiryDays",
     {"&Expiry Days...", "&Aufbewahrungsdauer...", "Durée de conser&vation...",
      "Días de cons&ervación..."}},
    {"HelpMenu", {"&Help", "&Hilfe", "&Aide", "Ay&uda"}},
    {"TutorialItm", {"&Tutorial...", "&Einführung...", "&Didacticiel...", "&Tutorial..."}},
    {"IndexItm", {"&Index...", "&Hilfethemen...", "&Sommaire...", "Í&ndice..."}},
    {"AboutItm", {"&About...", "&Info...", "À &propos...", "&Acerca de..."}},
};

// The menu bar's four menus, in the table above.
const char* const menu_bar_names[] = {"FileMenu", "Level1", "OptionsMenu", "HelpMenu"};

// The empty name of the first row stands for the dialog itself, whose window title is compared.
// "2D" is the same in all four languages and is listed so that the button is still checked.
const t_caption graphics_captions[] = {
    {"", {"Graphics", "Grafik", "Graphisme", "Gráficos"}},
    {"BackgroundGroupBox", {"Background", "Hintergrund", "Fond", "Fondo"}},
    {"BackgroundCheckBox",
     {"Bitmapped Background", "Hintergrundbild", "Image de fond", "Imagen de fondo"}},
    {"BackgroundButton", {"Load Bitmap", "Bild laden", "Charger une image", "Cargar imagen"}},
    {"GraphicsGroupBox", {"Graphics Level", "Grafikstufe", "Niveau graphique", "Nivel gráfico"}},
    {"Label1",
     {"Choose the option which results in acceptable looks and speed of operation, on your PC.",
      "Wählen Sie die Einstellung, die auf Ihrem PC ein annehmbares Aussehen bei ausreichender "
      "Geschwindigkeit ergibt.",
      "Choisissez le réglage qui donne sur votre PC un aspect et une vitesse acceptables.",
      "Elija la opción que en su PC dé un aspecto y una velocidad aceptables."}},
    {"MinRadioButton",
     {"Minimal (Displays quickest)", "Minimal (am schnellsten)", "Minimal (le plus rapide)",
      "Mínimo (el más rápido)"}},
    {"TwoDRadioButton", {"2D", "2D", "2D", "2D"}},
    {"ThreeDRadioButton",
     {"3D (demands more from your PC)", "3D (beansprucht Ihren PC stärker)",
      "3D (plus exigeant pour votre PC)", "3D (exige más de su PC)"}},
};

const t_caption about_captions[] = {
    {"", {"About", "Info", "À propos", "Acerca de"}},
    {"ProductLabel", {"Horavex", "Horavex", "Horavex", "Horavex"}},
    {"RightsLabel",
     {"Written by the Horavex developers. Free software.",
      "Geschrieben von den Horavex-Entwicklern. Freie Software.",
      "Écrit par les développeurs de Horavex. Logiciel libre.",
      "Escrito por los desarrolladores de Horavex. Software libre."}},
    {"AddressLabel",
     {"Licensed under the GNU GPL, version 3 or later.",
      "Lizenziert unter der GNU GPL, Version 3 oder später.",
      "Sous licence GNU GPL, version 3 ou ultérieure.",
      "Con licencia GNU GPL, versión 3 o posterior."}},
    {"EmailLabel",
     {"It comes with no warranty.", "Es gibt keinerlei Garantie.",
      "Il est fourni sans aucune garantie.", "Se ofrece sin ninguna garantía."}},
};

// These are the texts of the dialog opened for t_font_dialog_kind::messages. The ampersands are
// part of the comparison, so moving an access letter in a translation means changing it here too.
const t_caption font_captions[] = {
    {"",
     {"Messages Font", "Schrift der Einträge", "Police des messages", "Fuente de los mensajes"}},
    {"ColourButton", {"C&olor...", "&Farbe...", "&Couleur...", "&Color..."}},
    {"BoldCheckBox", {"&Bold", "F&ett", "&Gras", "&Negrita"}},
    {"ItalicCheckBox", {"&Italic", "&Kursiv", "&Italique", "C&ursiva"}},
    {"UnderlineCheckBox", {"&Underline", "&Unterstrichen", "&Souligné", "&Subrayado"}},
    {"StrikeOutCheckBox", {"Stri&keout", "&Durchgestrichen", "&Barré", "Tac&hado"}},
};

// The other texts the tests look for, in each language: the locale that gets them, Qt's own
// words and the program's.
struct t_language_texts
{
    const char* row;         // the name of the test row
    const char* locale_name; // empty: no locale set up
    const char* month_key;   // Ctrl+M as the menu writes it
    const char* cancel;      // Qt's Cancel button
    // Expected in the message box after ViewItmClick() when start_viewer() returns false.
    const char* viewer_failure;
    // Expected after both TutorialItmClick() and IndexItmClick() when show_help() returns false.
    const char* help_failure;
    const char* expiry_caption;
    const char* expiry_prompt;
    const char* expiry_refusal;
    // In English this is the same text as hint_texts[0], which calendar_texts() checks.
    const char* first_hint;
    const char* years;
    const char* unreadable_file_before; // the report of a data file that is a folder, ...
    const char* unreadable_file_after;  // ... before and after its name
};

// Rows stand in the order of t_lang, as texts_of() indexes them directly and without a range
// check. The report with a path in it is stored as two halves, because the words around the path
// differ: Spanish puts "No se puede leer" in front of it where German has "kann nicht gelesen
// werden" after it.
const t_language_texts language_texts[language_count] = {
    {"English", "", "Ctrl+M", "Cancel", "Unable to run NotePad", "Unable to open Help file)",
     "Expiry Days", "Enter how many days to keep old messages: ",
     "Must be a number between 0 and 60 - please try again.",
     "HINT: Try the tutorial under the Help menu!", "Years", "The message file \"",
     "\" cannot be read (it is a folder). No messages were loaded, and the file will not be "
     "replaced when Horavex closes."},
    {"German", "de_DE", "Strg+M", "Abbrechen", "NotePad konnte nicht gestartet werden",
     "Die Hilfedatei konnte nicht geöffnet werden", "Aufbewahrungsdauer",
     "Anzahl der Tage, die alte Einträge aufbewahrt werden: ",
     "Es muss eine Zahl zwischen 0 und 60 sein - bitte noch einmal versuchen.",
     "TIPP: Probieren Sie die Einführung im Menü Hilfe aus!", "Jahre", "Die Datendatei \"",
     "\" kann nicht gelesen werden (es ist ein Ordner). Es wurden keine Einträge geladen, und "
     "die Datei wird beim Beenden von Horavex nicht ersetzt."},
    {"French", "fr_FR", "Ctrl+M", "Annuler", "Impossible de lancer NotePad",
     "Impossible d'ouvrir le fichier d'aide", "Durée de conservation",
     "Nombre de jours de conservation des anciens messages : ",
     "Il faut un nombre entre 0 et 60 - veuillez réessayer.",
     "CONSEIL : essayez le didacticiel du menu Aide !", "Années", "Le fichier de messages \"",
     "\" ne peut pas être lu (c'est un dossier). Aucun message n'a été chargé, et le fichier ne "
     "sera pas remplacé à la fermeture de Horavex."},
    {"Spanish", "es_ES", "Control+M", "Cancelar", "No se pudo ejecutar NotePad",
     "No se pudo abrir el archivo de ayuda", "Días de conservación",
     "Cuántos días se conservan los mensajes antiguos: ",
     "Debe ser un número entre 0 y 60 - inténtelo de nuevo.",
     "CONSEJO: ¡pruebe el tutorial del menú Ayuda!", "Años",
     "No se puede leer el archivo de mensajes \"",
     "\" (es una carpeta). No se cargó ningún mensaje y el archivo no se reemplazará cuando "
     "Horavex se cierre."},
};

// The tables hold UTF-8 bytes, so reading them as Latin-1 would break letters such as the ñ of
// "Año". Object names and locale names are plain ASCII, which is why fromLatin1() will do for
// those.
QString in_language(const char* text)
{
    return QString::fromUtf8(text);
}

const t_language_texts& texts_of(int language)
{
    return language_texts[language];
}

// The casts run from the special to the general. Buttons, group boxes, labels and menus are
// QWidgets too, so with the last cast placed first a button would answer with its window title
// instead of its caption. A QAction is no widget and needs a cast of its own.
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
QStringList wrong_captions(const QObject& window, const t_caption (&captions)[n], int language)
{
    QStringList faults;
    for (const t_caption& caption : captions)
    {
        const QString name = QString::fromLatin1(caption.name);
        // findChild() searches nested components too and gives null when the name is not there.
        // That becomes "(missing)" below, so a renamed component shows up as one more fault and
        // does not stop the rest of the table.
        const QObject* component = name.isEmpty() ? &window : window.findChild<QObject*>(name);
        const QString expected = in_language(caption.texts[std::size_t(language)]);
        const QString shown = component ? text_of(component) : QStringLiteral("(missing)");
        // A fault reads, for example, "HintItm: '&Hints' instead of '&Hinweise'". The arg() with
        // three texts fills the places in one pass, so a "%1" in a caption is left as it is.
        if (shown != expected)
            faults << QStringLiteral("%1: '%2' instead of '%3'").arg(name, shown, expected);
    }
    return faults;
}

// The access letter of a caption (the letter after its one "&"), or a fault.
QChar access_letter(const QString& caption, QString& fault)
{
    // fault is written only when something is wrong and is not cleared otherwise, so a caller has
    // to pass an empty string and look at that, not at the returned QChar. "Aujour&d'hui" gives d
    // and "&Año" gives a; "A && B" has two ampersands and is a fault.
    const QString text = caption.section(QLatin1Char('\t'), 0, 0);
    // The test for a final "&" keeps the + 1 below inside the text.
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
        // Declared inside the loop because access_letter() does not clear it: one fault would
        // otherwise be repeated for the items after it.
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
    // Unlike in the menus, a caption with several ampersands is passed over here and does not
    // count as a fault; only two captions with the same letter do.
    QStringList faults;
    std::map<QChar, QString> taken;
    for (const QObject* component : dialog.findChildren<QObject*>())
    {
        const bool button = qobject_cast<const QAbstractButton*>(component);
        const auto* label = qobject_cast<const QLabel*>(component);
        // Check boxes and radio buttons are QAbstractButtons, so they are held to the same rule as
        // push buttons. A label without a buddy has no field to lead to and is left out.
        if (!button && !(label && label->buddy()))
            continue;
        const QString caption = text_of(component);
        QString fault;
        const QChar letter = access_letter(caption, fault);
        if (!fault.isEmpty())
            continue; // a caption without a letter of its own, as the design has it
        // When the letter is taken, emplace() changes nothing and at points to the earlier
        // caption, so the fault can name both.
        if (const auto [at, fresh] = taken.emplace(letter, caption); !fresh)
            faults << QStringLiteral("'%1' and '%2' share '%3'")
                          .arg(at->second, caption, QString(letter));
    }
    return faults;
}

// Takes a copy, as remove() changes the string it is called on. Qt may put an access letter into a
// standard button's caption, while the tables list the bare word.
QString without_ampersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// A dialog without a button box, or a box without Cancel, gives a text no language has for Cancel,
// so the comparison fails with a readable message where a null pointer would crash.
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
    // Moved out before pop_front(), which destroys the front element. What is left in steps is for
    // the later windows.
    auto step = std::move(steps.front());
    steps.pop_front();
    // The step runs later, when a window opens, so the closure must own both the step and the
    // queue. With three steps it holds the first and a queue of two, and calling answer_in_turn()
    // from it takes off the second.
    when_modal(
        [step = std::move(step), rest = std::move(steps)](QWidget* modal)
        {
            answer_in_turn(rest); // waits for the next window, which this step opens
            step(modal);
        });
}

// Both calls fail, so each command that needs the desktop has to show its failure text.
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

    // Members are built in this order and destroyed in reverse. The form gets the clock, the
    // folder's name and the addresses of dialogs and desktop, so it has to stay last: moved up, it
    // would be given objects that do not exist yet.
    t_temp_folder dir;
    t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
    fake_dialogs dialogs;
    fake_desktop desktop;
    TMainForm form;
};
} // namespace

// QtTest runs the private slots as tests and first calls the slot of the same name with _data to
// fill the table. The tests that need only the language share add_language_rows(); the others have
// tables of their own with further columns.
class t_translations_test : public QObject
{
    Q_OBJECT

    // The languages: the English texts with no translation installed and with one for a
    // language the program is not translated into (nor Qt), and each translation.
    static void add_language_rows()
    {
        QTest::addColumn<QString>("locale_name");
        QTest::addColumn<int>("language"); // a t_lang
        // This row and the next both expect English, so the loop below starts at german; together
        // they make five rows for each test that uses this table.
        QTest::newRow("no translation") << QString() << int(english);
        QTest::newRow("untranslated language") << QStringLiteral("sv_SE") << int(english);
        for (int language = german; language < language_count; ++language)
            QTest::newRow(texts_of(language).row)
                << QString::fromLatin1(texts_of(language).locale_name) << language;
    }

private slots:
    // QtTest calls this once before the tests and runs none of them when it fails.
    void initTestCase();
    void main_menu_captions_data() { add_language_rows(); }
    void main_menu_captions();
    void access_letters_are_unique_in_every_menu_data() { add_language_rows(); }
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
    // Qt's own catalogues give the Cancel caption and key names such as "Strg", so without them
    // the translated rows would fail with texts half in English. Checking for the files here names
    // the cause instead.
    const QString qts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* code : {"de", "fr", "es"})
    {
        // No slash is added, so translations_dir() has to end with one; the path from Qt gets its
        // "/" below.
        const QString ours = translations_dir() + QStringLiteral("horavex_%1.qm").arg(code);
        QVERIFY2(QFileInfo::exists(ours), qPrintable(ours + QStringLiteral(" is missing")));
        QVERIFY2(QFileInfo::exists(qts + QStringLiteral("/qtbase_%1.qm").arg(code)),
                 qPrintable(QStringLiteral("Qt's qtbase_%1 is missing from ").arg(code) + qts +
                            QStringLiteral(" (Debian package qt6-translations-l10n)")));
    }
}

void t_translations_test::main_menu_captions()
{
    QFETCH(QString, locale_name);
    QFETCH(int, language);
    // The language must be in place before the form is built and stay until it is gone; declared
    // first, it is destroyed last.
    const t_language installed(locale_name);
    t_main_form_fixture f;
    VERIFY_NO_FAULTS(wrong_captions(f.form, menu_captions, language));

    // The menu bar holds the four menus in their order.
    QStringList titles;
    for (const QAction* menu : f.form.menuBar()->actions())
        titles << menu->text();
    QStringList expected;
    // The names lead the outer loop, so the expected titles come in the order of menu_bar_names
    // and not of the large table. string_view compares the characters; two const char pointers
    // would be compared as addresses.
    for (const char* name : menu_bar_names)
        for (const t_caption& caption : menu_captions)
            if (std::string_view(caption.name) == name)
                expected << in_language(caption.texts[std::size_t(language)]);
    // A name misspelt in either table, or listed twice, would change the number and is caught
    // here, before the titles are compared.
    QCOMPARE(expected.size(), 4);
    QCOMPARE(titles, expected);
}

void t_translations_test::access_letters_are_unique_in_every_menu()
{
    QFETCH(QString, locale_name);
    const t_language installed(locale_name);
    t_main_form_fixture f;
    // The titles of the menu bar share one set of letters and each menu below has its own:
    // "&Hilfe" on the bar and "&Heute" inside a menu do not clash.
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
    QFETCH(int, language);
    const t_language installed(locale_name);
    t_main_form_fixture f;
    // NativeText gives the translated key names, "Strg+M" in German; PortableText would give
    // "Ctrl+M" in every language and prove nothing.
    const QString month_key = f.form.MthhItm->shortcut().toString(QKeySequence::NativeText);
    QCOMPARE(month_key, in_language(texts_of(language).month_key));
    QVERIFY(f.form.MessagesFontItm->shortcut().isEmpty());
    // Qt shows what follows a tab in a menu text as the shortcut, so the item could display one
    // even while shortcut() is empty.
    QVERIFY(!f.form.MessagesFontItm->text().contains(QLatin1Char('\t')));
    QVERIFY(!f.form.MessagesFontItm->text().contains(month_key));
}

void t_translations_test::failure_texts_of_the_main_window()
{
    QFETCH(QString, locale_name);
    QFETCH(int, language);
    const t_language installed(locale_name);
    t_main_form_fixture f;
    // The handlers are called directly, so the window need not be shown. fake_desktop refuses what
    // each of them asks for, and fake_dialogs keeps the message that follows.
    f.form.ViewItmClick();
    f.form.TutorialItmClick();
    f.form.IndexItmClick();

    const char* viewer = texts_of(language).viewer_failure;
    const char* help = texts_of(language).help_failure;
    // Checked before the elements are read: a failing QCOMPARE leaves the test here, so a short
    // list is not indexed past its end. The order is that of the calls above, the viewer first and
    // then the two ways into the help.
    QCOMPARE(f.dialogs.message_calls.size(), std::size_t(3));
    QCOMPARE(f.dialogs.message_calls[0].text, std::string(viewer));
    QCOMPARE(f.dialogs.message_calls[1].text, std::string(help));
    QCOMPARE(f.dialogs.message_calls[2].text, std::string(help));
}

void t_translations_test::dialogs_texts_and_layout_data()
{
    // Twelve rows: three dialogs, each in English and in the three translations. addRow() formats
    // the names as printf does, which gives "about, German" for example.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<int>("language");
    for (const char* dialog : {"graphics", "about", "messages font"})
    {
        QTest::addRow("%s, no translation", dialog)
            << QString::fromLatin1(dialog) << QString() << int(english);
        for (int language = german; language < language_count; ++language)
            QTest::addRow("%s, %s", dialog, texts_of(language).row)
                << QString::fromLatin1(dialog)
                << QString::fromLatin1(texts_of(language).locale_name) << language;
    }
}

// Each dialog's texts, the Cancel button that Qt words included where the dialog has one, no
// access letter taken twice, and nothing cut or crossing a frame in either language.
void t_translations_test::dialogs_texts_and_layout()
{
    QFETCH(QString, dialog);
    QFETCH(QString, locale_name);
    QFETCH(int, language);
    const t_language installed(locale_name);
    fake_dialogs dialogs;
    t_graphics_options options;
    std::unique_ptr<QDialog> window;
    QStringList faults;
    const QString cancel = in_language(texts_of(language).cancel);
    if (dialog == QLatin1String("graphics"))
    {
        window = std::make_unique<TGraphicsForm>(options, dialogs);
        faults = wrong_captions(*window, graphics_captions, language);
        if (cancel_text(*window) != cancel)
            faults << QStringLiteral("Cancel button: ") + cancel_text(*window);
    }
    else if (dialog == QLatin1String("about"))
    {
        window = std::make_unique<TAboutForm>();
        faults = wrong_captions(*window, about_captions, language);
    }
    else
    {
        // This last case takes every dialog name but the two above, so a new name in the table
        // needs a branch of its own.
        window =
            std::make_unique<t_font_dialog>(t_font_choice{"Arial"}, t_font_dialog_kind::messages);
        faults = wrong_captions(*window, font_captions, language);
        if (cancel_text(*window) != cancel)
            faults << QStringLiteral("Cancel button: ") + cancel_text(*window);
    }
    // Layouts are worked out when the window is shown, so the checks for cut texts and crossed
    // frames need it on the screen; before that the geometry is not final.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The text faults were collected before the window was shown, and come out first. Since a
    // failing check leaves the test, the layout is looked at only when the texts and letters are
    // right.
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
    QFETCH(int, language);
    const t_language installed(locale_name);
    qt_dialogs dialogs(nullptr);
    t_settings settings;
    QStringList seen;
    // Makes one step that types answer into the input box. answer is kept as a pointer, which
    // holds because the callers pass literals; seen is kept by reference and outlives the boxes,
    // which close before the test ends.
    const auto input = [&seen](const char* answer)
    {
        return [&seen, answer](QWidget* modal)
        {
            auto* box = qobject_cast<QInputDialog*>(modal);
            QVERIFY(box);
            // Three texts for each input box and one for the message box: 3 + 1 + 3 makes the
            // seven compared at the end.
            seen << box->windowTitle() << box->labelText() << cancel_text(*box);
            box->findChild<QLineEdit*>()->setText(QString::fromLatin1(answer));
            box->accept();
        };
    };
    // Lined up before the call below, which does not return until the last box is closed. 61 is
    // one above the limit of 60, so it brings the refusal and then the box again; 30 is accepted
    // and ends the exchange.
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
    const t_language_texts& texts = texts_of(language);
    const QString caption = in_language(texts.expiry_caption);
    const QString prompt = in_language(texts.expiry_prompt);
    const QString cancel = in_language(texts.cancel);
    const QString refusal = in_language(texts.expiry_refusal);
    QCOMPARE(seen, (QStringList{caption, prompt, cancel, refusal, caption, prompt, cancel}));
}

void t_translations_test::data_file_problems_data()
{
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<int>("bad_lines");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray plain = "/home/a b/horavex.dat";
    // The \xff makes the name invalid UTF-8, so a detour through QString would lose the byte, and
    // "%2%1" would be filled in by a further arg() on a sentence that already holds the name. The
    // hexadecimal escape ends at the "%", which is no hexadecimal digit.
    const QByteArray odd = "/home/\xff%2%1/horavex.dat"; // not UTF-8, and markers of its own
    const QByteArray english_tail = " could not be read as messages. They are kept unchanged and "
                                    "written back at the end of the data file when Horavex "
                                    "closes.";
    QTest::newRow("one line") << QString() << 1 << plain << "1 line of " + plain + english_tail;
    QTest::newRow("lines, odd name") << QString() << 2 << odd << "2 lines of " + odd + english_tail;
    // In the translations the verb and pronoun change with the count as well, "konnte" and "Sie
    // bleibt" against "konnten" and "Sie bleiben", so one line and twelve lines each need a full
    // sentence.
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
    QTest::newRow("French, one line")
        << QStringLiteral("fr_FR") << 1 << plain
        << "1 ligne de " + plain +
               " n'a pas pu être lue comme message. Elle est gardée telle quelle et réécrite à la "
               "fin du fichier de données à la fermeture de Horavex.";
    QTest::newRow("French, lines, odd name")
        << QStringLiteral("fr_FR") << 12 << odd
        << "12 lignes de " + odd +
               " n'ont pas pu être lues comme messages. Elles sont gardées telles quelles et "
               "réécrites à la fin du fichier de données à la fermeture de Horavex.";
    QTest::newRow("Spanish, one line")
        << QStringLiteral("es_ES") << 1 << plain
        << "1 línea de " + plain +
               " no se pudo leer como mensaje. Se conserva sin cambios y se vuelve a escribir al "
               "final del archivo de datos cuando Horavex se cierra.";
    QTest::newRow("Spanish, lines, odd name")
        << QStringLiteral("es_ES") << 12 << odd
        << "12 líneas de " + odd +
               " no se pudieron leer como mensajes. Se conservan sin cambios y se vuelven a "
               "escribir al final del archivo de datos cuando Horavex se cierra.";
}

// The count and the file's name go into the sentence as they are, whatever the language.
void t_translations_test::data_file_problems()
{
    QFETCH(QString, locale_name);
    QFETCH(int, bad_lines);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    const t_language language(locale_name);
    // Filled by hand with the count alone, so no file is read and the name does not have to exist.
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
    // "Expiry Days" serves as the sample because its translations are already in the table as
    // expiry_caption.
    for (int language = german; language < language_count; ++language)
        QTest::addRow("%s fixed text", texts_of(language).row)
            << QString::fromLatin1(texts_of(language).locale_name) << QByteArray("Expiry Days")
            << QByteArray(texts_of(language).expiry_caption);
    // A text put together with a path is not one of the marked texts, so it has to come back
    // unchanged, the bytes \xfe and \xff included.
    QTest::newRow("German, a text with a path in it")
        << QStringLiteral("de_DE") << QByteArray("Unable to write to /home/\xfe\xff.ini")
        << QByteArray("Unable to write to /home/\xfe\xff.ini");
    // The length is given because a plain literal would end at the NUL: 11 characters, the NUL and
    // the x make 13. The part before the NUL is a text with a German translation, so a lookup that
    // stopped there would return "Aufbewahrungsdauer".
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
    // From this call on, texts are written to the stream and kept for reported(), so message_box()
    // has to come after it.
    dialogs.begin_ending();
    dialogs.message_box(text.toStdString(), t_message_kind::error);
    QCOMPARE(QByteArray::fromStdString(error_stream.str()), "horavex: " + expected + "\n");
    // reported() holds the text as shown, without the "horavex: " in front and the line break.
    QCOMPARE(dialogs.reported(), std::vector<std::string>{expected.toStdString()});
}

// The texts the calendar draws itself: the outermost block's title and the hints.
void t_translations_test::calendar_texts()
{
    QFETCH(QString, locale_name);
    QFETCH(int, language);
    const t_language installed(locale_name);
    t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
    // A new hint state, so the hint drawn next is the first one.
    t_hint_state state;
    t_hinter hinter(state, clock);
    t_recording_canvas canvas;
    hinter.display_next(canvas, 640, 400, t_settings{});
    QCOMPARE(canvas.calls.back().text, std::string(texts_of(language).first_hint));
    QCOMPARE(translated("t_top_level_block", "Years"), std::string(texts_of(language).years));
    // Ties the table to the program's own list: in the two English rows the hint drawn must also
    // be the first of hint_texts.
    if (language == english)
        QCOMPARE(canvas.calls.back().text, std::string(hint_texts[0]));
}

// A report the core composes comes in the user's language, the path in it byte for byte (here
// not UTF-8, with markers of its own), the reason too.
void t_translations_test::core_reports()
{
    QFETCH(QString, locale_name);
    QFETCH(int, language);
    const t_language installed(locale_name);
    const t_temp_folder dir;
    const std::string folder = dir.name() + "\xff%2%1";
    const std::string data_file = folder + "/horavex.dat";
    // Makes a folder where the data file is expected, parents included, which is what brings the
    // report that it is a folder.
    std::filesystem::create_directories(data_file);
    t_mess_file file(data_file, folder + "/horavex.bak");
    const t_mess_load_result loaded = file.load(7, encode_date_time({2031, 3, 20, 10, 40}));
    const std::string expected = texts_of(language).unreadable_file_before + data_file +
                                 texts_of(language).unreadable_file_after;
    // Compared as bytes: decoding the path would replace the \xff, and a damaged path could then
    // pass as equal.
    QCOMPARE(QByteArray::fromStdString(loaded.error), QByteArray::fromStdString(expected));
}

// The dialogs and the main window need the QApplication made here. The .moc include has to stay,
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(t_translations_test)
#include "t_translations_test.moc"
