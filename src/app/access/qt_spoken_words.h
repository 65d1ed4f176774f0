// The words of the calendar's spoken descriptions from the user's locale: its full month and
// weekday names and its long date order, with the sentences in the program's translation.
#pragma once

#include "navigation/t_spoken_words.h"

class QLocale;
class QString;

t_spoken_words spoken_words_of(const QLocale& locale);

// A locale date format (d dd ddd dddd M MM MMM MMMM yy yyyy, text in single quotes) as a
// pattern of the spoken words: "dddd, d MMMM yyyy" gives "{weekday}, {day} {month} {year}".
std::string spoken_date_pattern(const QString& format);
