// The iCalendar export: see the header. The calendar around the events (t_ical_event_writer),
// the VTIMEZONE by libical, and the threads of a large store.
#include "messages/ical/ical_writer.h"

#include "messages/ical/ical_values.h"
#include "messages/ical/ical_zones.h"
#include "messages/ical/t_blocks_in_time_order.h"
#include "messages/ical/t_ical_event_writer.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr std::string_view calendar_head = "BEGIN:VCALENDAR\r\n"
                                           "VERSION:2.0\r\n"
                                           "PRODID:-//Horavex//Horavex calendar and diary//EN\r\n"
                                           "CALSCALE:GREGORIAN\r\n";
constexpr std::string_view calendar_end = "END:VCALENDAR\r\n";
// From this many records on the events are written on several threads, each taking the blocks
// of this many records at a time.
constexpr std::size_t parallel_records = 32768;
constexpr std::size_t stretch_records = 16384;

// The zone's rules from two days before the first timed event on (so that the definition
// covers every event), under the plain name of the system.
std::string vtimezone_text(icaltimezone* zone, const std::string& zone_name, t_instant first_timed)
{
    constexpr t_instant margin = 2 * 24 * 60 * 60;
    t_ical_component vtimezone(icalcomponent_new_clone(icaltimezone_get_component(zone)));
    icaltimezone_truncate_vtimezone(vtimezone.get(), utc_time_of(first_timed - margin),
                                    icaltime_null_time(), 0);
    icalproperty* tzid = icalcomponent_get_first_property(vtimezone.get(), ICAL_TZID_PROPERTY);
    icalproperty_set_tzid(tzid, zone_name.c_str());
    std::unique_ptr<char, t_ical_text_deleter> text(
        icalcomponent_as_ical_string_r(vtimezone.get()));
    return text ? std::string(text.get()) : std::string();
}

} // namespace

bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink)
{
    icaltimezone* const zone = named_zone(options.zone_name);
    const t_blocks_in_time_order blocks(list);
    t_ical_event_writer writer(options, zone, sink);
    writer.put(calendar_head);
    if (zone)
        if (const std::optional<t_instant> first = writer.first_timed(blocks, list))
            writer.put(vtimezone_text(zone, options.zone_name, *first));

    const std::size_t workers = blocks.size() < parallel_records ? 1 : worker_count();
    if (workers == 1)
        return writer.events(blocks, list, 0, blocks.size(), true) && writer.put(calendar_end) &&
               writer.flush();

    // A large store on several threads, in rounds: each thread writes the events of its stretch
    // of the next records into a text of its own, then the texts go to the sink in order.
    std::vector<std::unique_ptr<t_ical_event_writer>> writers;
    for (std::size_t w = 0; w < workers; ++w)
        writers.push_back(std::make_unique<t_ical_event_writer>(options, zone, sink));
    std::vector<std::size_t> bounds(workers + 1);
    if (!writer.flush())
        return false;
    for (std::size_t from = 0; from < blocks.size();)
    {
        bounds[0] = from;
        for (std::size_t w = 1; w <= workers; ++w)
            bounds[w] =
                blocks.block_start(std::min(blocks.size(), bounds[w - 1] + stretch_records));
        run_in_parallel(workers, [&](std::size_t w)
                        { writers[w]->events(blocks, list, bounds[w], bounds[w + 1], false); });
        for (const auto& w : writers)
            if (!w->flush())
                return false;
        from = bounds[workers];
    }
    return writer.put(calendar_end) && writer.flush();
}

std::string export_icalendar(const t_mess_list& list, const t_ical_export_options& options)
{
    std::string text;
    write_icalendar(list, options,
                    [&](std::string_view piece)
                    {
                        text += piece;
                        return true;
                    });
    return text;
}
