// The codes of a store's keys: compact codes computed, odd ones handed out in the order the
// store first meets their keys and kept for as long as the store lives (only a program that
// adds keys no data file can hold makes any).
#pragma once

#include "messages/key_code.h"
#include "messages/t_mess_key.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class t_key_codes
{
public:
    // The code of key, handing out an odd code when it has none yet.
    t_key_code code_of(const t_mess_key& key)
    {
        if (const auto code = key_code::compact(key))
            return *code;
        const auto [it, added] = odd_codes_.try_emplace(key, key_code::odd_flag | odd_keys_.size());
        if (added)
            odd_keys_.push_back(key);
        return it->second;
    }
    // The code of key, or nothing when the store never had it.
    std::optional<t_key_code> find_code(const t_mess_key& key) const
    {
        if (const auto code = key_code::compact(key))
            return code;
        const auto it = odd_codes_.find(key);
        if (it == odd_codes_.end())
            return std::nullopt;
        return it->second;
    }
    t_mess_key key_of(t_key_code code) const
    {
        if (key_code::is_odd(code))
            return odd_keys_[std::size_t(code & (key_code::odd_flag - 1))];
        return key_code::key_of_compact(code);
    }

    // Calls visit(code) for the code of every key that a record of code lies below (see
    // key_code::for_each_enclosing_level); odd ones are handed out.
    template <typename t_visit> void for_each_enclosing(t_key_code code, t_visit visit)
    {
        if (!key_code::is_odd(code))
        {
            key_code::for_each_enclosing_level(
                [code](unsigned f) { return key_code::component(code, f) != -1; },
                [&](int level) { visit(key_code::enclosing_compact(code, level)); });
            return;
        }
        const t_mess_key key = key_of(code);
        const std::int32_t components[] = {key.qtr_hr, key.hr, key.day, key.mth, key.yr};
        key_code::for_each_enclosing_level(
            [&](unsigned f) { return components[f] != -1; },
            [&](int level) { visit(code_of(key_code::enclosing_key(key, level))); });
    }

private:
    std::vector<t_mess_key> odd_keys_;
    std::unordered_map<t_mess_key, t_key_code, t_mess_key_hash> odd_codes_;
};
