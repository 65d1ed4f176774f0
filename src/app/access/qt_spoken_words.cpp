// Spoken words from the locale: see the header.
#include "app/access/qt_spoken_words.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace
{
// A name that is empty or all blanks leaves word as it was, so a gap in the locale's data keeps
// the default text. The check trims, but the text is stored untrimmed.
void take(std::string& word, const QString& from_locale)
{
    if (!from_locale.trimmed().isEmpty())
        word = from_locale.toStdString();
}
} // namespace

// Reads the format one run of equal characters at a time, as the length of a run decides its
// meaning. "d 'de' MMMM" gives "{day} de {month}": the run of one d is the day, the quoted letters
// are copied without being read as fields, and the run of four M is the month's name.
std::string spoken_date_pattern(const QString& format)
{
    QString out;
    qsizetype i = 0;
    while (i < format.size())
    {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'\'')
        {
            // Quoted text, '' standing for a quote inside and outside the quotes.
            if (run >= 2)
            {
                // An odd run leaves one quote for the next turn, where it opens quoted text: three
                // quotes write one and move i on by two.
                out += QString(run / 2, u'\'');
                i += run / 2 * 2;
                continue;
            }
            // A quote that is never closed takes the rest of the format as text, since j then
            // stops at its end.
            qsizetype j = i + 1;
            while (j < format.size())
            {
                if (format[j] == u'\'' && j + 1 < format.size() && format[j + 1] == u'\'')
                {
                    out += u'\'';
                    j += 2;
                }
                else if (format[j] == u'\'')
                {
                    ++j;
                    break;
                }
                else
                    out += format[j++];
            }
            i = j;
            continue;
        }
        // Three or more letters stand for a name and fewer for a number, so "ddd" and "dddd" both
        // give the weekday. Anything that is no field, such as commas and spaces, is copied with
        // its whole run.
        if (c == u'd')
            out += run >= 3 ? QStringLiteral("{weekday}") : QStringLiteral("{day}");
        else if (c == u'M')
            out += run >= 3 ? QStringLiteral("{month}") : QStringLiteral("{month_number}");
        else if (c == u'y')
            out += QStringLiteral("{year}");
        else
            out += QString(run, c);
        i += run;
    }
    return out.toStdString();
}

// Starts from the defaults of t_spoken_words and overwrites them. The names follow the locale
// passed in, but the sentences follow the translators installed at the time of the call, so
// install those first: words already made do not change with a later translator.
t_spoken_words spoken_words_of(const QLocale& locale)
{
    t_spoken_words words;
    for (int month = 1; month <= 12; ++month)
    {
        take(words.month_names[std::size_t(month - 1)],
             locale.monthName(month, QLocale::LongFormat));
        // Kept apart from the names above because some languages inflect a month's name beside a
        // day number and use another form when it stands alone.
        take(words.standalone_month_names[std::size_t(month - 1)],
             locale.standaloneMonthName(month, QLocale::LongFormat));
    }
    // Qt numbers the days Monday 1 to Sunday 7; the words begin with Sunday.
    for (int day = 0; day < 7; ++day)
        take(words.day_names[std::size_t(day)],
             locale.dayName(day == 0 ? 7 : day, QLocale::LongFormat));
    // A format without a day, month or year letter is passed over, and day_date keeps its default.
    const QString long_date = locale.dateFormat(QLocale::LongFormat);
    if (long_date.contains(u'd') && long_date.contains(u'M') && long_date.contains(u'y'))
        words.day_date = spoken_date_pattern(long_date);
    words.month_date =
        QCoreApplication::translate("t_spoken_words", "{month} {year}").toStdString();
    words.date_time = QCoreApplication::translate("t_spoken_words", "{date}, {time}").toStdString();
    words.level_names = {
        QCoreApplication::translate("t_spoken_words", "year").toStdString(),
        QCoreApplication::translate("t_spoken_words", "month").toStdString(),
        QCoreApplication::translate("t_spoken_words", "day").toStdString(),
        QCoreApplication::translate("t_spoken_words", "hour").toStdString(),
        QCoreApplication::translate("t_spoken_words", "quarter hour").toStdString()};
    //: A block named with its level: {date} its date and time, {level} "hour", "day"...
    words.block = QCoreApplication::translate("t_spoken_words", "{date}, {level}").toStdString();
    words.message = QCoreApplication::translate("t_spoken_words", "Message: {text}").toStdString();
    // One and many are separate sentences because translate is given no count here and so picks no
    // plural form.
    words.one_more_inside =
        QCoreApplication::translate("t_spoken_words", "1 more message inside.").toStdString();
    words.more_inside =
        QCoreApplication::translate("t_spoken_words", "{n} more messages inside.").toStdString();
    words.one_inside =
        QCoreApplication::translate("t_spoken_words", "1 message inside.").toStdString();
    words.inside =
        QCoreApplication::translate("t_spoken_words", "{n} messages inside.").toStdString();
    words.some_inside =
        QCoreApplication::translate("t_spoken_words", "Messages inside.").toStdString();
    words.no_block = QCoreApplication::translate("t_spoken_words", "No block under the crosshair.")
                         .toStdString();
    return words;
}
