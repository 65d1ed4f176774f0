// The second half of the store's index: for the key of an hour, day, month or year, how many
// records lie in blocks nested inside it (see key_code::for_each_enclosing_level). An
// open-addressing hash table (linear probing, backward-shift removal) of 12-byte slots; a key
// whose count falls to 0 leaves it. Its size is a power of two and at most three quarters full.
#pragma once

#include "messages/key_code.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/t_bulk_allocator.h"

// The store keeps these counts in parts by the highest bits of the key's hash (a table's own
// slots go by its lowest), so that a bulk load adds up its chunks' counts on parallel threads.
constexpr std::size_t below_parts = 8;
inline std::size_t below_part_of(t_key_code code)
{
    static_assert(below_parts == 8);
    return std::size_t(key_code::hash_of(code) >> 61);
}

class t_below_counts
{
public:
    std::uint32_t count(t_key_code code) const
    {
        const std::size_t i = position_of(code);
        return i == not_found ? 0 : slots_[i].count;
    }
    void add(t_key_code code, std::uint32_t records);
    // Asks for the memory that add(code, ...) will read first, ahead of it.
    void prefetch(t_key_code code) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[home_of(code)], 1);
    }
    // records must not be more than the key's count.
    void subtract(t_key_code code, std::uint32_t records);
    // Adds every count of other.
    void add_all(const t_below_counts& other);
    // Calls visit(code) for every key that has a count, in no order.
    template <typename t_visit> void for_each_code(t_visit visit) const
    {
        for (const t_slot& slot : slots_)
            if (slot.count != 0)
                visit(slot.code());
    }
    // Room for keys keys without growing.
    void reserve(std::size_t keys);
    void clear();
    std::size_t size() const { return size_; }
    std::size_t slot_count() const { return slots_.size(); }

private:
    struct t_slot
    {
        std::uint32_t code_low = 0;
        std::uint32_t code_high = 0;
        std::uint32_t count = 0;
        t_key_code code() const { return t_key_code(code_high) << 32 | code_low; }
    };
    static constexpr std::size_t not_found = std::size_t(-1);

    std::size_t home_of(t_key_code code) const
    {
        return std::size_t(key_code::hash_of(code)) & mask_;
    }
    std::size_t position_of(t_key_code code) const;
    void remove_at(std::size_t hole);
    void rehash(std::size_t slots);

    std::vector<t_slot, t_bulk_allocator<t_slot>> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
