// The export's events as text: see the header.
#include "messages/ical/t_ical_event_writer.h"

#include "messages/ical/block_spans.h"
#include "messages/ical/content_line_writing.h"
#include "messages/ical/ical_values.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace
{
// An empty text counts as blank too, since the search then finds nothing; a text of line breaks
// alone does not.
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
    // qtr_hr is the minute at which a quarter starts; an hour's block starts at minute 0.
    const t_instant start_clock =
        clock_of(key.yr, key.mth, key.day, key.hr, quarter ? key.qtr_hr : 0);
    const t_instant start = offsets.instant_of_clock(start_clock);
    // The end comes from its own clock reading, so a block in which the clock is set back can last
    // longer than its nominal 900 or 3600 seconds. Where a clock change would bring the two
    // instants closer together, the maximum keeps the nominal length, so an end never falls on or
    // before its start.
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
    // A component of -1 is left out: a month gives 2031-03@horavex. Each is tested by itself, so a
    // key with a component below its level keeps it and gets a UID different from the regular
    // key's.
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

constexpr t_instant seconds_per_day = 24 * 60 * 60;
// The clock readings written in one go: from the first of the year 0 to the last of 9999.
const t_instant first_fast_clock = clock_of(0, 1, 1, 0, 0);
// Exclusive bound: from this reading on, the year no longer fits four digits.
const t_instant end_of_9999 = clock_of(10000, 1, 1, 0, 0);

// The digits of n stand at 2n and 2n + 1: 45 is read from places 90 and 91.
constexpr auto two_digit_table = []
{
    std::array<char, 200> digits{};
    for (int n = 0; n < 100; ++n)
    {
        digits[std::size_t(2 * n)] = char('0' + n / 10);
        digits[std::size_t(2 * n + 1)] = char('0' + n % 10);
    }
    return digits;
}();

// n of 0 to 99 as two digits.
char* put_two(char* at, int n)
{
    // No range check here: an n outside 0 to 99 would read beyond the table, so event tests the
    // key's components first.
    std::memcpy(at, &two_digit_table[std::size_t(2 * n)], 2);
    return at + 2;
}
// n of 0 to 9999 as four digits.
char* put_four(char* at, int n)
{
    return put_two(put_two(at, n / 100), n % 100);
}
// Copies without looking for room; the caller's buffer must be large enough. Gives the place after
// the text, so that calls can be chained.
char* put_text(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The UID of append_uid for a key of a real moment (its components of 0 to 99, the year of 0 to
// 9999 without leading zeros).
char* put_uid(char* at, const t_mess_key& key)
{
    // The digits are filled in from the back, and the loop runs at least once so that year 0 gives
    // "0". The result must equal append_uid's, or a block's UID would depend on which way its
    // event was written.
    int yr = key.yr;
    char digits[4];
    char* first = digits + 4;
    do
    {
        *--first = char('0' + yr % 10);
        yr /= 10;
    } while (yr != 0);
    at = put_text(at, std::string_view(first, std::size_t(digits + 4 - first)));
    const auto two = [&](char before, int n)
    {
        *at++ = before;
        at = put_two(at, n);
    };
    if (key.mth != -1)
        two('-', key.mth);
    if (key.day != -1)
        two('-', key.day);
    if (key.hr != -1)
        two('T', key.hr);
    if (key.qtr_hr != -1)
        two(':', key.qtr_hr);
    return put_text(at, "@horavex");
}

bool is_small_component(std::int32_t n)
{
    // -1 stands for an absent component, which put_uid leaves out; 99 is the last entry of
    // two_digit_table.
    return n >= -1 && n <= 99;
}

// Whether text goes into a TEXT value as it is: none of the bytes append_ical_text changes or
// leaves out, nor any other control byte (such texts are written the long way). Eight bytes at
// a time.
bool is_plain_text(std::string_view text)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // Nonzero exactly when some byte of v is zero: only such a byte borrows into its high bit
    // while that bit was clear. A borrow can mark a higher byte wrongly, but only above a real
    // zero, so the yes or no stays right. XOR with a repeated character turns its occurrences into
    // zeros.
    const auto has_zero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    const char* p = text.data();
    const char* const end = p + text.size();
    for (; end - p >= 8; p += 8)
    {
        std::uint64_t v;
        // Copied because p need not be aligned; the byte order is of no matter, as only the
        // presence of a byte is asked.
        std::memcpy(&v, p, 8);
        // A byte below 0x20, or one of ';', ',' and '\\'.
        if (((v - ones * 0x20) & ~v & highs) != 0 || has_zero(v ^ (ones * ';')) ||
            has_zero(v ^ (ones * ',')) || has_zero(v ^ (ones * '\\')))
            return false;
    }
    for (; p < end; ++p)
    {
        // Unsigned, so that the bytes of UTF-8 letters (0x80 and up) are not taken for negative
        // values below 0x20. The test by eights lets them pass as well, through ~v.
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == ';' || c == ',' || c == '\\')
            return false;
    }
    return true;
}
} // namespace

// The piece is at least 1 octet: with 0, flush would never shorten its rest and would not end.
t_ical_event_writer::t_ical_event_writer(const t_ical_export_options& options, icaltimezone* zone,
                                         const t_ical_sink& sink)
    : zone_(zone), offsets_(zone), sink_(sink),
      piece_(std::clamp<std::size_t>(options.largest_piece, 1, piece_size))
{
    // Made once, so all events of this writer carry the same DTSTAMP.
    const icaltimetype stamp = utc_now(options.now);
    std::unique_ptr<char, t_ical_text_deleter> stamp_text(icaltime_as_ical_string_r(stamp));
    stamp_line_ = "DTSTAMP:" + std::string(stamp_text.get());
    if (zone)
    {
        // The library writes the parameter, so a name that needs quoting gets it. Without a zone
        // zone_parameter_ stays empty and times are written in UTC.
        icalparameter* tzid = icalparameter_new_tzid(options.zone_name.c_str());
        std::unique_ptr<char, t_ical_text_deleter> text(icalparameter_as_ical_string_r(tzid));
        icalparameter_free(tzid);
        zone_parameter_ = ";" + std::string(text.get());
    }
    // "DTSTART" the longest name, and a reading with 'Z': both lines end within 75 octets.
    constexpr std::size_t max_unfolded = 75 - 2;
    // Name 7, colon 1, reading 16 (20310321T094500Z): a zone parameter of 48 octets gives 72 and
    // passes, one of 49 does not. event relies on this for its fixed buffer and for leaving out
    // the folding.
    short_lines_ =
        stamp_line_.size() < max_unfolded && 7 + zone_parameter_.size() + 1 + 16 < max_unfolded;
    // The buffer is emptied only after it has reached piece_size, so the last event runs past it;
    // the extra room spares most regrowth.
    out_.reserve(piece_size + 64 * 1024);
}

std::optional<t_instant> t_ical_event_writer::first_timed(const t_blocks_in_time_order& blocks,
                                                          const t_export_records& records)
{
    std::optional<t_instant> first;
    blocks.for_each(
        [&](const t_mess_key& key, std::size_t newest)
        {
            // The same conditions under which events writes nothing, so the instant found belongs
            // to an event that is written. The level is tested first, which spares reading the
            // records of untimed blocks.
            if (!is_timed(key) || is_blank(records[newest].mess) || !span_of_event(key))
                return true;
            first = real_interval_of(key, offsets_).start;
            return false;
        });
    return first;
}

bool t_ical_event_writer::put(std::string_view text)
{
    out_ += text;
    // False only when the sink refused; below piece_size the text just waits in out_.
    return out_.size() < piece_size || flush();
}

// Collects the walked blocks in batches of 64 and writes each batch in order. Without
// flush_when_full everything stays in out_ for take_text, and the result is true; with it, false
// means the sink refused and the walk was stopped.
bool t_ical_event_writer::events(const t_blocks_in_time_order& blocks,
                                 const t_export_records& records, std::uint64_t from,
                                 std::uint64_t to, bool flush_when_full)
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
        // The records of a batch lie anywhere in memory: their lookups do not wait for each
        // other, and their texts are fetched while the first events are written.
        for (std::size_t i = 0; i < pending; ++i)
        {
            batch[i].text = records[batch[i].newest].mess;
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
    // Writes the last, partly filled batch: of 150 blocks, the remaining 22. After a refusal
    // pending is 0 and going is false, so this writes nothing and passes the false on.
    return write_batch();
}

void t_ical_event_writer::take_text(std::string& text)
{
    // Cleared before the swap, so out_ is empty afterwards and takes over the caller's old buffer
    // for reuse.
    text.clear();
    text.swap(out_);
}

bool t_ical_event_writer::flush()
{
    // Hands out_ over in pieces of at most piece_ octets: 10000 octets with a piece of 4000 go as
    // 4000, 4000 and 2000. After a refusal the rest is dropped. An empty buffer gives true without
    // calling the sink.
    bool taken = true;
    for (std::string_view rest(out_); taken && !rest.empty();
         rest.remove_prefix(std::min(rest.size(), piece_)))
        taken = sink_(rest.substr(0, piece_));
    out_.clear();
    return taken;
}

void t_ical_event_writer::event(const t_mess_key& key, std::string_view text)
{
    const std::optional<t_written_span> span = span_of_event(key);
    if (!span)
        return;
    // The fast way needs values that fit the digit tables and lines that need no folding. The
    // readings are tested apart from the key's year because the conversion to UTC can move a
    // moment of year 0 into the year before.
    const bool fast = short_lines_ && is_small_component(key.mth) && is_small_component(key.day) &&
                      is_small_component(key.hr) && is_small_component(key.qtr_hr) && key.yr >= 0 &&
                      key.yr <= 9999 &&
                      (span->dates || (span->start_clock >= first_fast_clock &&
                                       span->end_clock >= first_fast_clock));
    if (!fast)
    {
        event_in_lines(key, text, *span);
        return;
    }
    // Everything before SUMMARY within 14 + 40 + 3 * 75 octets.
    std::array<char, 320> head;
    char* at = put_text(head.data(), "BEGIN:VEVENT\r\nUID:");
    at = put_text(put_uid(at, key), "\r\n");
    at = put_text(put_text(at, stamp_line_), "\r\n");
    at = put_time_line(at, "DTSTART", *span, true);
    at = put_time_line(at, "DTEND", *span, false);
    out_.append(head.data(), std::size_t(at - head.data()));
    // "SUMMARY:", the text and CR LF within 75 octets, and nothing to escape: as it is.
    if (text.size() + 10 < 75 && is_plain_text(text))
    {
        out_ += "SUMMARY:";
        out_ += text;
        out_ += "\r\n";
    }
    else
    {
        line_ = "SUMMARY:";
        // Escaped before folding, since the escapes lengthen the line.
        append_ical_text(line_, text);
        append_folded_line(out_, line_);
    }
    out_ += "TRANSP:TRANSPARENT\r\n"
            "END:VEVENT\r\n";
}

// Writes the same lines in the same order as the fast way in event; a change to one must be made
// in the other.
void t_ical_event_writer::event_in_lines(const t_mess_key& key, std::string_view text,
                                         const t_written_span& span)
{
    out_ += "BEGIN:VEVENT\r\n";
    line_ = "UID:";
    append_uid(line_, key);
    append_folded_line(out_, line_);
    append_folded_line(out_, stamp_line_);
    time_line("DTSTART", span, span.dates ? span.start : fields_of_clock(span.start_clock));
    time_line("DTEND", span, span.dates ? span.end : fields_of_clock(span.end_clock));
    line_ = "SUMMARY:";
    append_ical_text(line_, text);
    append_folded_line(out_, line_);
    out_ += "TRANSP:TRANSPARENT\r\n"
            "END:VEVENT\r\n";
}

char* t_ical_event_writer::put_time_line(char* at, std::string_view name,
                                         const t_written_span& span, bool start)
{
    at = put_text(at, name);
    if (span.dates)
    {
        // DTEND is exclusive in iCalendar: March 2031 runs from 20310301 to 20310401.
        const t_clock_fields& f = start ? span.start : span.end;
        at = put_text(at, ";VALUE=DATE:");
        at = put_two(put_two(put_four(at, f.year), f.month), f.day);
    }
    else
    {
        at = put_text(at, zone_parameter_);
        *at++ = ':';
        at = put_clock(at, start ? span.start_clock : span.end_clock);
        if (!zone_)
            *at++ = 'Z';
    }
    return put_text(at, "\r\n");
}

char* t_ical_event_writer::put_clock(char* at, t_instant clock)
{
    // Rounds down for readings before 1970 too: -1 belongs to day -1, where plain division would
    // give day 0 and a negative time of day.
    const std::int64_t day = (clock >= 0 ? clock : clock - (seconds_per_day - 1)) / seconds_per_day;
    // Events come in time order, so neighbours often share a date, whose eight digits are kept
    // until the day changes.
    if (day != digits_day_)
    {
        const t_clock_fields f = fields_of_clock(day * seconds_per_day);
        put_two(put_two(put_four(day_digits_, f.year), f.month), f.day);
        digits_day_ = day;
    }
    at = put_text(at, std::string_view(day_digits_, sizeof day_digits_));
    const auto in_day = int(clock - day * seconds_per_day);
    *at++ = 'T';
    // 35100 seconds into the day give 094500.
    return put_two(put_two(put_two(at, in_day / 3600), in_day / 60 % 60), in_day % 60);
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
        // December keeps the end set above, 1 January of the next year.
        if (key.mth < 12)
            span.end = {key.yr, key.mth + 1, 1, 0, 0, 0};
        break;
    case t_block_kind::day:
        span.start = {key.yr, key.mth, key.day, 0, 0, 0};
        // Counted by day number, which carries over month ends and leap days: 2031-12-31 ends on
        // 2032-01-01.
        span.end = fields_of_clock((days_from_civil(key.yr, key.mth, key.day) + 1) * 24 * 60 * 60);
        break;
    case t_block_kind::hour:
    case t_block_kind::quarter:
    {
        const t_real_interval real = real_interval_of(key, offsets_);
        span.dates = false;
        // With a zone the instants are turned back into its clock readings; without one they are
        // written themselves, as UTC.
        span.start_clock = zone_ ? offsets_.clock_at(real.start) : real.start;
        span.end_clock = zone_ ? offsets_.clock_at(real.end) : real.end;
        if (span.start_clock >= end_of_9999 || span.end_clock >= end_of_9999)
            return std::nullopt;
        return span;
    }
    }
    // The exclusive end counts too: the blocks for the year 9999, its December and its last day
    // would end in 10000 and get no event.
    if (span.start.year > 9999 || span.end.year > 9999)
        return std::nullopt;
    return span;
}

// The counterpart of put_time_line for lines that may need folding; fields must be the start or
// end that fits name.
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
