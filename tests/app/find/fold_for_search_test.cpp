// Folding for the find list: accents and case go, in composed and decomposed text alike, other
// scripts fold too, and characters that fold to several ("ß", "ﬁ") fold in full; the table
// that folds the characters below U+0800 gives what the Unicode path gives, and the quick fold
// the find rows compare with gives exactly that, ASCII included, or declines.
#include "app/find/fold_for_search.h"

#include <QtTest>

#include <vector>

class fold_for_search_test : public QObject
{
    Q_OBJECT

private slots:
    void folds_case_and_accents_data();
    void folds_case_and_accents();
    void the_table_agrees_with_the_unicode_path();
    void the_quick_fold_is_the_fold_or_declines();
};

void fold_for_search_test::folds_case_and_accents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("composed accent") << QStringLiteral("Café") << QStringLiteral("cafe");
    QTest::newRow("decomposed accent") << QStringLiteral("Cafe\u0301") << QStringLiteral("cafe");
    QTest::newRow("capital with accent") << QStringLiteral("ÉCOLE") << QStringLiteral("ecole");
    QTest::newRow("diaeresis and ring")
        << QStringLiteral("Zoë Ångström naïve") << QStringLiteral("zoe angstrom naive");
    QTest::newRow("cedilla and tilde")
        << QStringLiteral("Façade São") << QStringLiteral("facade sao");
    QTest::newRow("several marks") << QStringLiteral("Ệ") << QStringLiteral("e");
    QTest::newRow("greek") << QStringLiteral("ΆΣΤΡΟ") << QStringLiteral("αστρο");
    QTest::newRow("dotted capital i") << QStringLiteral("İstanbul") << QStringLiteral("istanbul");
    QTest::newRow("letters without a decomposition stay")
        << QStringLiteral("Øl Łódź") << QStringLiteral("øl łodz");
    QTest::newRow("outside the basic plane")
        << QStringLiteral("\U0001D400 note") << QStringLiteral("\U0001D400 note");
    QTest::newRow("sharp s folds to ss") << QStringLiteral("Straße") << QStringLiteral("strasse");
    QTest::newRow("capital sharp s") << QStringLiteral("GROẞ") << QStringLiteral("gross");
    QTest::newRow("fi ligature") << QStringLiteral("ﬁnance ﬂat") << QStringLiteral("finance flat");
    QTest::newRow("armenian ligature")
        << QStringLiteral("\u0587") << QStringLiteral("\u0565\u0582");
    QTest::newRow("final sigma") << QStringLiteral("ΟΔΟΣ οδος") << QStringLiteral("οδοσ οδοσ");
    QTest::newRow("plain ascii") << QStringLiteral("Car Service 9:30!")
                                 << QStringLiteral("car service 9:30!");
    QTest::newRow("empty") << QString() << QString();
}

void fold_for_search_test::folds_case_and_accents()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(QString::fromStdString(fold_for_search(text.toStdString())), folded);
}

void fold_for_search_test::the_table_agrees_with_the_unicode_path()
{
    // A character the tables lack sends the whole text along the Unicode path; one that folds
    // to itself leaves the rest to compare.
    const std::string unlisted = "\u4E2D";
    for (char32_t c = 0x80; c < 0x800; ++c)
    {
        const std::string text = QString::fromUcs4(&c, 1).toStdString() + "Ab";
        const std::string by_table = fold_for_search(text);
        const std::string by_unicode = fold_for_search(text + unlisted);
        QCOMPARE(by_table + unlisted, by_unicode);
    }
    // Bytes that are not UTF-8 are read as QString reads them.
    QCOMPARE(fold_for_search("a\xC3"), std::string("a\uFFFD"));
    QCOMPARE(fold_for_search("\xC0\xAF"), std::string("\uFFFD\uFFFD"));
}

void fold_for_search_test::the_quick_fold_is_the_fold_or_declines()
{
    // Every character below U+0800, ASCII among them, and the punctuation, against the
    // Unicode path (which a character the tables lack sends the whole text along).
    const std::string unlisted = "\u4E2D";
    std::string quick;
    std::vector<char32_t> characters;
    for (char32_t c = 1; c < 0x800; ++c)
        characters.push_back(c);
    for (char32_t c = 0x2000; c < 0x20D0; ++c)
        characters.push_back(c);
    for (const char32_t c : characters)
    {
        const std::string text = "Q" + QString::fromUcs4(&c, 1).toStdString() + "z";
        QVERIFY(fold_for_search_quickly(text, quick));
        QCOMPARE(quick + unlisted, fold_for_search(text + unlisted));
        QCOMPARE(quick, fold_for_search(text));
    }
    QVERIFY(fold_for_search_quickly("", quick));
    QCOMPARE(quick, std::string());
    // Longer characters and bytes that are not UTF-8 are left to the whole fold.
    QVERIFY(fold_for_search_quickly("\u201CCaf\u00E9\u201D \u2013 12 \u20AC\u2026", quick));
    QCOMPARE(quick, std::string("\u201Ccafe\u201D \u2013 12 \u20AC\u2026"));
    for (const char* text : {"caf\u00e9 \u4E2D", "\u20D0", "\u2100", "\U0001F600", "a\xC3",
                             "\xC0\xAF", "\x80", "\xE2\x80", "\xE2\x80\x20"})
        QVERIFY2(!fold_for_search_quickly(text, quick), text);
    const t_text_fold fold = search_fold();
    QVERIFY(fold.quick == &fold_for_search_quickly);
    QCOMPARE(fold.whole("\u00C9T\u00C9"), std::string("ete"));
}

QTEST_APPLESS_MAIN(fold_for_search_test)
#include "fold_for_search_test.moc"
