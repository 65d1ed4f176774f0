// Locale information: see the header. Formats are scanned with their quoted literals (text in
// single quotes, "''" for a quote) kept apart, so a letter inside a literal is never a field.
#include "platform/qt_locale.h"

#include <QLocale>
#include <QString>

namespace
{
// Calls field(i) for the index of every character outside quotes, literal(i) for the others.
template <typename Field, typename Literal>
void scan(const QString& format, Field field, Literal literal)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i)
    {
        if (format[i] == u'\'')
        {
            quoted = !quoted;
            literal(i);
        }
        else if (quoted)
            literal(i);
        else
            field(i);
    }
}

void take_name(std::string& name, const QString& from_locale)
{
    if (!from_locale.trimmed().isEmpty())
        name = from_locale.toStdString();
}
} // namespace

bool has_24_hour_field(const QString& format)
{
    bool found = false;
    scan(
        format, [&](qsizetype i) { found = found || format[i] == u'H'; }, [](qsizetype) {});
    return found;
}

QString without_time_zone(const QString& format)
{
    QString out;
    bool skip_spaces = false;
    qsizetype dropped_closer = -1; // the bracket that closed a removed zone, e.g. "(t)"
    auto keep = [&](qsizetype i)
    {
        if (skip_spaces && format[i] == u' ')
            return;
        skip_spaces = false;
        out += format[i];
    };
    const auto chop_spaces = [&out]
    {
        while (out.endsWith(u' '))
            out.chop(1);
    };
    scan(
        format,
        [&](qsizetype i)
        {
            if (i == dropped_closer)
                return;
            if (format[i] != u't')
                return keep(i);
            if (i > 0 && format[i - 1] == u't')
                return; // the rest of a longer time-zone field
            chop_spaces();
            // A zone in brackets ("H:mm:ss (t)") goes with its brackets.
            qsizetype end = i;
            while (end < format.size() && format[end] == u't')
                ++end;
            const QChar opener = out.isEmpty() ? QChar() : out.back();
            const QChar closer = opener == u'(' ? u')' : opener == u'[' ? u']' : QChar();
            if (!closer.isNull() && end < format.size() && format[end] == closer)
            {
                out.chop(1);
                chop_spaces();
                dropped_closer = end;
            }
            skip_spaces = out.isEmpty();
        },
        keep);
    return out;
}

t_locale_info locale_info_of(const QLocale& locale)
{
    t_locale_info info;
    info.time_24_hour = has_24_hour_field(locale.timeFormat(QLocale::ShortFormat));
    for (int month = 1; month <= 12; ++month)
        take_name(info.short_month_names[std::size_t(month - 1)],
                  locale.monthName(month, QLocale::ShortFormat));
    // Qt numbers the days Monday 1 to Sunday 7; the program's list begins with Sunday.
    for (int day = 0; day < 7; ++day)
        take_name(info.short_day_names[std::size_t(day)],
                  locale.dayName(day == 0 ? 7 : day, QLocale::ShortFormat));
    // Qt's Sunday is 7. The C locale names no week of its own (Qt gives Monday): it keeps the
    // program's Sunday.
    if (locale.language() != QLocale::C)
        info.first_day_of_week = std::uint8_t(int(locale.firstDayOfWeek()) % 7);
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.trimmed().isEmpty())
        info.short_date_format = date.toStdString();
    const QString time = without_time_zone(locale.timeFormat(QLocale::LongFormat)).trimmed();
    if (!time.isEmpty())
        info.long_time_format = time.toStdString();
    return info;
}

t_locale_info read_locale_info()
{
    return locale_info_of(QLocale::system());
}
