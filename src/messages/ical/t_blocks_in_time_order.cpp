// The export's order of the blocks: see the header.
#include "messages/ical/t_blocks_in_time_order.h"

#include "messages/ical/block_spans.h"
#include "platform/parallel_work.h"
#include "platform/t_date_time.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace
{
// From this many records a store's order is made in runs on several threads (for fewer, a busy
// machine's delays in starting them cost more than the threads save).
constexpr std::size_t parallel_records = 262144;
// The most records a run takes (fewer than its numbers can place).
constexpr std::size_t most_run_records = std::size_t(1) << 26;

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
// Sorts the n numbers at values by their bits from first_bit up, keeping the order of those that
// are equal there: a radix sort, a byte at a time from the lowest (a byte that all share is
// skipped), through other, which holds as many.
void radix_sort_from_bit(std::uint64_t* values, std::uint64_t* other, std::size_t n, int first_bit)
{
    std::uint64_t* from = values;
    std::uint64_t* to = other;
    for (int shift = first_bit; shift < 64; shift += 8)
    {
        std::array<std::size_t, 257> starts{};
        for (std::size_t i = 0; i < n; ++i)
            ++starts[((from[i] >> shift) & 0xFF) + 1];
        if (std::any_of(starts.begin() + 1, starts.end(),
                        [&](std::size_t count) { return count == n; }))
            continue;
        for (std::size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];
        for (std::size_t i = 0; i < n; ++i)
            to[starts[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != values)
        std::copy(from, from + n, values);
}

// Cuts the places [from, to) into runs of at most most_run_records, in order.
void add_runs(std::vector<std::pair<std::size_t, std::size_t>>& runs, std::size_t from,
              std::size_t to, std::size_t pieces)
{
    pieces = std::max(pieces, (to - from + most_run_records - 1) / most_run_records);
    for (std::size_t i = 0; i < pieces; ++i)
    {
        const std::size_t first = from + (to - from) * i / pieces;
        const std::size_t last = from + (to - from) * (i + 1) / pieces;
        if (first < last)
            runs.emplace_back(first, last);
    }
}
} // namespace

// Walks the numbers of the runs between two bounds of the order in the order of the records:
// by the order, and records of one order by their place, which is the order of the runs and
// within a run the order of the numbers.
class t_blocks_in_time_order::t_merge
{
public:
    t_merge(const t_blocks_in_time_order& blocks, std::uint64_t from, std::uint64_t to)
        : blocks_(blocks)
    {
        const auto bound = [&](const t_run& run, std::uint64_t order)
        {
            const std::uint64_t* const begin = blocks.numbers_.data() + run.begin;
            const std::uint64_t* const end = blocks.numbers_.data() + run.end;
            return order >= end_of_order ? end : std::lower_bound(begin, end, order << place_bits);
        };
        for (std::size_t r = 0; r < blocks.runs_.size(); ++r)
        {
            const std::uint64_t* const first = bound(blocks.runs_[r], from);
            const std::uint64_t* const last = bound(blocks.runs_[r], to);
            if (first < last)
                heads_.push_back({first, last, r});
        }
    }

    // The next record's order and place; false after the last.
    bool next(std::uint64_t& order, std::size_t& place)
    {
        if (heads_.empty())
            return false;
        // Few runs: the least head is found by looking at each (the first of equal orders, so
        // that the earlier run's records come first).
        std::size_t least = 0;
        for (std::size_t h = 1; h < heads_.size(); ++h)
            if ((*heads_[h].at >> place_bits) < (*heads_[least].at >> place_bits))
                least = h;
        t_head& head = heads_[least];
        const std::uint64_t number = *head.at++;
        order = number >> place_bits;
        place = blocks_.runs_[head.run].first_place +
                std::size_t(number & ((std::uint64_t(1) << place_bits) - 1));
        if (head.at == head.end)
            heads_.erase(heads_.begin() + std::ptrdiff_t(least));
        return true;
    }

private:
    struct t_head
    {
        const std::uint64_t* at;
        const std::uint64_t* end;
        std::size_t run;
    };
    const t_blocks_in_time_order& blocks_;
    std::vector<t_head> heads_; // in the order of the runs
};

t_blocks_in_time_order::t_blocks_in_time_order(const t_export_records& records) : records_(records)
{
    const std::size_t count = records.size();
    // The runs: the parts of the records (a large store cut into one a thread).
    std::vector<std::pair<std::size_t, std::size_t>> places;
    const std::vector<std::size_t> parts = records.part_bounds();
    for (std::size_t p = 0; p + 1 < parts.size(); ++p)
        add_runs(places, parts[p], parts[p + 1],
                 parts.size() == 2 && count >= parallel_records ? worker_count() : 1);
    numbers_.resize(count);
    runs_.resize(places.size());
    std::vector<char> odd(places.size(), 0);
    const bool any_removed = records.any_removed();
    const auto make_run = [&](std::size_t r)
    {
        const auto [from, to] = places[r];
        // The numbers of the run in the numbers of its places, those of no moment and those
        // removed left out.
        std::size_t end = from;
        bool any_odd = false;
        records.for_each_key(from, to,
                             [&](std::size_t place, const t_mess_key& key)
                             {
                                 const auto order = order_of(key);
                                 if (!order || (any_removed && records.removed(place, key)))
                                     return;
                                 numbers_[end++] = *order << place_bits | (place - from);
                                 any_odd = any_odd || is_odd(key);
                             });
        runs_[r] = {from, from, end};
        odd[r] = any_odd;
        std::uint64_t* const numbers = numbers_.data() + from;
        if (!std::is_sorted(numbers, numbers + (end - from)))
        {
            std::vector<std::uint64_t> other(end - from);
            radix_sort_from_bit(numbers, other.data(), end - from, place_bits);
        }
    };
    if (count >= parallel_records && places.size() > 1)
        run_in_parallel(places.size(), make_run);
    else
        for (std::size_t r = 0; r < places.size(); ++r)
            make_run(r);
    odd_keys_ = std::find(odd.begin(), odd.end(), 1) != odd.end();
    for (const t_run& run : runs_)
        size_ += run.end - run.begin;
}

std::vector<std::uint64_t> t_blocks_in_time_order::slice_bounds(std::size_t slice_records) const
{
    // An even sample of each run's orders, sorted: every step-th of them begins a range.
    constexpr std::size_t samples_per_slice = 8;
    const std::size_t step = std::max<std::size_t>(1, slice_records / samples_per_slice);
    std::vector<std::uint64_t> sample;
    sample.reserve(size_ / step + runs_.size());
    for (const t_run& run : runs_)
        for (std::size_t i = run.begin; i < run.end; i += step)
            sample.push_back(numbers_[i] >> place_bits);
    std::sort(sample.begin(), sample.end());
    std::vector<std::uint64_t> bounds{0};
    const std::size_t per_slice = std::max<std::size_t>(1, slice_records / step);
    for (std::size_t i = per_slice; i < sample.size(); i += per_slice)
        if (sample[i] > bounds.back())
            bounds.push_back(sample[i]);
    bounds.push_back(end_of_order);
    return bounds;
}

void t_blocks_in_time_order::for_each(
    const std::function<bool(const t_mess_key&, std::size_t)>& visit, std::uint64_t from,
    std::uint64_t to) const
{
    const auto key_at = [&](std::size_t place)
    {
        const t_stored_mess item = records_[place];
        return t_mess_key{item.yr, item.mth, item.day, item.hr, item.qtr_hr};
    };
    t_merge merge(*this, from, to);
    std::uint64_t order = 0, next_order = 0;
    std::size_t place = 0, next_place = 0;
    bool more = merge.next(next_order, next_place);
    // The places of a block's records, when some keys share an order.
    std::vector<std::size_t> group;
    // Odd keys that share an order: each with its newest place, in the order they appear.
    std::vector<std::pair<t_mess_key, std::size_t>> shared;
    while (more)
    {
        order = next_order;
        place = next_place;
        group.clear();
        if (odd_keys_)
            group.push_back(place);
        while ((more = merge.next(next_order, next_place)) && next_order == order)
        {
            place = next_place;
            if (odd_keys_)
                group.push_back(place);
        }
        bool one_key = true;
        if (odd_keys_ && group.size() > 1)
        {
            const t_mess_key first = key_at(group.front());
            for (std::size_t j = 1; j < group.size() && one_key; ++j)
                one_key = key_at(group[j]) == first;
        }
        if (one_key)
        {
            // Without odd keys a block's order is its key: its records need not be read here.
            if (!visit(odd_keys_ ? key_at(place) : regular_key_of(order), place))
                return;
            continue;
        }
        shared.clear();
        for (const std::size_t p : group)
        {
            const t_mess_key key = key_at(p);
            auto found = std::find_if(shared.begin(), shared.end(),
                                      [&](const auto& s) { return s.first == key; });
            if (found == shared.end())
                shared.emplace_back(key, p);
            else
                found->second = p;
        }
        for (const auto& [key, newest] : shared)
            if (!visit(key, newest))
                return;
    }
}
