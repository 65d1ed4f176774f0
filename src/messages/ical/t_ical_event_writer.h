// The export's events as text: the lines of one event after another (see ical_writer.h),
// gathered in a buffer that goes to the sink in pieces. One writer a thread: each has its own
// cache of the zone's offsets. An event whose lines need no folding and whose text no escaping
// (nearly all of them) is written in one go, its digits from tables and the date of the day
// last written; any other goes line by line through content_line_writing.h, which it equals.
#pragma once

#include "messages/ical/ical_writer.h"
#include "messages/ical/ical_zones.h"
#include "messages/ical/t_blocks_in_time_order.h"
#include "messages/ical/t_export_records.h"
#include "messages/ical/t_zone_offsets.h"
#include "messages/t_mess_key.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class t_ical_event_writer
{
public:
    // The text is handed on in pieces of about this size.
    static constexpr std::size_t piece_size = 256 * 1024;

    // zone: the zone of the timed events, or null to write them in UTC (read in the
    // process's zone). sink must outlive the writer.
    t_ical_event_writer(const t_ical_export_options& options, icaltimezone* zone,
                        const t_ical_sink& sink);

    // The moment the first timed event begins, for the zone's rules.
    std::optional<t_instant> first_timed(const t_blocks_in_time_order& blocks,
                                         const t_export_records& records);

    // Adds text as it is; false when a piece it filled was not taken.
    bool put(std::string_view text);

    // The events of the blocks whose order lies from from up to before to (see
    // t_blocks_in_time_order::slice_bounds) that have a text the calendar shows, in batches:
    // the texts of a batch are asked of the memory all at once (the records of a large store
    // lie anywhere in it), then the events are written. With flush_when_full, each piece goes
    // to the sink once it is full; false when the sink stopped the export.
    bool events(const t_blocks_in_time_order& blocks, const t_export_records& records,
                std::uint64_t from, std::uint64_t to, bool flush_when_full);

    // Hands what the writer holds to the sink, in pieces of at most piece_size (or the options'
    // largest piece, when smaller).
    bool flush();
    // Hands what the writer holds over into text, instead of to the sink; the writer keeps
    // text's old room for what it writes next.
    void take_text(std::string& text);

private:
    // DTSTART and DTEND as they are written: dates (start and end), or readings of the zone or
    // times in UTC (start_clock and end_clock, their fields counted as if in UTC).
    struct t_written_span
    {
        bool dates;
        t_clock_fields start;
        t_clock_fields end;
        t_instant start_clock = 0;
        t_instant end_clock = 0;
    };

    // The event of a block, unless its start or end falls after the year 9999, which
    // iCalendar cannot write.
    void event(const t_mess_key& key, std::string_view text);
    void event_in_lines(const t_mess_key& key, std::string_view text, const t_written_span& span);
    std::optional<t_written_span> span_of_event(const t_mess_key& key);
    void time_line(const char* name, const t_written_span& span, const t_clock_fields& fields);
    // The "DTSTART..." or "DTEND..." line of span in one go, with its line end.
    char* put_time_line(char* at, std::string_view name, const t_written_span& span, bool start);
    // "20310321T094500" of a clock reading of the years 0 to 9999.
    char* put_clock(char* at, t_instant clock);

    icaltimezone* zone_;
    t_zone_offsets offsets_;
    const t_ical_sink& sink_;
    std::size_t piece_; // the most handed to the sink at once
    std::string stamp_line_;
    std::string zone_parameter_;
    // The stamp's and the time lines' lengths need no folding: events are written in one go.
    bool short_lines_ = false;
    // The day of the clock readings written last, and its date's eight digits.
    std::int64_t digits_day_ = INT64_MIN;
    char day_digits_[8] = {};
    std::string line_;
    std::string out_;
};
