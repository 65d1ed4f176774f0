// Every language the program comes in is complete: each translation file answers every text
// with a finished translation that keeps the text's markers (%1..., {name}), its one access
// letter where the text has one, and its line breaks at the ends; and under each language the
// main window's menu bar reads in that language, with no access letter taken twice in a
// menu or in the appearance dialogs.
#include "app/window/TMainForm.h"
#include "options/TGraphicsForm.h"
#include "options/t_font_dialog.h"
#include "support/fake_dialogs.h"
#include "support/t_language.h"
#include "support/t_temp_folder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

namespace
{
// QT_TESTCASE_SOURCEDIR comes from the build and must be a string literal, because QStringLiteral
// turns it into a QString at compile time.
QString sources_dir()
{
    return QStringLiteral(QT_TESTCASE_SOURCEDIR);
}

// The markers a translation must keep: %1, %2 ... and {name}, sorted.
QStringList markers(const QString& text)
{
    // Compiled once, as it is static. Between braces only lower-case letters and underscores
    // count, so "{name}" is a marker and "{Name}" is plain text.
    static const QRegularExpression marker(QStringLiteral(R"(%\d+|\{[a-z_]+\})"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting lets a translation move its markers: "%2 of %1" matches "%1 of %2". A repeated
    // marker stays in the list twice, so dropping one of the two still shows.
    found.sort();
    return found;
}

int access_marks(const QString& text)
{
    return int(text.count(QLatin1Char('&')));
}

// One fault a line for the file's messages.
QStringList faults_of(const QString& ts_file)
{
    QFile file(ts_file);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + ts_file};
    QStringList faults;
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    // The reader moves forward only, so source holds the text of the message being read until its
    // translation element follows. An XML error also makes atEnd() true and so ends the loop; it
    // is reported after it.
    while (!xml.atEnd())
    {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
        {
            ++messages;
            // The type has to be read before readElementText(), which moves the reader on to the
            // closing tag, where the attributes are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            const auto fault = [&](const QString& what)
            { faults << QStringLiteral("'%1': %2").arg(source, what); };
            // A finished message has no type attribute, so whatever value stands here, such as
            // unfinished, counts as a fault.
            if (!type.isEmpty())
                fault(QStringLiteral("marked ") + type);
            if (text.trimmed().isEmpty() && !source.trimmed().isEmpty())
                fault(QStringLiteral("no translation"));
            if (markers(text) != markers(source))
                fault(QStringLiteral("markers %1 instead of %2")
                          .arg(markers(text).join(QLatin1Char(' ')),
                               markers(source).join(QLatin1Char(' '))));
            // A text's access letter stays (a translation may give one where English has none).
            if ((access_marks(source) == 1 && access_marks(text) != 1) || access_marks(text) > 1)
                fault(QStringLiteral("access letter lost or doubled in '%1'").arg(text));
            // Both texts must begin with a line break or neither, and the same at the end:
            // "\nDone" against "Fertig" is a fault. Breaks inside a text are not compared.
            if (source.startsWith(QLatin1Char('\n')) != text.startsWith(QLatin1Char('\n')) ||
                source.endsWith(QLatin1Char('\n')) != text.endsWith(QLatin1Char('\n')))
                fault(QStringLiteral("line breaks at the ends differ"));
        }
    }
    if (xml.hasError())
        faults << ts_file + QStringLiteral(": ") + xml.errorString();
    // Without this floor a file with no messages at all would pass, since the loop would have
    // found nothing to complain of.
    if (messages < 100)
        faults << QStringLiteral("%1: only %2 messages").arg(ts_file).arg(messages);
    return faults;
}

// Each letter belongs to the first caption that uses it; a later one with the same letter is
// reported against that first one. Captions without a letter are passed over.
QStringList duplicate_letters(const QString& where, const QStringList& captions)
{
    QStringList faults;
    std::map<QChar, QString> taken;
    for (const QString& caption : captions)
    {
        // Text after a tab in a menu caption is the shortcut, so it is cut off before the search.
        const QString text = caption.section(QLatin1Char('\t'), 0, 0);
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= text.size())
            continue;
        // Lower case makes "&File" and "&find" clash, as they do on the keyboard.
        const QChar letter = text[at + 1].toLower();
        if (const auto [it, fresh] = taken.emplace(letter, caption); !fresh)
            faults << QStringLiteral("%1: '%2' and '%3' share '%4'")
                          .arg(where, it->second, caption, QString(letter));
    }
    return faults;
}

// findChildren() also reaches nested components. A label counts only when it has a buddy, the
// field its access letter moves the focus to.
QStringList dialog_letter_faults(const QWidget& dialog)
{
    QStringList captions;
    for (const QObject* child : dialog.findChildren<QObject*>())
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            captions << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(child); label && label->buddy())
            captions << label->text();
    return duplicate_letters(dialog.objectName(), captions);
}

// Reports success without opening anything, so the window has no failure to report.
class recording_desktop : public t_desktop
{
public:
    bool start_viewer(const std::string&) override { return true; }
    bool show_help(const std::string&) override { return true; }
};
} // namespace

class t_languages_complete_test : public QObject
{
    Q_OBJECT

private slots:
    void every_translation_is_finished_data()
    {
        QTest::addColumn<QString>("file");
        const QDir dir(sources_dir() + QStringLiteral("/translations"));
        const QStringList files = dir.entryList({QStringLiteral("horavex_*.ts")}, QDir::Files);
        // Fails when the folder is wrong or a known language is gone, where the loop alone would
        // just add fewer rows. Further files of the pattern get a row without a change here.
        QVERIFY(files.contains(QStringLiteral("horavex_de.ts")));
        QVERIFY(files.contains(QStringLiteral("horavex_fr.ts")));
        QVERIFY(files.contains(QStringLiteral("horavex_es.ts")));
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << dir.filePath(file);
    }

    void every_translation_is_finished()
    {
        QFETCH(QString, file);
        const QStringList faults = faults_of(file);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void the_window_speaks_the_language_data()
    {
        QTest::addColumn<QString>("locale_name");
        QTest::addColumn<QStringList>("menu_bar");
        QTest::newRow("French") << QStringLiteral("fr_FR")
                                << QStringList{"&Fichier", "&Niveau", "&Options", "&Aide"};
        QTest::newRow("Spanish") << QStringLiteral("es_ES")
                                 << QStringList{"&Archivo", "&Nivel", "&Opciones", "Ay&uda"};
        QTest::newRow("German") << QStringLiteral("de_DE")
                                << QStringList{"&Datei", "&Ebene", "&Optionen", "&Hilfe"};
    }

    void the_window_speaks_the_language()
    {
        QFETCH(QString, locale_name);
        QFETCH(QStringList, menu_bar);
        // Set up before the form, so that the language is in place while its menus are built.
        const t_language language(locale_name);
        t_temp_folder dir;
        t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
        fake_dialogs dialogs;
        recording_desktop desktop;
        TMainForm form(t_main_form_services{clock,
                                            t_program_files{dir.name(), dir.name(), dir.name()},
                                            t_locale_info{}, &dialogs, &desktop});
        QStringList titles;
        QStringList faults;
        for (const QAction* action : form.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, menu_bar);
        faults << duplicate_letters(QStringLiteral("menu bar"), titles);
        // Each menu is checked by itself, so the same letter may serve in two menus.
        for (const QMenu* menu : form.findChildren<QMenu*>())
        {
            QStringList captions;
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                {
                    captions << action->text();
                    if (action->text().isEmpty())
                        faults << QStringLiteral("an item without a caption in ") +
                                      menu->objectName();
                }
            faults << duplicate_letters(menu->objectName(), captions);
        }
        QCOMPARE(form.MessagesFontItm->text().contains(QLatin1String("...")), true);
        QVERIFY(form.HintItm->text() != QLatin1String("&Hints"));
        QVERIFY(form.ExitItm->text() != QLatin1String("E&xit"));

        t_graphics_options options;
        TGraphicsForm graphics(options, dialogs);
        faults << dialog_letter_faults(graphics);
        QVERIFY(graphics.windowTitle() != QLatin1String("Graphics"));
        t_font_dialog font(t_font_choice{"Arial"}, t_font_dialog_kind::messages);
        // duplicate_letters() puts the object name in front of each fault, so the dialog needs one
        // to be recognised there.
        font.setObjectName(QStringLiteral("font dialog"));
        faults << dialog_letter_faults(font);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Builds the QApplication that the widgets need. The .moc include follows because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(t_languages_complete_test)
#include "t_languages_complete_test.moc"
