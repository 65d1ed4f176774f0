// The spoken words taken from a locale: its long date order turned into a pattern, its full
// names, and whole descriptions in British English, German and Spanish.
#include "app/access/qt_spoken_words.h"

#include "navigation/describe_block.h"

#include <QLocale>
#include <QtTest>

// Checks the spoken words of a locale in two steps: spoken_date_pattern turns a Qt date format
// into a pattern with named places, and describe_block, given the words from spoken_words_of,
// builds whole sentences. Each test slot runs once for every row of the slot of the same name
// ending in _data. The locales are named in the rows, so the machine's own language does not
// matter.
class qt_spoken_words_test : public QObject
{
    Q_OBJECT

private slots:
    void date_formats_become_patterns_data();
    void date_formats_become_patterns();
    void descriptions_in_the_locale_data();
    void descriptions_in_the_locale();
};

void qt_spoken_words_test::date_formats_become_patterns_data()
{
    // Names and types here must match the QFETCH lines of the test, and each row gives its values
    // in this column order.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("british") << QStringLiteral("dddd, d MMMM yyyy")
                             << QStringLiteral("{weekday}, {day} {month} {year}");
    QTest::newRow("american") << QStringLiteral("dddd, MMMM d, yyyy")
                              << QStringLiteral("{weekday}, {month} {day}, {year}");
    // Quoted text is copied without its quotes, so the d in 'de' is not read as a day.
    QTest::newRow("quoted words") << QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")
                                  << QStringLiteral("{weekday}, {day} de {month} de {year}");
    // Within quotes a doubled quote stands for one apostrophe, and yy gives the same {year} as
    // yyyy.
    QTest::newRow("quote inside quotes")
        << QStringLiteral("d MMMM 'o''clock' yy") << QStringLiteral("{day} {month} o'clock {year}");
    // Outside quotes a doubled quote is also one apostrophe; a single M gives {month_number},
    // where MMMM gives {month}.
    QTest::newRow("doubled quote outside")
        << QStringLiteral("d''M") << QStringLiteral("{day}'{month_number}");
    // No spaces part the fields here: a run of equal letters is one field, so d becomes {day} and
    // dddd {weekday}, while other characters pass through.
    QTest::newRow("numbers and letters")
        << QStringLiteral("yyyy年M月d日dddd")
        << QStringLiteral("{year}年{month_number}月{day}日{weekday}");
}

void qt_spoken_words_test::date_formats_become_patterns()
{
    QFETCH(QString, format);
    QFETCH(QString, pattern);
    QCOMPARE(QString::fromStdString(spoken_date_pattern(format)), pattern);
}

void qt_spoken_words_test::descriptions_in_the_locale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::newRow("british") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << QStringLiteral(
                                    "Friday, 14 July 2028, 3 pm, hour. Message: Car service. "
                                    "2 more messages inside.")
                             << QStringLiteral("July 2028, month.");
    // Only the date follows the locale, including the full stop after 14; the hour, the level name
    // and the message sentences are expected in English.
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral(
                                   "Freitag, 14. Juli 2028, 3 pm, hour. Message: Car service. "
                                   "2 more messages inside.")
                            << QStringLiteral("Juli 2028, month.");
    // The month alone reads "julio 2028", without the "de" of the full date, so it is not simply
    // the long pattern with the day left out.
    QTest::newRow("spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                             << QStringLiteral("viernes, 14 de julio de 2028, 3 pm, hour. Message: "
                                               "Car service. 2 more messages inside.")
                             << QStringLiteral("julio 2028, month.");
}

void qt_spoken_words_test::descriptions_in_the_locale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, day);
    QFETCH(QString, month);
    const t_spoken_words words = spoken_words_of(locale);
    // Hour 15 with -1 for the minutes is a whole hour, spoken as "3 pm, hour"; the 2 becomes "2
    // more messages inside".
    QCOMPARE(QString::fromStdString(
                 describe_block({2028, 7, 14, 15, -1}, "Car service", {true, 2}, false, words)),
             day);
    // With -1 from the day on, the block is the month; the empty text and counts leave out both
    // message sentences.
    QCOMPARE(QString::fromStdString(describe_block({2028, 7, -1, -1, -1}, "", {}, false, words)),
             month);
}

// Creates no application object, which suits tests of strings and locales; a slot that needs
// widgets would need QTEST_MAIN.
QTEST_APPLESS_MAIN(qt_spoken_words_test)
#include "qt_spoken_words_test.moc"
