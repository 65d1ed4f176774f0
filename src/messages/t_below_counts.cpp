// The counts of records below a key: see the header.
#include "messages/t_below_counts.h"

namespace
{
constexpr std::size_t initial_slots = 64;
} // namespace

std::size_t t_below_counts::position_of(t_key_code code) const
{
    if (slots_.empty())
        return not_found;
    for (std::size_t i = home_of(code);; i = (i + 1) & mask_)
    {
        if (slots_[i].count == 0)
            return not_found;
        if (slots_[i].code() == code)
            return i;
    }
}

void t_below_counts::add(t_key_code code, std::uint32_t records)
{
    if (records == 0)
        return;
    if (4 * (size_ + 1) > 3 * slots_.size())
        rehash(slots_.empty() ? initial_slots : 2 * slots_.size());
    for (std::size_t i = home_of(code);; i = (i + 1) & mask_)
    {
        t_slot& slot = slots_[i];
        if (slot.count == 0)
        {
            slot = {std::uint32_t(code), std::uint32_t(code >> 32), records};
            ++size_;
            return;
        }
        if (slot.code() == code)
        {
            slot.count += records;
            return;
        }
    }
}

void t_below_counts::subtract(t_key_code code, std::uint32_t records)
{
    const std::size_t i = position_of(code);
    if (i == not_found)
        return;
    if (slots_[i].count <= records)
        remove_at(i);
    else
        slots_[i].count -= records;
}

void t_below_counts::add_all(const t_below_counts& other)
{
    for (const t_slot& slot : other.slots_)
        if (slot.count != 0)
            add(slot.code(), slot.count);
}

void t_below_counts::clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    size_ = 0;
}

void t_below_counts::rehash(std::size_t slots)
{
    decltype(slots_) old(slots);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const t_slot& slot : old)
        if (slot.count != 0)
            for (std::size_t i = home_of(slot.code());; i = (i + 1) & mask_)
                if (slots_[i].count == 0)
                {
                    slots_[i] = slot;
                    break;
                }
}

void t_below_counts::remove_at(std::size_t hole)
{
    --size_;
    for (std::size_t next = (hole + 1) & mask_;; next = (next + 1) & mask_)
    {
        const t_slot& slot = slots_[next];
        if (slot.count == 0)
            break;
        const std::size_t home = home_of(slot.code());
        if (((next - home) & mask_) >= ((next - hole) & mask_))
        {
            slots_[hole] = slot;
            hole = next;
        }
    }
    slots_[hole] = t_slot{};
}
