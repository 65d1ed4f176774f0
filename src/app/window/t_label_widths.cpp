// The status labels' widths: see the header. Every text a label can show is measured, since
// in a proportional face neither the longest name nor the largest number is always the widest.
#include "app/window/t_label_widths.h"

#include "platform/captions.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr int year_digits = 4;
constexpr int days_in_longest_month = 31;
constexpr int qtr_hr_minutes[] = {0, 15, 30, 45};
constexpr int unbounded = 1 << 20;

int widest(const QFontMetrics& metrics, int width, const std::string& text)
{
    return std::max(width, text_width(metrics, QString::fromStdString(text)));
}
} // namespace

int text_width(const QFontMetrics& metrics, const QString& text)
{
    const QFontMetricsF exact(metrics);
    const QRectF ink = exact.boundingRect(text);
    const qreal right = std::max(exact.horizontalAdvance(text), ink.right());
    const qreal left = std::min(qreal(0), ink.left());
    // A label asks for the text's laid-out line, which counts an italic's overhang its own way.
    const int laid_out =
        metrics.boundingRect(QRect(0, 0, unbounded, unbounded), Qt::TextSingleLine, text).width();
    return std::max(static_cast<int>(std::ceil(right - left)), laid_out);
}

t_label_widths status_label_widths(const QFontMetrics& metrics, const t_locale_info& locale)
{
    t_label_widths widths;
    for (char digit = '0'; digit <= '9'; ++digit)
        widths.year = widest(metrics, widths.year, std::string(year_digits, digit));
    for (const std::string& name : locale.short_month_names)
        widths.month = widest(metrics, widths.month, name);
    for (const std::string& name : locale.short_day_names)
        for (int day = 1; day <= days_in_longest_month; ++day)
            widths.day = widest(metrics, widths.day, name + " " + std::to_string(day));
    for (int hr = 0; hr < 24; ++hr)
    {
        widths.hour = widest(metrics, widths.hour, hour_caption(hr, locale.time_24_hour));
        for (int minute : qtr_hr_minutes)
            widths.hour =
                widest(metrics, widths.hour, qtr_hr_caption(hr, minute, locale.time_24_hour));
    }
    return widths;
}
