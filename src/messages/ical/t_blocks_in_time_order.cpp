// The export's order of the blocks: see the header.
#include "messages/ical/t_blocks_in_time_order.h"

#include "messages/ical/block_spans.h"
#include "platform/t_date_time.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
std::int32_t or_default(std::int32_t component, std::int32_t absent)
{
    return component == -1 ? absent : component;
}

// The beginning (year, month, day, hour, minute, each defaulted as the block's first moment)
// and the level in 37 bits that sort as the export orders; empty for a key of no real moment.
std::optional<std::uint64_t> order_of(const t_mess_key& key)
{
    // The moments try_blk_date_time accepts, checked without making one.
    const std::int32_t y = or_default(key.yr, 1), m = or_default(key.mth, 1),
                       d = or_default(key.day, 1);
    const std::int32_t h = or_default(key.hr, 0), minute = or_default(key.qtr_hr, 0);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m) || h < 0 ||
        h > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    std::uint64_t order = std::uint64_t(key.yr);
    order = order << 4 | std::uint64_t(or_default(key.mth, 1));
    order = order << 5 | std::uint64_t(or_default(key.day, 1));
    order = order << 5 | std::uint64_t(or_default(key.hr, 0));
    order = order << 6 | std::uint64_t(or_default(key.qtr_hr, 0));
    return order << 3 | std::uint64_t(kind_of(key));
}
// The key of a block of a regular shape back from its order.
t_mess_key regular_key_of(std::uint64_t order)
{
    const auto level = int(order & 7);
    const auto field = [&](int shift, int bits)
    { return std::int32_t(order >> shift & ((1U << bits) - 1)); };
    return {field(23, 14), level >= 1 ? field(19, 4) : -1, level >= 2 ? field(14, 5) : -1,
            level >= 3 ? field(9, 5) : -1, level >= 4 ? field(3, 6) : -1};
}

// A key with a component below its level that is not -1 (a month's key with a day, say):
// only such keys share their order with another key.
bool is_odd(const t_mess_key& key)
{
    const std::int32_t below[] = {key.mth, key.day, key.hr, key.qtr_hr};
    const auto level = std::size_t(kind_of(key));
    for (std::size_t i = level; i < 4; ++i)
        if (below[i] != -1)
            return true;
    return false;
}
// Sorts packed numbers by their bits from first_bit up, keeping the order of those that are
// equal there (a radix sort, a byte at a time from the lowest; a byte that all share is
// skipped).
void sort_from_bit(std::vector<std::uint64_t>& values, int first_bit)
{
    std::vector<std::uint64_t> other(values.size());
    for (int shift = first_bit; shift < 64; shift += 8)
    {
        std::array<std::size_t, 257> starts{};
        for (const std::uint64_t v : values)
            ++starts[((v >> shift) & 0xFF) + 1];
        if (std::any_of(starts.begin() + 1, starts.end(),
                        [&](std::size_t count) { return count == values.size(); }))
            continue;
        for (std::size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];
        for (const std::uint64_t v : values)
            other[starts[(v >> shift) & 0xFF]++] = v;
        values.swap(other);
    }
}
} // namespace

t_blocks_in_time_order::t_blocks_in_time_order(const t_mess_list& list) : list_(list)
{
    const bool packs = list.count() < (std::size_t(1) << place_bits);
    if (packs)
        packed_.reserve(list.count());
    else
        pairs_.reserve(list.count());
    std::size_t place = 0;
    for (const auto& item : list.items())
    {
        const t_mess_key key{item.yr, item.mth, item.day, item.hr, item.qtr_hr};
        if (const auto order = order_of(key))
        {
            odd_keys_ = odd_keys_ || is_odd(key);
            if (packs)
                packed_.push_back(*order << place_bits | place);
            else
                pairs_.emplace_back(*order, std::uint32_t(place));
        }
        ++place;
    }
    // The places were packed in their order, which the sort keeps among equal orders.
    sort_from_bit(packed_, place_bits);
    std::sort(pairs_.begin(), pairs_.end());
}

std::size_t t_blocks_in_time_order::block_start(std::size_t position) const
{
    const auto order_at = [&](std::size_t i)
    { return packed_.empty() ? pairs_[i].first : packed_[i] >> place_bits; };
    while (position > 0 && position < size() && order_at(position) == order_at(position - 1))
        ++position;
    return std::min(position, size());
}

void t_blocks_in_time_order::for_each(
    const std::function<bool(const t_mess_key&, std::size_t)>& visit, std::size_t from,
    std::size_t to) const
{
    const std::size_t n = std::min(to, size());
    const auto order_at = [&](std::size_t i)
    { return packed_.empty() ? pairs_[i].first : packed_[i] >> place_bits; };
    const auto place_at = [&](std::size_t i) -> std::size_t
    {
        return packed_.empty() ? pairs_[i].second
                               : packed_[i] & ((std::uint64_t(1) << place_bits) - 1);
    };
    const auto key_at = [&](std::size_t i)
    {
        const auto& item = list_[place_at(i)];
        return t_mess_key{item.yr, item.mth, item.day, item.hr, item.qtr_hr};
    };
    // Odd keys that share an order: each with its newest place, in the order they appear.
    std::vector<std::pair<t_mess_key, std::size_t>> shared;
    for (std::size_t i = from; i < n;)
    {
        const std::uint64_t order = order_at(i);
        std::size_t end = i + 1;
        while (end < n && order_at(end) == order)
            ++end;
        bool one_key = true;
        if (odd_keys_ && end - i > 1)
        {
            const t_mess_key first = key_at(i);
            for (std::size_t j = i + 1; j < end && one_key; ++j)
                one_key = key_at(j) == first;
        }
        if (one_key)
        {
            // Without odd keys a block's order is its key: its records need not be read here.
            if (!visit(odd_keys_ ? key_at(end - 1) : regular_key_of(order), place_at(end - 1)))
                return;
        }
        else
        {
            shared.clear();
            for (std::size_t j = i; j < end; ++j)
            {
                const t_mess_key key = key_at(j);
                auto found = std::find_if(shared.begin(), shared.end(),
                                          [&](const auto& s) { return s.first == key; });
                if (found == shared.end())
                    shared.emplace_back(key, place_at(j));
                else
                    found->second = place_at(j);
            }
            for (const auto& [key, newest] : shared)
                if (!visit(key, newest))
                    return;
        }
        i = end;
    }
}
