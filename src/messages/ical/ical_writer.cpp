// The iCalendar export: see the header. This file chooses the events and their properties and
// writes their lines; the VTIMEZONE is libical's.
#include "messages/ical/ical_writer.h"

#include "messages/ical/block_spans.h"
#include "messages/ical/content_line_writing.h"
#include "messages/ical/ical_values.h"
#include "messages/ical/ical_zones.h"
#include "messages/ical/t_blocks_in_time_order.h"
#include "messages/ical/t_zone_offsets.h"
#include "platform/parallel_work.h"

#include <array>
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
// The text is handed on in pieces of about this size.
constexpr std::size_t piece_size = 256 * 1024;
// From this many records on the events are written on several threads, each taking the blocks
// of this many records at a time.
constexpr std::size_t parallel_records = 32768;
constexpr std::size_t stretch_records = 16384;

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool is_timed(const t_mess_key& key)
{
    const t_block_kind kind = kind_of(key);
    return kind == t_block_kind::hour || kind == t_block_kind::quarter;
}

// The moments a timed block covers (see real_interval), from the clock readings of its start
// and its end.
t_real_interval real_interval_of(const t_mess_key& key, t_zone_offsets& offsets)
{
    const bool quarter = kind_of(key) == t_block_kind::quarter;
    const t_instant length = (quarter ? 15 : 60) * 60;
    const t_instant start_clock =
        clock_of(key.yr, key.mth, key.day, key.hr, quarter ? key.qtr_hr : 0);
    const t_instant start = offsets.instant_of_clock(start_clock);
    return {start, std::max(offsets.instant_of_clock(start_clock + length), start + length)};
}

// "2031-03-21T09:45@horavex": see uid_of.
void append_uid(std::string& out, const t_mess_key& key)
{
    const auto two = [&](char before, int n)
    {
        out += before;
        out += char('0' + n / 10);
        out += char('0' + n % 10);
    };
    out += std::to_string(key.yr);
    if (key.mth != -1)
        two('-', key.mth);
    if (key.day != -1)
        two('-', key.day);
    if (key.hr != -1)
        two('T', key.hr);
    if (key.qtr_hr != -1)
        two(':', key.qtr_hr);
    out += "@horavex";
}

class t_event_writer
{
public:
    t_event_writer(const t_ical_export_options& options, icaltimezone* zone,
                   const t_ical_sink& sink)
        : zone_(zone), offsets_(zone), sink_(sink)
    {
        const icaltimetype stamp = utc_now(options.now);
        std::unique_ptr<char, t_ical_text_deleter> stamp_text(icaltime_as_ical_string_r(stamp));
        stamp_line_ = "DTSTAMP:" + std::string(stamp_text.get());
        if (zone)
        {
            icalparameter* tzid = icalparameter_new_tzid(options.zone_name.c_str());
            std::unique_ptr<char, t_ical_text_deleter> text(icalparameter_as_ical_string_r(tzid));
            icalparameter_free(tzid);
            zone_parameter_ = ";" + std::string(text.get());
        }
        out_.reserve(piece_size + 64 * 1024);
    }

    // The moment the first timed event begins, for the zone's rules.
    std::optional<t_instant> first_timed(const t_blocks_in_time_order& blocks,
                                         const t_mess_list& list)
    {
        std::optional<t_instant> first;
        blocks.for_each(
            [&](const t_mess_key& key, std::size_t newest)
            {
                if (!is_timed(key) || is_blank(std::string_view(list[newest].mess)) ||
                    !span_of_event(key))
                    return true;
                first = real_interval_of(key, offsets_).start;
                return false;
            });
        return first;
    }

    bool put(std::string_view text)
    {
        out_ += text;
        return out_.size() < piece_size || flush();
    }

    // The event of a block, unless its start or end falls after the year 9999, which
    // iCalendar cannot write.
    void event(const t_mess_key& key, std::string_view text)
    {
        const std::optional<t_written_span> span = span_of_event(key);
        if (!span)
            return;
        out_ += "BEGIN:VEVENT\r\n";
        line_ = "UID:";
        append_uid(line_, key);
        append_folded_line(out_, line_);
        append_folded_line(out_, stamp_line_);
        time_line("DTSTART", *span, span->start);
        time_line("DTEND", *span, span->end);
        line_ = "SUMMARY:";
        append_ical_text(line_, text);
        append_folded_line(out_, line_);
        out_ += "TRANSP:TRANSPARENT\r\n"
                "END:VEVENT\r\n";
    }

    // Hands what the writer holds to the sink, in pieces of at most piece_size.
    bool flush()
    {
        bool taken = true;
        for (std::string_view rest(out_); taken && !rest.empty();
             rest.remove_prefix(std::min(rest.size(), piece_size)))
            taken = sink_(rest.substr(0, piece_size));
        out_.clear();
        return taken;
    }

    bool full() const { return out_.size() >= piece_size; }

private:
    // DTSTART and DTEND as they are written: dates, readings of the zone, or times in UTC.
    struct t_written_span
    {
        bool dates;
        t_clock_fields start;
        t_clock_fields end;
    };

    std::optional<t_written_span> span_of_event(const t_mess_key& key)
    {
        t_written_span span{true, {key.yr, 1, 1, 0, 0, 0}, {key.yr + 1, 1, 1, 0, 0, 0}};
        switch (kind_of(key))
        {
        case t_block_kind::year:
            break;
        case t_block_kind::month:
            span.start.month = key.mth;
            if (key.mth < 12)
                span.end = {key.yr, key.mth + 1, 1, 0, 0, 0};
            break;
        case t_block_kind::day:
            span.start = {key.yr, key.mth, key.day, 0, 0, 0};
            span.end =
                fields_of_clock((days_from_civil(key.yr, key.mth, key.day) + 1) * 24 * 60 * 60);
            break;
        case t_block_kind::hour:
        case t_block_kind::quarter:
        {
            const t_real_interval real = real_interval_of(key, offsets_);
            span.dates = false;
            span.start = fields_of_clock(zone_ ? offsets_.clock_at(real.start) : real.start);
            span.end = fields_of_clock(zone_ ? offsets_.clock_at(real.end) : real.end);
            break;
        }
        }
        if (span.start.year > 9999 || span.end.year > 9999)
            return std::nullopt;
        return span;
    }

    void time_line(const char* name, const t_written_span& span, const t_clock_fields& fields)
    {
        line_ = name;
        if (span.dates)
        {
            line_ += ";VALUE=DATE:";
            append_ical_date(line_, fields.year, fields.month, fields.day);
        }
        else
        {
            if (zone_)
                line_ += zone_parameter_;
            line_ += ':';
            append_ical_date_time(line_, fields, !zone_);
        }
        append_folded_line(out_, line_);
    }

    icaltimezone* zone_;
    t_zone_offsets offsets_;
    const t_ical_sink& sink_;
    std::string stamp_line_;
    std::string zone_parameter_;
    std::string line_;
    std::string out_;
};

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

// The events of the blocks from position from to to (see t_blocks_in_time_order), in batches:
// their records, then their texts, are asked of the memory all at once (the records of a large
// store lie anywhere in it), then the events are written. With flush_when_full, each time the
// writer holds a piece it goes to the sink; false when the sink stopped the export.
bool write_events(t_event_writer& writer, const t_blocks_in_time_order& blocks,
                  const t_mess_list& list, std::size_t from, std::size_t to, bool flush_when_full)
{
    struct t_pending
    {
        t_mess_key key;
        std::size_t newest;
        std::string_view text;
    };
    std::array<t_pending, 64> batch;
    std::size_t pending = 0;
    bool going = true;
    const auto write_batch = [&]
    {
        for (std::size_t i = 0; i < pending; ++i)
        {
            const auto& record = list[batch[i].newest];
            __builtin_prefetch(&record);
        }
        for (std::size_t i = 0; i < pending; ++i)
        {
            batch[i].text = std::string_view(list[batch[i].newest].mess);
            __builtin_prefetch(batch[i].text.data());
        }
        for (std::size_t i = 0; i < pending && going; ++i)
        {
            if (is_blank(batch[i].text))
                continue; // nothing the calendar shows, and no event another calendar can read
            writer.event(batch[i].key, batch[i].text);
            going = !flush_when_full || !writer.full() || writer.flush();
        }
        pending = 0;
        return going;
    };
    blocks.for_each(
        [&](const t_mess_key& key, std::size_t newest)
        {
            batch[pending++] = {key, newest, {}};
            return pending < batch.size() || write_batch();
        },
        from, to);
    return write_batch();
}
} // namespace

bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink)
{
    icaltimezone* const zone = named_zone(options.zone_name);
    const t_blocks_in_time_order blocks(list);
    t_event_writer writer(options, zone, sink);
    writer.put(calendar_head);
    if (zone)
        if (const std::optional<t_instant> first = writer.first_timed(blocks, list))
            writer.put(vtimezone_text(zone, options.zone_name, *first));

    const std::size_t workers = blocks.size() < parallel_records ? 1 : worker_count();
    if (workers == 1)
        return write_events(writer, blocks, list, 0, blocks.size(), true) &&
               writer.put(calendar_end) && writer.flush();

    // A large store on several threads, in rounds: each thread writes the events of its stretch
    // of the next records into a text of its own, then the texts go to the sink in order.
    std::vector<std::unique_ptr<t_event_writer>> writers;
    for (std::size_t w = 0; w < workers; ++w)
        writers.push_back(std::make_unique<t_event_writer>(options, zone, sink));
    std::vector<std::size_t> bounds(workers + 1);
    if (!writer.flush())
        return false;
    for (std::size_t from = 0; from < blocks.size();)
    {
        bounds[0] = from;
        for (std::size_t w = 1; w <= workers; ++w)
            bounds[w] =
                blocks.block_start(std::min(blocks.size(), bounds[w - 1] + stretch_records));
        run_in_parallel(
            workers, [&](std::size_t w)
            { write_events(*writers[w], blocks, list, bounds[w], bounds[w + 1], false); });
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
