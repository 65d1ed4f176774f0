// The locale information the program takes from Qt: the 24-hour flag, Sunday-first day names,
// month names, the first day of the week, and the long time format without its time-zone
// field.
#include "platform/qt_locale.h"

#include <QLocale>
#include <QtTest>

// Checks the functions that turn Qt's locale data into the program's own, first on bare format
// strings, then on whole locales. Qt Test runs a slot ending in _data first to fill a table, then
// calls the slot of the same name once per row, where QFETCH reads the columns by name. A column
// name must therefore be spelled alike in both slots.
class qt_locale_test : public QObject
{
    Q_OBJECT

private slots:
    void hour_fields_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("twenty_four");
        QTest::newRow("HH:mm") << "HH:mm" << true;
        QTest::newRow("H:mm") << "H:mm" << true;
        QTest::newRow("h:mm AP") << "h:mm AP" << false;
        // The capital H stands between quotes, so it is literal text; the hour field is the small
        // h.
        QTest::newRow("quoted H") << "h 'H' mm" << false;
        // Two quotes inside quoted text stand for one quote, so the literal runs to the end of
        // clock and the H after it is a field.
        QTest::newRow("after a quoted quote") << "'o''clock' H" << true;
        QTest::newRow("empty") << "" << false;
    }

    void hour_fields()
    {
        QFETCH(QString, format);
        QFETCH(bool, twenty_four);
        QCOMPARE(has_24_hour_field(format), twenty_four);
    }

    void time_zone_fields_are_removed_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("at the end") << "HH:mm:ss t"
                                    << "HH:mm:ss";
        // A run of t is one field and goes as a whole, with the space before it.
        QTest::newRow("long field") << "h:mm:ss AP tttt"
                                    << "h:mm:ss AP";
        // Both spaces after the field go too, so the result does not begin with a blank.
        QTest::newRow("at the start") << "t  HH:mm"
                                      << "HH:mm";
        // Of the spaces on either side one stays, to keep the neighbours apart.
        QTest::newRow("in between") << "HH:mm t ss"
                                    << "HH:mm ss";
        QTest::newRow("quoted t kept") << "HH 'at' mm"
                                       << "HH 'at' mm";
        QTest::newRow("none") << "H:mm:ss"
                              << "H:mm:ss";
        // Spanish writes the zone in brackets: they go with it.
        QTest::newRow("in brackets at the end") << "H:mm:ss (t)"
                                                << "H:mm:ss";
        QTest::newRow("in brackets at the start") << "(tttt) HH:mm"
                                                  << "HH:mm";
        QTest::newRow("in square brackets between") << "HH:mm [t] ss"
                                                    << "HH:mm ss";
        // These brackets enclose the time, not the zone, so just the t and its space go.
        QTest::newRow("a bracket of its own kept") << "(HH:mm) t"
                                                   << "(HH:mm)";
    }

    void time_zone_fields_are_removed()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(without_time_zone(format), expected);
    }

    void locales_give_their_names_and_formats()
    {
        const t_locale_info us = locale_info_of(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(!us.time_24_hour);
        QCOMPARE(us.short_day_names[0], std::string("Sun"));
        QCOMPARE(us.short_day_names[1], std::string("Mon"));
        QCOMPARE(us.short_day_names[6], std::string("Sat"));
        // Months count from 0, so December is 11.
        QCOMPARE(us.short_month_names[11], std::string("Dec"));
        QVERIFY(us.long_time_format.find('t') == std::string::npos);
        QVERIFY(us.long_time_format.find("ss") != std::string::npos);

        const t_locale_info de = locale_info_of(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(de.time_24_hour);
        // Qt numbers the days from 1 for Monday to 7 for Sunday, while the array starts with
        // Sunday: index 0 is Qt's day 7, index 1 its day 1.
        QCOMPARE(QString::fromStdString(de.short_day_names[0]),
                 QLocale(QLocale::German).dayName(7, QLocale::ShortFormat));
        QCOMPARE(QString::fromStdString(de.short_day_names[1]),
                 QLocale(QLocale::German).dayName(1, QLocale::ShortFormat));
        // The name goes through UTF-8 in the std::string, so the umlaut must survive both
        // conversions.
        QCOMPARE(QString::fromStdString(de.short_month_names[2]), QString("M\u00e4rz"));
        QCOMPARE(QString::fromStdString(de.short_date_format),
                 QLocale(QLocale::German, QLocale::Germany).dateFormat(QLocale::ShortFormat));
        QCOMPARE(de.long_time_format, std::string("HH:mm:ss"));

        const t_locale_info es = locale_info_of(QLocale(QLocale::Spanish, QLocale::Spain));
        QVERIFY(es.time_24_hour);
        QCOMPARE(es.long_time_format, std::string("H:mm:ss"));
    }

    // The week's first day, 0 = Sunday: the US and Israel begin on Sunday, most of Europe on
    // Monday, Egypt on Saturday; the C locale, which has no week of its own, on Sunday.
    void locales_give_their_first_day_of_the_week_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("first_day");
        QTest::newRow("en_US") << "en_US" << 0;
        QTest::newRow("he_IL") << "he_IL" << 0;
        QTest::newRow("de_DE") << "de_DE" << 1;
        QTest::newRow("fr_FR") << "fr_FR" << 1;
        QTest::newRow("es_ES") << "es_ES" << 1;
        QTest::newRow("en_GB") << "en_GB" << 1;
        // Saturday is 6 in Qt's numbering as well; Sunday is the day whose number differs, 7 there
        // and 0 here.
        QTest::newRow("ar_EG") << "ar_EG" << 6;
        QTest::newRow("C keeps Sunday") << "C" << 0;
    }

    void locales_give_their_first_day_of_the_week()
    {
        QFETCH(QString, name);
        QFETCH(int, first_day);
        QCOMPARE(int(locale_info_of(QLocale(name)).first_day_of_week), first_day);
    }
};

// No application object is created; QLocale works without one.
QTEST_APPLESS_MAIN(qt_locale_test)
#include "qt_locale_test.moc"
