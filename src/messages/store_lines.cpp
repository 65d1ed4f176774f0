// The store's lines made in parts on parallel threads and written in order: see the header.
//
// Each part has a slot, a buffer, of a ring of twice as many slots as there are makers. A maker
// takes the next part not yet taken as long as its slot has been written, makes its lines and
// marks the slot ready; the calling thread writes the parts in order, makes the first one
// itself while the makers start, and any other that it comes to before a maker has taken it (so
// that it never waits on a maker that is not running, and two cores' worth of makers are not left
// waiting on the writes).
#include "messages/store_lines.h"

#include "messages/mess_line.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// Bytes that grow as lines are written into them and are kept from one part to the next, so
// that a part's lines are not copied and its pages are touched afresh only while it grows. A
// part is written through a pointer of the caller's own: the buffer learns its size at the end.
class t_part_buffer
{
public:
    // Empties the buffer, with room for at least bytes; where the bytes go.
    char* start(std::size_t bytes)
    {
        size_ = 0;
        if (capacity_ < bytes)
            reallocate(bytes);
        return bytes_.get();
    }
    char* limit() const { return bytes_.get() + capacity_; }
    // Room for more bytes beyond at (where the writing has come to); where they go.
    char* grow(char* at, std::size_t more)
    {
        const std::size_t used = std::size_t(at - bytes_.get());
        size_ = used;
        reallocate(std::max(used + more, 2 * capacity_));
        return bytes_.get() + used;
    }
    // The writing ended at end.
    void finish(const char* end) { size_ = std::size_t(end - bytes_.get()); }
    std::string_view bytes() const { return {bytes_.get(), size_}; }

private:
    void reallocate(std::size_t capacity)
    {
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// About the bytes of a part of this many places: their texts at the store's mean length, key
// fields, separator and line end, with a sixteenth to spare.
std::size_t likely_part_bytes(const t_mess_list& list, std::size_t places)
{
    const std::size_t mean_text = list.places() == 0 ? 0 : list.arena_bytes() / list.places();
    constexpr std::size_t usual_key_fields = 22;
    const std::size_t bytes = places * (usual_key_fields + 1 + mean_text + 2);
    return bytes + bytes / 16;
}

// The lines of the records at places first .. last - 1.
void make_part(const t_mess_list& list, std::size_t first, std::size_t last, t_part_buffer& out)
{
    const bool line_ends = list.may_hold_line_ends();
    char* at = out.start(likely_part_bytes(list, last - first));
    char* limit = out.limit();
    for (auto it = list.from(first), end = list.from(last); it != end; ++it)
    {
        const t_stored_mess item = *it;
        const std::size_t most = max_mess_line_length(item.mess.size());
        if (std::size_t(limit - at) < most)
        {
            at = out.grow(at, most);
            limit = out.limit();
        }
        at = write_mess_line(at, t_mess_key::of(item), item.mess, line_ends);
    }
    out.finish(at);
}

constexpr std::size_t no_part = std::numeric_limits<std::size_t>::max();

class t_parts_in_order
{
public:
    t_parts_in_order(const t_mess_list& list, const t_store_lines_plan& plan)
        : list_(list), per_part_(std::max<std::size_t>(plan.records_per_part, 1)),
          parts_((list.places() + per_part_ - 1) / per_part_), slots_(2 * plan.makers),
          next_(parts_ > 0 ? 1 : 0) // the first part is the calling thread's, which runs at once
    {
    }

    // The maker threads.
    void make()
    {
        std::unique_lock lock(mutex_);
        for (;;)
        {
            freed_.wait(
                lock,
                [this] { return stopped_ || next_ >= parts_ || next_ < written_ + slots_.size(); });
            if (stopped_ || next_ >= parts_)
                return;
            const std::size_t part = next_++;
            t_slot& slot = slots_[part % slots_.size()];
            lock.unlock();
            try
            {
                make_part(list_, part * per_part_, place_after(part), slot.buffer);
            }
            catch (...)
            {
                stop();
                throw;
            }
            lock.lock();
            slot.ready = part;
            made_.notify_one(); // the writer is the only one who waits for it
        }
    }

    // The calling thread.
    void write(const std::function<void(std::string_view bytes)>& write)
    {
        try
        {
            for (std::size_t part = 0; part < parts_; ++part)
            {
                t_slot& slot = slots_[part % slots_.size()];
                std::unique_lock lock(mutex_);
                const bool mine = part == 0 || next_ == part;
                if (mine)
                    next_ = std::max(next_, part + 1);
                else
                {
                    made_.wait(lock, [&] { return stopped_ || slot.ready == part; });
                    if (slot.ready != part)
                        return; // a maker failed, and its exception is raised
                }
                lock.unlock();
                if (mine)
                    make_part(list_, part * per_part_, place_after(part), slot.buffer);
                if (!slot.buffer.bytes().empty())
                    write(slot.buffer.bytes());
                lock.lock();
                written_ = part + 1;
                // One slot is free for one maker; after the last part none is left to make.
                if (written_ == parts_)
                    freed_.notify_all();
                else
                    freed_.notify_one();
            }
        }
        catch (...)
        {
            stop();
            throw;
        }
    }

private:
    // A cache line of its own: the makers of neighbouring slots never share one.
    struct alignas(64) t_slot
    {
        t_part_buffer buffer;
        std::size_t ready = no_part; // the part whose lines the buffer holds
    };

    std::size_t place_after(std::size_t part) const
    {
        return std::min(list_.places(), (part + 1) * per_part_);
    }
    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        made_.notify_all();
        freed_.notify_all();
    }

    const t_mess_list& list_;
    const std::size_t per_part_;
    const std::size_t parts_;
    std::vector<t_slot> slots_;
    std::mutex mutex_;
    std::condition_variable made_;  // a part is ready to be written
    std::condition_variable freed_; // a slot has been written
    std::size_t next_;              // the first part that no thread has taken
    std::size_t written_ = 0;       // the parts written so far, never more than next_
    bool stopped_ = false;
};
} // namespace

t_store_lines_plan t_store_lines_plan::for_store(std::size_t places)
{
    t_store_lines_plan plan;
    // The calling thread makes the first part while the makers start.
    const std::size_t parts = (places + plan.records_per_part - 1) / plan.records_per_part;
    if (parts > 1)
        plan.makers = std::min(worker_count(), parts - 1);
    return plan;
}

void write_store_lines(const t_mess_list& list,
                       const std::function<void(std::string_view bytes)>& write)
{
    write_store_lines(list, write, t_store_lines_plan::for_store(list.places()));
}

void write_store_lines(const t_mess_list& list,
                       const std::function<void(std::string_view bytes)>& write,
                       const t_store_lines_plan& plan)
{
    if (plan.makers == 0)
    {
        const std::size_t per_part = std::max<std::size_t>(plan.records_per_part, 1);
        t_part_buffer buffer;
        for (std::size_t first = 0; first < list.places(); first += per_part)
        {
            make_part(list, first, std::min(list.places(), first + per_part), buffer);
            if (!buffer.bytes().empty())
                write(buffer.bytes());
        }
        return;
    }
    t_parts_in_order parts(list, plan);
    run_in_parallel(1 + plan.makers,
                    [&](std::size_t task)
                    {
                        if (task == 0)
                            parts.write(write);
                        else
                            parts.make();
                    });
}

void append_store_lines(std::string& out, const t_mess_list& list)
{
    for (const t_stored_mess item : list.items())
        append_mess_line(out, t_mess_key::of(item), item.mess);
}
