// The store's index: an open-addressing hash table (linear probing, backward-shift removal)
// from a message key to what the store needs to know of it. A flat table, because a start-up
// fills it with up to five entries for every line of the data file, and node-based maps spend
// most of that time on allocation and cache misses.
#pragma once

#include "messages/t_mess_key.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class t_key_index
{
public:
    // newest: one more than the position of the newest record with exactly this key, 0 if none;
    // below: how many records lie in blocks nested inside this key's block. A key whose two
    // fields would both be 0 has no entry.
    struct t_entry
    {
        std::uint32_t below = 0;
        std::size_t newest = 0;
    };

    // The entry of key, or nullptr; valid until the next change of the index.
    const t_entry* find(const t_mess_key& key) const;
    // newest must not be 0 (use clear_newest).
    void set_newest(const t_mess_key& key, std::size_t newest)
    {
        set_newest(key, hash_of(key), newest);
    }
    void add_below(const t_mess_key& key) { add_below(key, hash_of(key)); }

    // The same with the key's hash worked out beforehand, for bulk loads that first ask the
    // processor to fetch the slots of many keys ahead of their use.
    static std::size_t hash_of(const t_mess_key& key) { return t_mess_key_hash{}(key); }
    void prefetch(std::size_t hash) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & mask_], 1);
    }
    void set_newest(const t_mess_key& key, std::size_t hash, std::size_t newest)
    {
        slot_for(key, hash).entry.newest = newest;
    }
    void add_below(const t_mess_key& key, std::size_t hash) { ++slot_for(key, hash).entry.below; }
    // For a key that has an entry: forget its newest record / count fewer records below it.
    void clear_newest(const t_mess_key& key);
    void subtract_below(const t_mess_key& key, std::uint32_t records);
    std::size_t size() const { return size_; }

    // Lets visit change the newest field of every entry (to a value other than 0).
    template <typename t_visit> void for_each_newest(t_visit visit)
    {
        for (auto& slot : slots_)
            if (slot.used() && slot.entry.newest != 0)
                visit(slot.entry.newest);
    }

private:
    struct t_slot
    {
        t_mess_key key;
        t_entry entry;
        bool used() const { return entry.newest != 0 || entry.below != 0; }
    };

    std::size_t home_of(const t_mess_key& key) const { return t_mess_key_hash{}(key)&mask_; }
    std::size_t position_of(const t_mess_key& key) const;
    // The slot of key, taken (with both fields 0, for the caller to set one) when missing.
    t_slot& slot_for(const t_mess_key& key, std::size_t hash);
    void remove_at(std::size_t hole);
    void grow();

    std::vector<t_slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
