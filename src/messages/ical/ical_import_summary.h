// What an import tells the user when it is done: how many messages came in, how many events
// were skipped, and one line for each reason some were skipped for.
#pragma once

#include "messages/ical/ical_import.h"

#include <string>

// "From trip.ics: 3 messages added, 2 skipped.", then one line for each reason that some
// were skipped for ("From trip.ics: 3 messages added." when none was); file is the name the
// user picked, put in byte for byte.
std::string import_summary(const std::string& file, const t_ical_import_result& result);
