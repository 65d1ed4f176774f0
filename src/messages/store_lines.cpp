// The store's lines made in parts on parallel threads and written in order: see the header.
//
// Each part has a slot, a buffer, of a ring of twice as many slots as there are makers (two more
// with a follower). A maker takes the next part not yet taken as long as its slot is free (the
// part it held written, and followed when there is a follower), makes its lines and marks the
// slot ready; the calling thread writes the parts in order, makes the first one itself while the
// makers start, and any other that it comes to before a maker has taken it (so that it never
// waits on a maker that is not running, and two cores' worth of makers are not left waiting on
// the writes). The follower takes the written parts in order; while the calling thread waits
// for a slot of its own, it follows the next part itself when no one else does (so that it
// never waits on a follower that is not running either).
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
    t_parts_in_order(const t_mess_list& list, const t_store_lines_plan& plan,
                     const t_store_bytes& write, const t_store_bytes& follow)
        : list_(list), write_(write), follow_(follow),
          per_part_(std::max<std::size_t>(plan.records_per_part, 1)),
          parts_((list.places() + per_part_ - 1) / per_part_),
          // Beside the makers' slots, one for the part being followed and one being written.
          slots_(2 * plan.makers + (follow ? 2 : 0)),
          next_(parts_ > 0 ? 1 : 0) // the first part is the calling thread's, which runs at once
    {
    }

    // The maker threads.
    void make()
    {
        std::unique_lock lock(mutex_);
        for (;;)
        {
            freed_.wait(lock,
                        [this] {
                            return stopped_ || next_ >= parts_ || next_ < followed_ + slots_.size();
                        });
            if (stopped_ || next_ >= parts_)
                return;
            const std::size_t part = next_++;
            t_slot& slot = slot_of(part);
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
            woken_writer_.notify_one(); // the writer is the only one who waits for it
        }
    }

    // The calling thread.
    void write()
    {
        try
        {
            for (std::size_t part = 0; part < parts_; ++part)
            {
                t_slot& slot = slot_of(part);
                std::unique_lock lock(mutex_);
                const bool mine = part == 0 || next_ == part;
                if (mine)
                {
                    next_ = std::max(next_, part + 1);
                    if (!wait_for_slot(lock, part))
                        return;
                }
                else
                {
                    woken_writer_.wait(lock, [&] { return stopped_ || slot.ready == part; });
                    if (slot.ready != part)
                        return; // a maker failed, and its exception is raised
                }
                lock.unlock();
                if (mine)
                    make_part(list_, part * per_part_, place_after(part), slot.buffer);
                if (!slot.buffer.bytes().empty())
                    write_(slot.buffer.bytes());
                lock.lock();
                written_ = part + 1;
                if (follow_)
                    written_part_.notify_one();
                else
                    free_slots(written_);
            }
        }
        catch (...)
        {
            stop();
            throw;
        }
    }

    // The follower thread, when there is one to follow the writes.
    void follow()
    {
        std::unique_lock lock(mutex_);
        for (;;)
        {
            written_part_.wait(lock,
                               [this] {
                                   return stopped_ || followed_ == parts_ ||
                                          (!following_ && written_ > followed_);
                               });
            if (stopped_ || followed_ == parts_)
                return;
            follow_next(lock);
        }
    }

private:
    // A cache line of its own: the makers of neighbouring slots never share one.
    struct alignas(64) t_slot
    {
        t_part_buffer buffer;
        std::size_t ready = no_part; // the part whose lines the buffer holds
    };

    t_slot& slot_of(std::size_t part) { return slots_[part % slots_.size()]; }
    std::size_t place_after(std::size_t part) const
    {
        return std::min(list_.places(), (part + 1) * per_part_);
    }

    // With the lock held: the parts before free_up_to are done with, and their slots may take
    // new ones.
    void free_slots(std::size_t free_up_to)
    {
        followed_ = free_up_to;
        // After the last part none is left to make, and every maker may go.
        if (followed_ == parts_)
            freed_.notify_all();
        else
            freed_.notify_one();
        woken_writer_.notify_one(); // it may wait for a slot of its own
    }

    // With the lock held: waits until the slot of part may take it, following the next part
    // itself while no other thread does (the follower may not have started).
    bool wait_for_slot(std::unique_lock<std::mutex>& lock, std::size_t part)
    {
        while (!stopped_ && followed_ + slots_.size() <= part)
        {
            if (!following_ && written_ > followed_)
                follow_next(lock);
            else
                woken_writer_.wait(lock);
        }
        return !stopped_;
    }

    // With the lock held: follows the first written part not yet followed, without the lock.
    void follow_next(std::unique_lock<std::mutex>& lock)
    {
        following_ = true;
        const std::size_t part = followed_;
        lock.unlock();
        try
        {
            const std::string_view bytes = slot_of(part).buffer.bytes();
            if (!bytes.empty())
                follow_(bytes);
        }
        catch (...)
        {
            stop();
            throw;
        }
        lock.lock();
        following_ = false;
        free_slots(part + 1);
        written_part_.notify_one(); // another thread may follow the next part
    }

    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        woken_writer_.notify_all();
        freed_.notify_all();
        written_part_.notify_all();
    }

    const t_mess_list& list_;
    const t_store_bytes& write_;
    const t_store_bytes& follow_;
    const std::size_t per_part_;
    const std::size_t parts_;
    std::vector<t_slot> slots_;
    std::mutex mutex_;
    std::condition_variable woken_writer_; // a part is ready, or a slot the writer wants free
    std::condition_variable freed_;        // a slot may take a new part
    std::condition_variable written_part_; // a part has been written, or followed
    std::size_t next_;                     // the first part that no thread has taken
    std::size_t written_ = 0;              // the parts written so far, never more than next_
    std::size_t followed_ = 0;             // the parts followed so far, never more than written_
    bool following_ = false;               // a thread is following part followed_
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

void write_store_lines(const t_mess_list& list, const t_store_bytes& write)
{
    write_store_lines(list, write, {}, t_store_lines_plan::for_store(list.places()));
}

void write_store_lines(const t_mess_list& list, const t_store_bytes& write,
                       const t_store_lines_plan& plan)
{
    write_store_lines(list, write, {}, plan);
}

void write_store_lines(const t_mess_list& list, const t_store_bytes& write,
                       const t_store_bytes& follow, const t_store_lines_plan& plan)
{
    if (plan.makers == 0)
    {
        const std::size_t per_part = std::max<std::size_t>(plan.records_per_part, 1);
        t_part_buffer buffer;
        for (std::size_t first = 0; first < list.places(); first += per_part)
        {
            make_part(list, first, std::min(list.places(), first + per_part), buffer);
            if (buffer.bytes().empty())
                continue;
            write(buffer.bytes());
            if (follow)
                follow(buffer.bytes());
        }
        return;
    }
    t_parts_in_order parts(list, plan, write, follow);
    // Task 0 writes (and then follows what is left, without a follower thread), 1 follows when
    // there is a follower thread, the rest make.
    const std::size_t followers = follow && plan.follower_thread ? 1 : 0;
    run_in_parallel(1 + followers + plan.makers,
                    [&](std::size_t task)
                    {
                        if (task == 0)
                        {
                            parts.write();
                            if (follow && followers == 0)
                                parts.follow();
                        }
                        else if (task <= followers)
                            parts.follow();
                        else
                            parts.make();
                    });
}

void write_store_lines(const t_mess_list& list, t_atomic_file_writer& writer)
{
    write_store_lines(
        list, [&](std::string_view bytes) { writer.put_bytes(bytes); },
        [&](std::string_view bytes) { writer.follow_bytes(bytes); },
        t_store_lines_plan::for_store(list.places()));
}

void append_store_lines(std::string& out, const t_mess_list& list)
{
    for (const t_stored_mess item : list.items())
        append_mess_line(out, t_mess_key::of(item), item.mess);
}
