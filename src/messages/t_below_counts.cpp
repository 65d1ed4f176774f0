// The counts of records below a key: see the header.
#include "messages/t_below_counts.h"

#include <algorithm>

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

// The other table's slots, taken in their order, come in the order of their hashes' low bits:
// entered so into a table that already holds keys, they would sweep its clusters together into
// one long run. So they are taken by an odd stride of about 0.618 of the table, which spreads
// consecutive ones over the whole table and still visits every slot once.
void t_below_counts::add_all(const t_below_counts& other)
{
    const std::size_t slots = other.slots_.size();
    if (slots == 0)
        return;
    reserve(std::max(size_, other.size_));
    const std::size_t stride = std::size_t(double(slots) * 0.6180339887) | 1;
    for (std::size_t k = 0, i = 0; k < slots; ++k, i = (i + stride) & (slots - 1))
        if (const t_slot& slot = other.slots_[i]; slot.count != 0)
            add(slot.code(), slot.count);
}

void t_below_counts::reserve(std::size_t keys)
{
    std::size_t slots = slots_.empty() ? initial_slots : slots_.size();
    while (4 * keys > 3 * slots)
        slots *= 2;
    if (slots != slots_.size())
        rehash(slots);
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
