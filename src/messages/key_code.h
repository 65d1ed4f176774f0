// A message key as one number of 41 bits, the form in which the store keeps and hashes it. Every
// key a data file can hold (years 1..9999, months 1..12, days, hours, minutes, any of them -1)
// has a compact code: its five components, each plus one, side by side. Any other key gets an
// odd code, a number that t_key_codes hands out and remembers the key of.
#pragma once

#include "messages/t_mess_key.h"

#include <cstdint>
#include <optional>

using t_key_code = std::uint64_t;

namespace key_code
{
// The widths of the fields, finest first: minute, hour, day, month, year.
constexpr unsigned field_bits[] = {6, 6, 6, 6, 16};
constexpr unsigned field_shift[] = {0, 6, 12, 18, 24};
constexpr unsigned compact_bits = 40;
// Set in every odd code; the bits below it number the odd key.
constexpr t_key_code odd_flag = t_key_code(1) << compact_bits;
constexpr unsigned code_bits = compact_bits + 1;
constexpr t_key_code all_bits = (t_key_code(1) << code_bits) - 1;
// The code of no key: it marks a removed record.
constexpr t_key_code none = all_bits;

inline bool is_odd(t_key_code code)
{
    return (code & odd_flag) != 0;
}

// The compact code of key, or nothing when a component lies outside its field.
inline std::optional<t_key_code> compact(const t_mess_key& key)
{
    const std::int32_t components[] = {key.qtr_hr, key.hr, key.day, key.mth, key.yr};
    t_key_code code = 0;
    for (unsigned f = 0; f < 5; ++f)
    {
        const std::int64_t stored = std::int64_t(components[f]) + 1;
        if (stored < 0 || stored >= (std::int64_t(1) << field_bits[f]))
            return std::nullopt;
        code |= t_key_code(stored) << field_shift[f];
    }
    return code;
}

// The component of field f (0 minute .. 4 year) of a compact code.
inline std::int32_t component(t_key_code code, unsigned f)
{
    return std::int32_t((code >> field_shift[f]) & ((t_key_code(1) << field_bits[f]) - 1)) - 1;
}

inline t_mess_key key_of_compact(t_key_code code)
{
    return {component(code, 4), component(code, 3), component(code, 2), component(code, 1),
            component(code, 0)};
}

// Every bit of the code reaches every bit of the hash.
inline std::uint64_t hash_of(t_key_code code)
{
    return t_mess_key_hash::mix(code);
}

// A record lies below the key that find_mess is asked about when that key's finest component
// that is not -1 is the hour, day, month or year and the record agrees with it up to there while
// having a finer component that is not -1. So each record lies below at most four keys, one per
// rule, whatever odd mix of -1 its own key holds. Calls visit(level) for each of them: the key of
// its hour is level 1, ..., of its year level 4. given(f) tells whether field f is not -1.
template <typename t_given, typename t_visit>
void for_each_enclosing_level(t_given given, t_visit visit)
{
    const bool q = given(0), h = given(1), d = given(2), m = given(3), y = given(4);
    if (h && q)
        visit(1);
    if (d && (h || q))
        visit(2);
    if (m && (d || h || q))
        visit(3);
    if (y && (m || d || h || q))
        visit(4);
}

// The compact code with its finest level fields -1.
inline t_key_code enclosing_compact(t_key_code code, int level)
{
    return code & ~((t_key_code(1) << field_shift[level]) - 1);
}

inline t_mess_key enclosing_key(t_mess_key key, int level)
{
    std::int32_t* const fields[] = {&key.qtr_hr, &key.hr, &key.day, &key.mth};
    for (int f = 0; f < level; ++f)
        *fields[f] = -1;
    return key;
}
} // namespace key_code
