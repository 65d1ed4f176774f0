// The store's index in eight parts, each a t_key_index holding the keys of one part of the key
// space, so that a bulk load can fill the parts on parallel threads. Every lookup goes to one
// part: still a single hash lookup.
#pragma once

#include "messages/t_key_index.h"

#include <array>
#include <cstddef>
#include <cstdint>

class t_mess_index
{
public:
    using t_entry = t_key_index::t_entry;
    static constexpr std::size_t part_count = 8;

    // The part of a key: the top three bits of a multiplicative hash, cheaper than the hash
    // that places keys within a part, since a bulk load works it out for every key of every
    // record on every thread.
    static std::size_t part_of(const t_mess_key& key)
    {
        constexpr std::uint64_t odd = 0x9E3779B97F4A7C15U;
        std::uint64_t h = std::uint32_t(key.yr);
        for (const std::int32_t field : {key.mth, key.day, key.hr, key.qtr_hr})
            h = h * odd + std::uint32_t(field);
        return std::size_t((h * odd) >> 61);
    }
    t_key_index& part(std::size_t index) { return parts_[index]; }

    // A record counts as lying below the key that find_mess is asked about when that key's
    // finest component that is not -1 is the hour, day, month or year and the record agrees
    // with it up to there while having a finer component that is not -1. So each record lies
    // below at most four keys, one per rule, whatever odd mix of -1 its own key holds. Calls
    // visit(level) for each of them: the key of its hour is level 1, ..., of its year level 4.
    template <typename t_visit>
    static void for_each_enclosing_level(const t_mess_key& k, t_visit visit)
    {
        if (k.hr != -1 && k.qtr_hr != -1)
            visit(1);
        if (k.day != -1 && (k.hr != -1 || k.qtr_hr != -1))
            visit(2);
        if (k.mth != -1 && (k.day != -1 || k.hr != -1 || k.qtr_hr != -1))
            visit(3);
        if (k.yr != -1 && (k.mth != -1 || k.day != -1 || k.hr != -1 || k.qtr_hr != -1))
            visit(4);
    }
    // key with its last level components -1.
    static t_mess_key enclosing_key(t_mess_key key, int level)
    {
        std::int32_t* const fields[] = {&key.qtr_hr, &key.hr, &key.day, &key.mth};
        for (int f = 0; f < level; ++f)
            *fields[f] = -1;
        return key;
    }
    template <typename t_visit> static void for_each_enclosing(const t_mess_key& k, t_visit visit)
    {
        for_each_enclosing_level(k, [&](int level) { visit(enclosing_key(k, level)); });
    }

    const t_entry* find(const t_mess_key& key) const { return parts_[part_of(key)].find(key); }
    void set_newest(const t_mess_key& key, std::size_t newest)
    {
        parts_[part_of(key)].set_newest(key, newest);
    }
    void add_below(const t_mess_key& key) { parts_[part_of(key)].add_below(key); }
    void clear_newest(const t_mess_key& key) { parts_[part_of(key)].clear_newest(key); }
    void subtract_below(const t_mess_key& key, std::uint32_t records)
    {
        parts_[part_of(key)].subtract_below(key, records);
    }
    template <typename t_visit> void for_each_newest(t_visit visit)
    {
        for (auto& part : parts_)
            part.for_each_newest(visit);
    }

private:
    std::array<t_key_index, part_count> parts_;
};
