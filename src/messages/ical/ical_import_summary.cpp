// The summary of an import: see the header.
#include "messages/ical/ical_import_summary.h"

#include "platform/translatable.h"

#include <cstddef>

namespace
{
// The texts are marked where they stand and looked up under this context where they are used.
constexpr const char* context = "ical_import_summary";

// The singular text is used for exactly 1 and takes no argument; zero takes the plural, as in "0
// messages added". Both texts must be marked under the same context as the lookup here, or no
// translation is found.
std::string count_text(std::size_t count, const char* one, const char* many)
{
    return count == 1 ? translated(context, one)
                      : with_arguments(translated(context, many), {std::to_string(count)});
}
} // namespace

// Neither error nor cancelled is looked at: a refused or stopped import would read as "0 messages
// added", so the caller has to tell those cases apart first.
std::string import_summary(const std::string& file, const t_ical_import_result& r)
{
    // The counters mix units: past and present ones count occurrences, the others whole events. A
    // recurring event with 3 occurrences gone by and 1 already there adds 4. Events of an unknown
    // zone stay out of the sum, since they are still read.
    const std::size_t skipped_count = r.skipped_past + r.skipped_outside + r.skipped_present +
                                      r.skipped_unreadable + r.skipped_cancelled +
                                      r.skipped_broken + r.skipped_unbounded;
    const std::string added =
        count_text(r.added.size(), HORAVEX_TRANSLATABLE("ical_import_summary", "1 message added"),
                   HORAVEX_TRANSLATABLE("ical_import_summary", "%1 messages added"));
    std::string text =
        skipped_count == 0
            ? with_arguments(translated("ical_import_summary", "From %1: %2."), {file, added})
            : with_arguments(
                  translated("ical_import_summary", "From %1: %2, %3."),
                  {file, added,
                   count_text(skipped_count,
                              HORAVEX_TRANSLATABLE("ical_import_summary", "1 skipped"),
                              HORAVEX_TRANSLATABLE("ical_import_summary", "%1 skipped"))});
    // The rows give the order of the lines. A new counter needs a row here and a term in the sum
    // above, or the lines no longer add up to the total.
    const struct
    {
        std::size_t count;
        const char* reason;
    } reasons[] = {
        {r.skipped_past, HORAVEX_TRANSLATABLE("ical_import_summary", "In the past: %1")},
        {r.skipped_outside, HORAVEX_TRANSLATABLE("ical_import_summary",
                                                 "Outside the four years the calendar shows: %1")},
        {r.skipped_present, HORAVEX_TRANSLATABLE("ical_import_summary", "Already there: %1")},
        {r.skipped_unreadable,
         HORAVEX_TRANSLATABLE("ical_import_summary", "Without a start or a text: %1")},
        {r.skipped_cancelled, HORAVEX_TRANSLATABLE("ical_import_summary", "Cancelled: %1")},
        {r.skipped_broken,
         HORAVEX_TRANSLATABLE("ical_import_summary",
                              "With a date, time or repeat rule that cannot be read: %1")},
        {r.skipped_unbounded,
         HORAVEX_TRANSLATABLE("ical_import_summary",
                              "Repeating more often than the import can follow: %1")},
    };
    for (const auto& reason : reasons)
        if (reason.count > 0)
            text += "\n" + with_arguments(translated(context, reason.reason),
                                          {std::to_string(reason.count)});
    // Apart from the skipped ones, as such an event may well have been added. Each zone is named
    // once, so three events can give 3 ("A", "B").
    if (r.unknown_zone_events > 0)
    {
        std::string zones;
        for (const std::string& zone : r.unknown_zones)
            zones += (zones.empty() ? "\"" : ", \"") + zone + "\"";
        text += "\n" + with_arguments(translated("ical_import_summary",
                                                 "In a time zone the file does not define, read "
                                                 "as local time: %1 (%2)"),
                                      {std::to_string(r.unknown_zone_events), zones});
    }
    return text;
}
