// The iCalendar export: see the header. The calendar around the events (t_ical_event_writer),
// the VTIMEZONE by libical, and the threads of a large store.
#include "messages/ical/ical_writer.h"

#include "messages/ical/ical_values.h"
#include "messages/ical/ical_zones.h"
#include "messages/ical/t_blocks_in_time_order.h"
#include "messages/ical/t_ical_event_writer.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace
{
constexpr std::string_view calendar_head = "BEGIN:VCALENDAR\r\n"
                                           "VERSION:2.0\r\n"
                                           "PRODID:-//Horavex//Horavex calendar and diary//EN\r\n"
                                           "CALSCALE:GREGORIAN\r\n";
constexpr std::string_view calendar_end = "END:VCALENDAR\r\n";
// From this many records on the events are written on several threads, in slices of this
// many records (some hundred kilobytes of text).
constexpr std::size_t parallel_records = 32768;
constexpr std::size_t slice_records = 4096;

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

// The events in slices of the time order on several threads. Each thread takes the next slice,
// writes its events with a writer of its own and leaves the text in a ring of slots; the
// calling thread hands the finished slices to the sink in order (which for a file is the slowest
// step: it is kept free for it) and writes a slice itself only when no other thread has taken
// the next one. The ring holds a few slices per thread, so the text held at once is bounded
// whatever the store's size. No lock is shared: each slot tells by itself whose turn it is and
// whether its text is ready, so the calling thread never waits for a thread that is merely
// looking for work, and handing a slice on wakes only the thread that waits for its slot.
class t_slice_ring
{
public:
    t_slice_ring(std::vector<std::uint64_t> bounds, std::size_t slots, const t_ical_sink& sink,
                 std::size_t largest_piece)
        : bounds_(std::move(bounds)), slots_(slots), sink_(sink),
          largest_piece_(std::max<std::size_t>(largest_piece, 1))
    {
        for (std::size_t i = 0; i < slots; ++i)
            slots_[i].turn.store(std::uint32_t(i));
    }

    // The work of one thread until every slice is handed on or the export has stopped; the
    // calling thread (hands_over) is the only one to call the sink.
    void work(bool hands_over, t_ical_event_writer& writer, const t_blocks_in_time_order& blocks,
              const t_export_records& records)
    {
        try
        {
            if (hands_over)
                hand_over(writer, blocks, records);
            else
                write_slices(writer, blocks, records);
        }
        catch (...)
        {
            {
                const std::lock_guard lock(failure_mutex_);
                if (!failure_)
                    failure_ = std::current_exception();
            }
            stop();
        }
    }

    // True when every slice went to the sink; raises what a thread raised.
    bool finished() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
        return !stopped_.load();
    }

private:
    // Marks in a slot's turn and ready once the export has stopped.
    static constexpr std::uint32_t stopped_mark = UINT32_MAX;

    struct t_slot
    {
        std::string text;
        // The slice that may be written into the slot now (the one before it was handed on).
        std::atomic<std::uint32_t> turn{0};
        // One more than the slice whose text the slot holds, once it is whole.
        std::atomic<std::uint32_t> ready{0};
    };

    std::size_t slices() const { return bounds_.size() - 1; }
    t_slot& slot_of(std::size_t slice) { return slots_[slice % slots_.size()]; }

    void write_slice(std::size_t slice, t_ical_event_writer& writer,
                     const t_blocks_in_time_order& blocks, const t_export_records& records)
    {
        t_slot& slot = slot_of(slice);
        writer.events(blocks, records, bounds_[slice], bounds_[slice + 1], false);
        writer.take_text(slot.text);
        slot.ready.store(std::uint32_t(slice + 1), std::memory_order_release);
        slot.ready.notify_all();
    }

    void write_slices(t_ical_event_writer& writer, const t_blocks_in_time_order& blocks,
                      const t_export_records& records)
    {
        while (!stopped_.load(std::memory_order_relaxed))
        {
            const std::size_t slice = next_slice_.fetch_add(1);
            if (slice >= slices())
                return;
            // Waits until the slice before it in the slot has gone to the sink.
            t_slot& slot = slot_of(slice);
            for (std::uint32_t turn = slot.turn.load(std::memory_order_acquire);
                 turn != std::uint32_t(slice); turn = slot.turn.load(std::memory_order_acquire))
            {
                if (turn == stopped_mark)
                    return;
                slot.turn.wait(turn);
            }
            write_slice(slice, writer, blocks, records);
        }
    }

    void hand_over(t_ical_event_writer& writer, const t_blocks_in_time_order& blocks,
                   const t_export_records& records)
    {
        for (std::size_t slice = 0; slice < slices(); ++slice)
        {
            t_slot& slot = slot_of(slice);
            for (std::uint32_t ready = slot.ready.load(std::memory_order_acquire);
                 ready != std::uint32_t(slice + 1);
                 ready = slot.ready.load(std::memory_order_acquire))
            {
                if (ready == stopped_mark || stopped_.load())
                    return;
                // No other thread has taken it (they are all busy, or none could be started).
                std::size_t untaken = slice;
                if (next_slice_.compare_exchange_strong(untaken, slice + 1))
                    write_slice(slice, writer, blocks, records);
                else
                    slot.ready.wait(ready);
            }
            bool taken = true;
            for (std::string_view rest(slot.text); taken && !rest.empty();
                 rest.remove_prefix(std::min(rest.size(), largest_piece_)))
                taken = sink_(rest.substr(0, largest_piece_));
            if (!taken)
            {
                stop();
                return;
            }
            // The slot's next slice may be written now, unless a failure has stopped it all.
            std::uint32_t turn = std::uint32_t(slice);
            if (slot.turn.compare_exchange_strong(turn, std::uint32_t(slice + slots_.size()),
                                                  std::memory_order_release))
                slot.turn.notify_all();
        }
    }

    // Ends the export: no slice is begun after this, and every thread that waits is woken.
    void stop()
    {
        stopped_.store(true);
        for (t_slot& slot : slots_)
        {
            slot.turn.store(stopped_mark);
            slot.turn.notify_all();
            slot.ready.store(stopped_mark);
            slot.ready.notify_all();
        }
    }

    // Slice i: the blocks whose order lies from bounds_[i] up to before bounds_[i + 1].
    const std::vector<std::uint64_t> bounds_;
    std::vector<t_slot> slots_;
    const t_ical_sink& sink_;
    const std::size_t largest_piece_;
    std::atomic<std::size_t> next_slice_{0}; // the next slice a thread takes
    std::atomic<bool> stopped_{false};
    std::mutex failure_mutex_;
    std::exception_ptr failure_;
};

bool write_events_in_slices(const t_blocks_in_time_order& blocks, const t_export_records& records,
                            const t_ical_export_options& options, icaltimezone* zone,
                            const t_ical_sink& sink, const t_ical_threads& threads)
{
    std::vector<std::uint64_t> bounds = blocks.slice_bounds(threads.slice_records);
    const std::size_t thread_count = std::max<std::size_t>(threads.threads, 1);
    std::vector<std::unique_ptr<t_ical_event_writer>> writers;
    for (std::size_t t = 0; t < thread_count; ++t)
        writers.push_back(std::make_unique<t_ical_event_writer>(options, zone, sink));
    t_slice_ring ring(std::move(bounds), 2 * thread_count + 2, sink, options.largest_piece);
    run_in_parallel(thread_count,
                    [&](std::size_t t) { ring.work(t == 0, *writers[t], blocks, records); });
    return ring.finished();
}
} // namespace

bool write_icalendar(const t_export_records& records, const t_ical_export_options& options,
                     const t_ical_sink& sink)
{
    const t_ical_threads threads = records.size() < parallel_records || worker_count() == 1
                                       ? t_ical_threads{1, 0}
                                       : t_ical_threads{worker_count() + 1, slice_records};
    return write_icalendar(records, options, sink, threads);
}

bool write_icalendar(const t_export_records& records, const t_ical_export_options& options,
                     const t_ical_sink& sink, const t_ical_threads& threads)
{
    icaltimezone* const zone = named_zone(options.zone_name);
    const t_blocks_in_time_order blocks(records);
    t_ical_event_writer writer(options, zone, sink);
    writer.put(calendar_head);
    if (zone)
        if (const std::optional<t_instant> first = writer.first_timed(blocks, records))
            writer.put(vtimezone_text(zone, options.zone_name, *first));

    if (threads.slice_records == 0)
        return writer.events(blocks, records, 0, t_blocks_in_time_order::end_of_order, true) &&
               writer.put(calendar_end) && writer.flush();
    return writer.flush() &&
           write_events_in_slices(blocks, records, options, zone, sink, threads) &&
           writer.put(calendar_end) && writer.flush();
}

bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink)
{
    return write_icalendar(t_export_records(list), options, sink);
}

bool write_icalendar(const t_mess_list& list, const t_ical_export_options& options,
                     const t_ical_sink& sink, const t_ical_threads& threads)
{
    return write_icalendar(t_export_records(list), options, sink, threads);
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
