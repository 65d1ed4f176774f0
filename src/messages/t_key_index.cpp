// The store's flat hash table. A slot is free exactly when both fields of its entry are 0, so
// every change that would bring an entry there removes it instead.
#include "messages/t_key_index.h"

namespace
{
constexpr std::size_t initial_slots = 64;
constexpr std::size_t not_found = std::size_t(-1);
} // namespace

std::size_t t_key_index::position_of(const t_mess_key& key) const
{
    if (slots_.empty())
        return not_found;
    for (std::size_t i = home_of(key);; i = (i + 1) & mask_)
    {
        if (!slots_[i].used())
            return not_found;
        if (slots_[i].key == key)
            return i;
    }
}

const t_key_index::t_entry* t_key_index::find(const t_mess_key& key) const
{
    const std::size_t i = position_of(key);
    return i == not_found ? nullptr : &slots_[i].entry;
}

t_key_index::t_slot& t_key_index::slot_for(const t_mess_key& key, std::size_t hash)
{
    // At most half full, so that probe runs stay short.
    if (2 * (size_ + 1) > slots_.size())
        grow();
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_)
    {
        t_slot& slot = slots_[i];
        if (!slot.used())
        {
            slot.key = key;
            ++size_;
            return slot;
        }
        if (slot.key == key)
            return slot;
    }
}

void t_key_index::clear_newest(const t_mess_key& key)
{
    const std::size_t i = position_of(key);
    if (i == not_found)
        return;
    if (slots_[i].entry.below == 0)
        remove_at(i);
    else
        slots_[i].entry.newest = 0;
}

void t_key_index::subtract_below(const t_mess_key& key, std::uint32_t records)
{
    const std::size_t i = position_of(key);
    if (i == not_found)
        return;
    t_entry& entry = slots_[i].entry;
    if (entry.below <= records && entry.newest == 0)
        remove_at(i);
    else
        entry.below = entry.below > records ? entry.below - records : 0;
}

// Moves later members of the probe run back into the hole, so that no lookup stops early at
// it; nothing else marks a removed entry.
void t_key_index::remove_at(std::size_t hole)
{
    --size_;
    for (std::size_t next = (hole + 1) & mask_;; next = (next + 1) & mask_)
    {
        const t_slot& slot = slots_[next];
        if (!slot.used())
            break;
        const std::size_t home = home_of(slot.key);
        // The slot may fill the hole unless its home lies cyclically in (hole, next].
        if (((next - home) & mask_) >= ((next - hole) & mask_))
        {
            slots_[hole] = slot;
            hole = next;
        }
    }
    slots_[hole].entry = t_entry{};
}

void t_key_index::grow()
{
    std::vector<t_slot> old(slots_.empty() ? initial_slots : 2 * slots_.size());
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const t_slot& slot : old)
        if (slot.used())
            for (std::size_t i = home_of(slot.key);; i = (i + 1) & mask_)
                if (!slots_[i].used())
                {
                    slots_[i] = slot;
                    break;
                }
}
