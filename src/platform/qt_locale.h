// What the program takes from the user's locale, read through QLocale: the 24-hour flag (the
// locale's short time format uses an "H" field), the short month and weekday names (English
// where the locale gives none), the first day of its week and the formats of the default date-time
// text.
#pragma once

#include "platform/t_locale_info.h"

class QLocale;
class QString;

// The system locale's information; read once at start-up.
t_locale_info read_locale_info();
t_locale_info locale_info_of(const QLocale& locale);

// True when the format has an "H" field outside quoted text.
bool has_24_hour_field(const QString& format);
// The format without its time-zone fields ("t" and longer runs of it), the brackets right
// around one ("(t)", "[t]") and the spaces before them (or after them, at the start).
QString without_time_zone(const QString& format);
