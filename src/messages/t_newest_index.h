// The first half of the store's index: from a key to its newest record. An open-addressing hash
// table (linear probing, backward-shift removal) of 8-byte slots holding the record's position
// and 32 bits of the key's hash; the key itself is the record's, so a slot whose bits match is
// confirmed against the record (same_key). The table's size is a power of two and at most three
// quarters full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/t_bulk_allocator.h"

class t_newest_index
{
public:
    // Positions are stored plus one, 0 for none.
    static constexpr std::uint32_t none = 0;

    // The newest record of the key with hash, plus one, or none. same_key(position plus one)
    // tells whether that record has the key.
    template <typename t_same_key> std::uint32_t find(std::uint64_t hash, t_same_key same_key) const
    {
        if (slots_.empty())
            return none;
        const std::uint32_t bits = bits_of(hash);
        for (std::size_t i = bits & mask_;; i = (i + 1) & mask_)
        {
            const t_slot& slot = slots_[i];
            if (slot.record == none)
                return none;
            if (slot.bits == bits && same_key(slot.record))
                return slot.record;
        }
    }
    // Makes record (plus one, not none) the newest of its key and gives back the one before,
    // or none.
    template <typename t_same_key>
    std::uint32_t set(std::uint64_t hash, std::uint32_t record, t_same_key same_key)
    {
        if (4 * (size_ + 1) > 3 * slots_.size())
            grow();
        const std::uint32_t bits = bits_of(hash);
        for (std::size_t i = bits & mask_;; i = (i + 1) & mask_)
        {
            t_slot& slot = slots_[i];
            if (slot.record == none)
            {
                slot = {record, bits};
                ++size_;
                return none;
            }
            if (slot.bits == bits && same_key(slot.record))
            {
                const std::uint32_t before = slot.record;
                slot.record = record;
                return before;
            }
        }
    }
    // Forgets the key's newest record.
    template <typename t_same_key> void remove(std::uint64_t hash, t_same_key same_key)
    {
        if (slots_.empty())
            return;
        const std::uint32_t bits = bits_of(hash);
        for (std::size_t i = bits & mask_;; i = (i + 1) & mask_)
        {
            const t_slot& slot = slots_[i];
            if (slot.record == none)
                return;
            if (slot.bits == bits && same_key(slot.record))
            {
                remove_at(i);
                return;
            }
        }
    }
    // Lets renumber change every stored position (plus one) to another, never none.
    template <typename t_renumber> void renumber(t_renumber renumber)
    {
        for (t_slot& slot : slots_)
            if (slot.record != none)
                slot.record = renumber(slot.record);
    }

    void prefetch(std::uint64_t hash) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[bits_of(hash) & mask_], 1);
    }
    // Room for keys keys without growing.
    void reserve(std::size_t keys);
    void clear();
    std::size_t size() const { return size_; }
    std::size_t slot_count() const { return slots_.size(); }

private:
    struct t_slot
    {
        std::uint32_t record = none;
        std::uint32_t bits = 0;
    };

    static std::uint32_t bits_of(std::uint64_t hash) { return std::uint32_t(hash >> 32); }
    void remove_at(std::size_t hole);
    void grow();
    void rehash(std::size_t slots);

    std::vector<t_slot, t_bulk_allocator<t_slot>> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
