// The export's order of the blocks: see the header.
#include "messages/ical/t_blocks_in_time_order.h"

#include "messages/blk_date_time.h"
#include "messages/ical/block_spans.h"

#include <algorithm>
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
    if (!try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr))
        return std::nullopt;
    std::uint64_t order = std::uint64_t(key.yr);
    order = order << 4 | std::uint64_t(or_default(key.mth, 1));
    order = order << 5 | std::uint64_t(or_default(key.day, 1));
    order = order << 5 | std::uint64_t(or_default(key.hr, 0));
    order = order << 6 | std::uint64_t(or_default(key.qtr_hr, 0));
    return order << 3 | std::uint64_t(kind_of(key));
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
    std::sort(packed_.begin(), packed_.end());
    std::sort(pairs_.begin(), pairs_.end());
}

void t_blocks_in_time_order::for_each(
    const std::function<bool(const t_mess_key&, std::size_t)>& visit) const
{
    const std::size_t n = packed_.empty() ? pairs_.size() : packed_.size();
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
    for (std::size_t i = 0; i < n;)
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
            if (!visit(key_at(end - 1), place_at(end - 1)))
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
