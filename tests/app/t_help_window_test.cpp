// The help window and the help document: every link of the document leads to a section of
// it, and the window lands on the section it is asked for.
#include "app/t_help_window.h"
#include "support/t_temp_folder.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace
{
// The folder comes from the environment at run time; with HORAVEX_BUILD_DIR unset the path becomes
// "/horavex-help.html".
QString help_document()
{
    return qEnvironmentVariable("HORAVEX_BUILD_DIR") + QStringLiteral("/horavex-help.html");
}

// Walks every fragment of every text block, since an anchor name is held in the character format
// of the text it marks; the set drops duplicates.
QSet<QString> anchor_names(const QTextDocument& document)
{
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names.insert(name);
    return names;
}

// A link whose text is split into several fragments, by a change of font for instance, is listed
// once for each of them.
QStringList links(const QTextDocument& document)
{
    QStringList hrefs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty())
                hrefs << href;
    return hrefs;
}
} // namespace

class t_help_window_test : public QObject
{
    Q_OBJECT

private slots:
    void missing_document_is_not_loaded();
    void every_link_leads_to_a_section();
    void lands_on_the_section_asked_for_data();
    void lands_on_the_section_asked_for();
};

void t_help_window_test::missing_document_is_not_loaded()
{
    t_temp_folder dir;
    t_help_window window(QString::fromStdString(dir.file("missing.html")));
    QVERIFY(!window.load());
    // The path exists here, so a check for existence alone would not be enough to make load()
    // fail.
    t_help_window folder(QString::fromStdString(dir.path().string())); // not a document either
    QVERIFY(!folder.load());
}

void t_help_window_test::every_link_leads_to_a_section()
{
    t_help_window window(help_document());
    QVERIFY(window.load());
    const QTextDocument& document = *window.browser()->document();
    const QSet<QString> names = anchor_names(document);
    QVERIFY(names.contains(QStringLiteral("contents")));
    QVERIFY(names.contains(QStringLiteral("Tutorial")));
    const QStringList hrefs = links(document);
    // Without a lower bound, a document with no links at all would pass the loop below unchecked.
    QVERIFY(hrefs.size() >= 10);
    for (const QString& href : hrefs)
    {
        QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href)); // nothing outside
        // Dropping the "#" turns "#files" into "files"; the lookup is case-sensitive, so
        // "#tutorial" would not match "Tutorial".
        QVERIFY2(names.contains(href.mid(1)), qPrintable(href));
    }
}

void t_help_window_test::lands_on_the_section_asked_for_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("heading");
    QTest::newRow("tutorial") << "Tutorial"
                              << "Tutorial";
    QTest::newRow("files") << "files"
                           << "Where your diary is kept";
    // An empty anchor asks for the top of the document.
    QTest::newRow("contents") << ""
                              << "Horavex Help";
}

void t_help_window_test::lands_on_the_section_asked_for()
{
    QFETCH(QString, anchor);
    QFETCH(QString, heading);
    t_help_window window(help_document());
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves away from the top first, so that the empty anchor passes only if the second call
    // really scrolls back.
    window.show_anchor(QStringLiteral("Tutorial"));
    window.show_anchor(anchor);

    QTextBrowser* browser = window.browser();
    // The block near the viewport's top left corner is the one landed on; the check is retried
    // while events run, as layout and scrolling may settle late.
    QTRY_VERIFY(browser->cursorForPosition(QPoint(4, 4)).block().text().startsWith(heading));
    // Only the empty anchor may leave the scroll bar at 0; both named sections must have scrolled
    // the view.
    QCOMPARE(browser->verticalScrollBar()->value() == 0, anchor.isEmpty());
}

QTEST_MAIN(t_help_window_test)
#include "t_help_window_test.moc"
