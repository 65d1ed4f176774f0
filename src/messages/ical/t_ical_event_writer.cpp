// The export's events as text: see the header.
#include "messages/ical/t_ical_event_writer.h"

#include "messages/ical/block_spans.h"
#include "messages/ical/content_line_writing.h"
#include "messages/ical/ical_values.h"

#include <algorithm>
#include <array>
#include <memory>

namespace
{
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
} // namespace

t_ical_event_writer::t_ical_event_writer(const t_ical_export_options& options, icaltimezone* zone,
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

std::optional<t_instant> t_ical_event_writer::first_timed(const t_blocks_in_time_order& blocks,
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

bool t_ical_event_writer::put(std::string_view text)
{
    out_ += text;
    return out_.size() < piece_size || flush();
}

bool t_ical_event_writer::events(const t_blocks_in_time_order& blocks, const t_mess_list& list,
                                 std::size_t from, std::size_t to, bool flush_when_full)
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
            event(batch[i].key, batch[i].text);
            going = !flush_when_full || out_.size() < piece_size || flush();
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

bool t_ical_event_writer::flush()
{
    bool taken = true;
    for (std::string_view rest(out_); taken && !rest.empty();
         rest.remove_prefix(std::min(rest.size(), piece_size)))
        taken = sink_(rest.substr(0, piece_size));
    out_.clear();
    return taken;
}

void t_ical_event_writer::event(const t_mess_key& key, std::string_view text)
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

std::optional<t_ical_event_writer::t_written_span>
t_ical_event_writer::span_of_event(const t_mess_key& key)
{
    // A year, month or day: its first day and the next one's (see span_of).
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
        span.end = fields_of_clock((days_from_civil(key.yr, key.mth, key.day) + 1) * 24 * 60 * 60);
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

void t_ical_event_writer::time_line(const char* name, const t_written_span& span,
                                    const t_clock_fields& fields)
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
