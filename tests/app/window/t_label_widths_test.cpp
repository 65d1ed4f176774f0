// The status labels' widths: every short month and weekday name (with every day number) of
// the German, French and American locales and every hour and quarter-hour caption of both
// time forms fits the width given for its label, measured as a label would ask for it and as
// drawn, in the default font and larger ones; and the widths are not needlessly wide.
#include "app/window/t_label_widths.h"
#include "platform/captions.h"
#include "platform/qt_locale.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QtTest>

#include <algorithm>

namespace
{
// What one line of text takes: the width a margin-less label asks for it, or the span of its
// advance and its ink as drawn, whichever is wider.
class text_room
{
public:
    explicit text_room(const QFont& font) : font(font) { label.setFont(font); }

    int operator()(const QString& text)
    {
        label.setText(text);
        return std::max(label.sizeHint().width(), drawn_span(text));
    }

private:
    int drawn_span(const QString& text) const
    {
        const QFontMetricsF metrics(font);
        const int pad = int(metrics.height());
        QImage image(int(metrics.horizontalAdvance(text)) + 4 * pad, 3 * pad,
                     QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(pad, pad + metrics.ascent()), text);
        }
        double left = pad;
        double right = pad + metrics.horizontalAdvance(text);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != QColor(Qt::white).rgb())
                {
                    left = std::min(left, double(x));
                    right = std::max(right, double(x + 1));
                    break;
                }
        return int(std::ceil(right - left));
    }

    QFont font;
    QLabel label;
};

struct widest_texts
{
    int month = 0;
    int day = 0;
    int hour = 0;
    int year = 0;
    QStringList cut; // texts wider than their label's width, with what they need
};

QFont scaled_default_font(double factor)
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}
} // namespace

class t_label_widths_test : public QObject
{
    Q_OBJECT

private slots:
    void the_locales_have_the_long_names();
    void no_text_is_cut_data();
    void no_text_is_cut();
};

// The names that the status panel cut before; if the locale data changed, the table below
// would no longer test them.
void t_label_widths_test::the_locales_have_the_long_names()
{
    QCOMPARE(QLocale(QStringLiteral("de_DE")).monthName(3, QLocale::ShortFormat),
             QStringLiteral("M\u00e4rz"));
    QCOMPARE(QLocale(QStringLiteral("fr_FR")).monthName(8, QLocale::ShortFormat),
             QStringLiteral("ao\u00fbt"));
}

void t_label_widths_test::no_text_is_cut_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QFont>("font");
    const QFont label_face(QStringLiteral("Arial"), 9);
    QFont large_italic(QStringLiteral("Arial"), 20);
    large_italic.setBold(true);
    large_italic.setItalic(true);
    for (const char* locale : {"de_DE", "fr_FR", "es_ES", "en_US"})
    {
        const QString name = QString::fromLatin1(locale);
        QTest::newRow(qPrintable(name + ", default font")) << name << QApplication::font();
        QTest::newRow(qPrintable(name + ", default font twice as large"))
            << name << scaled_default_font(2.0);
        QTest::newRow(qPrintable(name + ", Arial 9")) << name << label_face;
        QTest::newRow(qPrintable(name + ", Arial 20 bold italic")) << name << large_italic;
    }
}

void t_label_widths_test::no_text_is_cut()
{
    QFETCH(QString, locale);
    QFETCH(QFont, font);
    const QLocale qt_locale(locale);
    text_room room(font);
    const QFontMetrics metrics(font);

    for (bool time_24_hour : {false, true})
    {
        t_locale_info info = locale_info_of(qt_locale);
        info.time_24_hour = time_24_hour;
        const t_label_widths widths = status_label_widths(metrics, info);
        widest_texts widest;
        const auto measure = [&](int& widest_so_far, int width, const QString& text)
        {
            const int need = room(text);
            widest_so_far = std::max(widest_so_far, need);
            if (need > width)
                widest.cut
                    << QStringLiteral("\"%1\" needs %2 of %3").arg(text).arg(need).arg(width);
        };

        for (int month = 1; month <= 12; ++month)
            measure(widest.month, widths.month, qt_locale.monthName(month, QLocale::ShortFormat));
        for (int weekday = 1; weekday <= 7; ++weekday)
            for (int day = 1; day <= 31; ++day)
                measure(widest.day, widths.day,
                        qt_locale.dayName(weekday, QLocale::ShortFormat) + u' ' +
                            QString::number(day));
        for (int hr = 0; hr < 24; ++hr)
        {
            measure(widest.hour, widths.hour,
                    QString::fromStdString(hour_caption(hr, time_24_hour)));
            for (int minute : {0, 15, 30, 45})
                measure(widest.hour, widths.hour,
                        QString::fromStdString(qtr_hr_caption(hr, minute, time_24_hour)));
        }
        for (int year = 1997; year <= 2100; ++year)
            measure(widest.year, widths.year, QString::number(year));
        for (char digit = '1'; digit <= '9'; ++digit)
            measure(widest.year, widths.year, QString(4, QLatin1Char(digit)));

        QVERIFY2(widest.cut.isEmpty(), qPrintable(widest.cut.join(QStringLiteral("; "))));
        // Room for the widest text and hardly more: a needlessly wide panel crowds the window.
        const int slack = 2;
        QVERIFY2(widths.month <= widest.month + slack, qPrintable(QString::number(widths.month)));
        QVERIFY2(widths.day <= widest.day + slack, qPrintable(QString::number(widths.day)));
        QVERIFY2(widths.hour <= widest.hour + slack, qPrintable(QString::number(widths.hour)));
        QVERIFY2(widths.year <= widest.year + slack, qPrintable(QString::number(widths.year)));
    }
}

QTEST_MAIN(t_label_widths_test)
#include "t_label_widths_test.moc"
