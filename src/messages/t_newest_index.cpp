// The table from a key to its newest record: see the header.
#include "messages/t_newest_index.h"

#include <stdexcept>

namespace
{
constexpr std::size_t initial_slots = 64;
// The hash bits a slot keeps choose its home, so a table can have no more slots than that.
constexpr std::size_t most_slots = std::size_t(1) << 32;
} // namespace

void t_newest_index::reserve(std::size_t keys)
{
    std::size_t slots = slots_.empty() ? initial_slots : slots_.size();
    while (4 * keys > 3 * slots)
        slots *= 2;
    if (slots != slots_.size())
        rehash(slots);
}

void t_newest_index::clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    size_ = 0;
}

void t_newest_index::grow()
{
    rehash(slots_.empty() ? initial_slots : 2 * slots_.size());
}

void t_newest_index::rehash(std::size_t slots)
{
    if (slots > most_slots)
        throw std::length_error("too many message keys");
    decltype(slots_) old(slots);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const t_slot& slot : old)
        if (slot.record != none)
            for (std::size_t i = slot.bits & mask_;; i = (i + 1) & mask_)
                if (slots_[i].record == none)
                {
                    slots_[i] = slot;
                    break;
                }
}

// Moves later members of the probe run back into the hole, so that no lookup stops early at
// it; nothing else marks a removed entry.
void t_newest_index::remove_at(std::size_t hole)
{
    --size_;
    for (std::size_t next = (hole + 1) & mask_;; next = (next + 1) & mask_)
    {
        const t_slot& slot = slots_[next];
        if (slot.record == none)
            break;
        const std::size_t home = slot.bits & mask_;
        // The slot may fill the hole unless its home lies cyclically in (hole, next].
        if (((next - home) & mask_) >= ((next - hole) & mask_))
        {
            slots_[hole] = slot;
            hole = next;
        }
    }
    slots_[hole] = t_slot{};
}
