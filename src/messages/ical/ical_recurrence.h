// The recurrence walk of the import: the starts of an event (RRULE and RDATE, less EXDATE and
// the occurrences the file gives as events of their own) in the years the calendar shows, and
// the bounds that keep any file's walk short.
#pragma once

#include "messages/ical/ical_values.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int max_recurrences = 5000; // per event, within the four years
// The recurrence rules are walked by libical, which looks at many candidate times for each
// occurrence it returns, and at every one of them for a rule that matches next to nothing. An
// estimate of those candidates bounds the walk of each rule, and of those that gave no
// occurrence, the walks of one import: no file keeps the import busy for more than a few
// seconds. The budget of one import starts at this and is handed to every walk.
constexpr std::int64_t max_import_candidates = 500000;

// The stretch of time an event's recurrences are looked for in, in the zone of its start: the
// years shown and two days more on either side, so that no start the local zone moves into
// them is missed (the blocks decide later which starts are shown).
struct t_window
{
    icaltimetype from;
    icaltimetype to; // exclusive
    // Starts before this one (two days after now) do not count against max_recurrences in the
    // walk, so that the walk gives every start that can become a message up to the bound.
    icaltimetype counted_from;
};

// now: the present moment as the local clock reads it.
t_window window_for(const icaltimetype& start, int first_year, int last_year,
                    const icaltimetype& now);

struct t_start
{
    icaltimetype time;
    bool removed; // by an EXDATE, or given as an event of its own
};

using t_removed = std::vector<icaltimetype>;

// The starts of an event, in time order, each once: those of its recurrence rules in the
// window, or DTSTART when it has none that libical can walk, and its RDATE dates, times and
// periods (by their start) in the window. Removed starts are kept, marked, so that the caller
// can tell an event whose occurrences in the years shown are all removed from one that has
// none there. Walks no more than budget allows, and takes what it walked from it; stops early
// when cancel is set.
std::vector<t_start> starts_of(icalcomponent* event, const icaltimetype& dtstart,
                               const t_window& window, const t_removed& removed,
                               std::int64_t& budget, const std::atomic<bool>* cancel = nullptr);

bool has_recurrence_id(icalcomponent* event);

// The RECURRENCE-IDs of the occurrences the file gives as events of their own, by UID: their
// recurring event leaves those occurrences out (a cancelled one is simply gone).
std::unordered_map<std::string, t_removed>
occurrences_given_alone(const std::vector<icalcomponent*>& calendars);

// The EXDATEs of the event, and the occurrences given alone when it is the recurring event.
t_removed removed_from(icalcomponent* event,
                       const std::unordered_map<std::string, t_removed>& given_alone);
