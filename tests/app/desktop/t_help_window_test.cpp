// The help window and the help document, in English and in its translations (German, French,
// Spanish): every link of a document leads to a section of it, each translation has the
// sections and links of the English document, its key table names the keys of the menu in its
// language, the window reads the
// document of the user's language and lands on the section it is asked for, and the page is
// shown in the desktop's colours, light or dark, with every text and bullet standing out from
// its background, also after the palette changes while it is open.
#include "app/desktop/t_help_window.h"
#include "app/window/TMainForm.h"
#include "support/t_language.h"
#include "support/t_temp_folder.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace
{
// A file of the build folder: the help documents are copied there.
QString build_file(const QString& name)
{
    return qEnvironmentVariable("HORAVEX_BUILD_DIR") + QLatin1Char('/') + name;
}

QString help_document()
{
    return build_file(QStringLiteral("horavex-help.html"));
}

// A translation of the help and the texts it shows where the tests look.
struct t_help_translation
{
    const char* language;
    const char* locale_name;
    const char* file;
    const char* heading;         // the document's first line
    const char* tutorial;        // how the tutorial's heading begins
    const char* files;           // how the heading of the files' section begins
    const char* key_table;       // the heading of the key table
    const char* today_key;       // the Today item's key, as the menu writes it
    const char* other_territory; // a locale of the language in another country
};

const t_help_translation help_translations[] = {
    {"German", "de_DE", "horavex-help.de.html", "Horavex-Hilfe", "Einführung",
     "Wo Ihr Tagebuch gespeichert wird", "Menüs und Tasten", "Strg+Pos1", "de_AT"},
    {"French", "fr_FR", "horavex-help.fr.html", "Aide de Horavex", "Didacticiel",
     "Où votre agenda est gardé", "Menus et touches", "Ctrl+Début", "fr_CA"},
    {"Spanish", "es_ES", "horavex-help.es.html", "Ayuda de Horavex", "Tutorial",
     "Dónde se guarda su diario", "Menús y teclas", "Control+Inicio", "es_MX"},
};

QString translated_document(const t_help_translation& t)
{
    return build_file(QString::fromLatin1(t.file));
}

// The text of the document's first block, its heading.
QString first_line(const t_help_window& window)
{
    return window.browser()->document()->begin().text();
}

QSet<QString> anchor_names(const QTextDocument& document)
{
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names.insert(name);
    return names;
}

QStringList links(const QTextDocument& document)
{
    QStringList hrefs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty())
                hrefs << href;
    return hrefs;
}
// The document's build, block by block: a heading's level, a list item's depth, a table cell;
// the words left out.
QStringList shape(const QTextDocument& document)
{
    QStringList kinds;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        if (block.text().trimmed().isEmpty())
            continue;
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            kinds << QStringLiteral("h%1").arg(level);
        else if (const QTextList* list = block.textList())
            kinds << QStringLiteral("li%1").arg(list->format().indent());
        else if (QTextCursor(block).currentTable())
            kinds << QStringLiteral("td");
        else
            kinds << QStringLiteral("p");
    }
    return kinds;
}

QPalette light_palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    return p;
}

QPalette dark_palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Link, QColor(0x6a, 0xb0, 0xff));
    return p;
}

// Every colour the document fixes itself: text colours other than the palette's link colour
// on links, and backgrounds of the page, of blocks, of text and of table cells.
QStringList fixed_colours(const QTextDocument& document, const QColor& link)
{
    QStringList found;
    const auto note = [&](const QString& where, const QBrush& brush)
    {
        if (brush.style() != Qt::NoBrush)
            found << where + QLatin1Char(' ') + brush.color().name();
    };
    note(QStringLiteral("page background"), document.rootFrame()->frameFormat().background());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        note(QStringLiteral("block background at \"") + block.text().left(30) + '"',
             block.blockFormat().background());
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString where = '"' + it.fragment().text().left(30) + '"';
            note(QStringLiteral("text background of ") + where, f.background());
            const bool link_colour =
                f.isAnchor() && !f.anchorHref().isEmpty() && f.foreground().color() == link;
            if (!link_colour)
                note(QStringLiteral("text colour of ") + where, f.foreground());
        }
    }
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c)
                    note(QStringLiteral("table cell"), table->cellAt(r, c).format().background());
    return found;
}

// How far a colour's lightness is from the background's, 0 to 255.
int contrast(QRgb pixel, const QColor& background)
{
    return std::abs(qGray(pixel) - qGray(background.rgb()));
}

// The largest contrast against the background inside area of the picture.
int strongest_contrast(const QImage& picture, const QRect& area, const QColor& background)
{
    int best = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrast(picture.pixel(x, y), background));
    return best;
}

QRgb most_common_colour(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int best_count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best_count)
        {
            best = it.key();
            best_count = it.value();
        }
    return best;
}
} // namespace

class t_help_window_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missing_document_is_not_loaded();
    void every_link_leads_to_a_section_data();
    void every_link_leads_to_a_section();
    void translation_has_the_sections_and_links_of_the_english_document_data();
    void translation_has_the_sections_and_links_of_the_english_document();
    void document_follows_the_language_data();
    void document_follows_the_language();
    void lands_on_the_section_asked_for_data();
    void lands_on_the_section_asked_for();
    void key_table_names_every_menu_key_data();
    void key_table_names_every_menu_key();
    void shown_in_the_palette_colours_data();
    void shown_in_the_palette_colours();
    void palette_change_while_open_recolours_the_links();
    void closes_with_esc_or_ctrl_w_data();
    void closes_with_esc_or_ctrl_w();
    void cleanup();
};

void t_help_window_test::initTestCase()
{
    // English, whatever the locale of the run: the window reads the document of the locale's
    // language, and a test that wants another one sets it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void t_help_window_test::cleanup()
{
    QApplication::setPalette(QPalette());
}

void t_help_window_test::missing_document_is_not_loaded()
{
    t_temp_folder dir;
    t_help_window window(QString::fromStdString(dir.file("missing.html")));
    QVERIFY(!window.load());
    t_help_window folder(QString::fromStdString(dir.path().string())); // not a document either
    QVERIFY(!folder.load());
}

void t_help_window_test::every_link_leads_to_a_section_data()
{
    QTest::addColumn<QString>("help_file");
    QTest::newRow("English") << help_document();
    for (const t_help_translation& t : help_translations)
        QTest::newRow(t.language) << translated_document(t);
}

void t_help_window_test::every_link_leads_to_a_section()
{
    QFETCH(QString, help_file);
    t_help_window window(help_file);
    QVERIFY(window.load());
    const QTextDocument& document = *window.browser()->document();
    const QSet<QString> names = anchor_names(document);
    QVERIFY(names.contains(QStringLiteral("contents")));
    QVERIFY(names.contains(QStringLiteral("Tutorial")));
    const QStringList hrefs = links(document);
    QVERIFY(hrefs.size() >= 10);
    for (const QString& href : hrefs)
    {
        QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href)); // nothing outside
        QVERIFY2(names.contains(href.mid(1)), qPrintable(href));
    }
}

// The program opens the help at its anchors whatever the language, and a translation is the
// same document in other words: the same sections, links, tables and lists, in the same order.
void t_help_window_test::translation_has_the_sections_and_links_of_the_english_document_data()
{
    QTest::addColumn<QString>("help_file");
    for (const t_help_translation& t : help_translations)
        QTest::newRow(t.language) << translated_document(t);
}

void t_help_window_test::translation_has_the_sections_and_links_of_the_english_document()
{
    QFETCH(QString, help_file);
    t_help_window english(help_document());
    QVERIFY(english.load());
    t_help_window translation(help_file);
    QVERIFY(translation.load());
    const QTextDocument& theirs = *translation.browser()->document();
    const QTextDocument& ours = *english.browser()->document();
    QCOMPARE(anchor_names(theirs), anchor_names(ours));
    QCOMPARE(links(theirs), links(ours));
    QCOMPARE(shape(theirs), shape(ours));
}

void t_help_window_test::document_follows_the_language_data()
{
    QTest::addColumn<QString>("locale_name");
    QTest::addColumn<QStringList>("documents"); // the help documents in the program's folder
    QTest::addColumn<QString>("heading");
    QStringList all{QStringLiteral("horavex-help.html")};
    for (const t_help_translation& t : help_translations)
        all << QString::fromLatin1(t.file);
    for (const t_help_translation& t : help_translations)
    {
        QTest::addRow("%s", t.language) << t.locale_name << all << QString::fromUtf8(t.heading);
        QTest::addRow("%s, %s", t.language, t.other_territory)
            << t.other_territory << all << QString::fromUtf8(t.heading);
        QTest::addRow("%s without its document", t.language)
            << t.locale_name << QStringList{QStringLiteral("horavex-help.html")} << "Horavex Help";
        // Beside the English one, only another language's document.
        QStringList others{QStringLiteral("horavex-help.html")};
        for (const t_help_translation& other : help_translations)
            if (&other != &t)
                others << QString::fromLatin1(other.file);
        QTest::addRow("%s beside the others only", t.language)
            << t.locale_name << others << "Horavex Help";
    }
    QTest::newRow("Swedish: no translation") << "sv_SE" << all << "Horavex Help";
    QTest::newRow("English") << "en_GB" << all << "Horavex Help";
}

void t_help_window_test::document_follows_the_language()
{
    QFETCH(QString, locale_name);
    QFETCH(QStringList, documents);
    QFETCH(QString, heading);
    t_temp_folder dir;
    for (const QString& name : documents)
        QVERIFY(
            QFile::copy(build_file(name), QString::fromStdString(dir.file(name.toStdString()))));
    const t_language language(locale_name);
    t_help_window window(QString::fromStdString(dir.file("horavex-help.html")));
    QVERIFY(window.load());
    QCOMPARE(first_line(window), heading);
}

void t_help_window_test::lands_on_the_section_asked_for_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("heading");
    QTest::newRow("tutorial") << help_document() << "Tutorial"
                              << "Tutorial";
    QTest::newRow("files") << help_document() << "files"
                           << "Where your diary is kept";
    QTest::newRow("contents") << help_document() << ""
                              << "Horavex Help";
    for (const t_help_translation& t : help_translations)
    {
        QTest::addRow("%s tutorial", t.language)
            << translated_document(t) << "Tutorial" << QString::fromUtf8(t.tutorial);
        QTest::addRow("%s files", t.language)
            << translated_document(t) << "files" << QString::fromUtf8(t.files);
        QTest::addRow("%s contents", t.language)
            << translated_document(t) << "" << QString::fromUtf8(t.heading);
    }
}

void t_help_window_test::lands_on_the_section_asked_for()
{
    QFETCH(QString, document);
    QFETCH(QString, anchor);
    QFETCH(QString, heading);
    t_help_window window(document);
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.show_anchor(QStringLiteral("Tutorial"));
    window.show_anchor(anchor);

    QTextBrowser* browser = window.browser();
    QTRY_VERIFY(browser->cursorForPosition(QPoint(4, 4)).block().text().startsWith(heading));
    QCOMPARE(browser->verticalScrollBar()->value() == 0, anchor.isEmpty());
}

void t_help_window_test::key_table_names_every_menu_key_data()
{
    QTest::addColumn<QString>("locale_name"); // empty: the English texts, as written
    QTest::addColumn<QString>("table_heading");
    QTest::addColumn<QString>("today_key"); // the Today item's key, as the menu writes it
    QTest::newRow("English") << ""
                             << "Menus and keys"
                             << "Ctrl+Home";
    for (const t_help_translation& t : help_translations)
        QTest::newRow(t.language) << t.locale_name << QString::fromUtf8(t.key_table)
                                  << QString::fromUtf8(t.today_key);
}

void t_help_window_test::key_table_names_every_menu_key()
{
    QFETCH(QString, locale_name);
    QFETCH(QString, table_heading);
    QFETCH(QString, today_key);
    const t_language language(locale_name);
    // The keys of the real menu in the language, the one shown only in an item's caption
    // included.
    QTemporaryDir dir;
    const t_fixed_clock clock{encode_date_time({2031, 3, 20, 10, 40})};
    const std::string folder = dir.path().toStdString() + "/";
    TMainForm form(
        t_main_form_services{clock, t_program_files{folder, folder, folder}, t_locale_info{}});
    QStringList keys;
    for (const QAction* item : form.findChildren<QAction*>())
    {
        if (!item->shortcut().isEmpty())
            keys << item->shortcut().toString(QKeySequence::NativeText);
        if (const qsizetype tab = item->text().indexOf(QLatin1Char('\t')); tab >= 0)
            keys << item->text().mid(tab + 1);
    }
    QVERIFY(keys.size() >= 15);
    QVERIFY2(keys.contains(today_key), qPrintable(keys.join(QStringLiteral(", "))));

    // The window reads the document of the language.
    t_help_window window(help_document());
    QVERIFY(window.load());
    const QString text = window.browser()->document()->toPlainText();
    const qsizetype table = text.indexOf(QLatin1Char('\n') + table_heading + QLatin1Char('\n'));
    QVERIFY(table >= 0);
    const QString key_table = text.mid(table);
    for (const QString& key : keys)
        QVERIFY2(key_table.contains(key), qPrintable(key));
}

void t_help_window_test::shown_in_the_palette_colours_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("help_file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("light") << light_palette() << help_document() << "Horavex Help";
    QTest::newRow("dark") << dark_palette() << help_document() << "Horavex Help";
    for (const t_help_translation& t : help_translations)
    {
        QTest::addRow("%s light", t.language)
            << light_palette() << translated_document(t) << QString::fromUtf8(t.heading);
        QTest::addRow("%s dark", t.language)
            << dark_palette() << translated_document(t) << QString::fromUtf8(t.heading);
    }
}

void t_help_window_test::shown_in_the_palette_colours()
{
    QFETCH(QPalette, palette);
    QFETCH(QString, help_file);
    QFETCH(QString, heading);
    QApplication::setPalette(palette);
    t_help_window window(help_file);
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTextBrowser* browser = window.browser();
    const QTextDocument& document = *browser->document();
    const QColor base = palette.color(QPalette::Base);
    const int text_contrast = contrast(palette.color(QPalette::Text).rgb(), base);

    const QStringList fixed = fixed_colours(document, palette.color(QPalette::Link));
    QVERIFY2(fixed.isEmpty(), qPrintable(fixed.join(QStringLiteral("; "))));

    const QImage page = browser->viewport()->grab().toImage();
    QCOMPARE(QColor(most_common_colour(page)), base);

    // The heading and the first bullets of the contents, where the page draws them.
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextBlock heading_block = document.begin();
    QVERIFY(heading_block.text().startsWith(heading));
    const QRect heading_area = layout->blockBoundingRect(heading_block).toAlignedRect();
    QVERIFY(strongest_contrast(page, heading_area, base) > text_contrast * 3 / 4);
    int bullets = 0;
    for (QTextBlock block = document.begin(); block.isValid() && bullets < 3; block = block.next())
    {
        if (!block.textList())
            continue;
        const QRectF item = layout->blockBoundingRect(block);
        const QTextLine first = block.layout()->lineAt(0);
        const qreal text_left = item.left() + first.x();
        // The bullet sits in the indent left of the item's first line.
        const QRect marker(int(text_left - 2 * first.height()), int(item.top() + first.y()),
                           int(2 * first.height()), int(first.height()));
        QVERIFY2(
            strongest_contrast(page, marker, base) > text_contrast / 2,
            qPrintable(QStringLiteral("no bullet to be seen before \"%1\"").arg(block.text())));
        ++bullets;
    }
    QCOMPARE(bullets, 3);
}

void t_help_window_test::palette_change_while_open_recolours_the_links()
{
    QApplication::setPalette(light_palette());
    t_help_window window(help_document());
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.show_anchor(QStringLiteral("files"));
    QTextBrowser* browser = window.browser();
    const auto top_line = [browser]
    { return browser->cursorForPosition(QPoint(4, 4)).block().text(); };
    QTRY_VERIFY(top_line().startsWith(QStringLiteral("Where your diary is kept")));

    const QPalette dark = dark_palette();
    QApplication::setPalette(dark);
    QTRY_VERIFY2(fixed_colours(*browser->document(), dark.color(QPalette::Link)).isEmpty(),
                 qPrintable(fixed_colours(*browser->document(), dark.color(QPalette::Link))
                                .join(QStringLiteral("; "))));
    QVERIFY(top_line().startsWith(QStringLiteral("Where your diary is kept"))); // same place
}

void t_help_window_test::closes_with_esc_or_ctrl_w_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// The keys reach the window from its browser, where the reader's focus is.
void t_help_window_test::closes_with_esc_or_ctrl_w()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    t_help_window window(help_document());
    QVERIFY(window.load());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.browser()->setFocus();
    QTest::keyClick(window.browser(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(t_help_window_test)
#include "t_help_window_test.moc"
