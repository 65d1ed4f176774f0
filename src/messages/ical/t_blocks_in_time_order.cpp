// The export's order of the blocks: see the header.
#include "messages/ical/t_blocks_in_time_order.h"

#include "messages/ical/block_spans.h"
#include "platform/parallel_work.h"
#include "platform/t_date_time.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <utility>

namespace
{
// From this many records on the order is made on several threads (each of its steps waits for
// all of them: for fewer records, a busy machine's delays in starting them cost more than the
// threads save).
constexpr std::size_t parallel_records = 262144;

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

// Puts packed numbers in the order of their bits from first_bit up, those equal there as they
// were (their places below). Nothing to do when they are in order already (a file written in
// the order of time). On several threads: each spreads its part over buckets of ranges of
// numbers (keeping their order), and the buckets are then sorted on their own.
void sort_packed(std::vector<std::uint64_t>& values, std::size_t parts, int first_bit)
{
    if (std::is_sorted(values.begin(), values.end()))
        return;
    std::vector<std::uint64_t> other(values.size());
    if (parts == 1)
    {
        radix_sort_from_bit(values.data(), other.data(), values.size(), first_bit);
        return;
    }
    // Bounds between the buckets from an even sample of the numbers, so that the buckets are
    // of about one size however the numbers spread.
    const std::size_t buckets = 16 * parts;
    constexpr std::size_t sample_per_bucket = 64;
    std::vector<std::uint64_t> sample(std::min(values.size(), buckets * sample_per_bucket));
    for (std::size_t i = 0; i < sample.size(); ++i)
        sample[i] = values[i * values.size() / sample.size()];
    std::sort(sample.begin(), sample.end());
    std::vector<std::uint64_t> bounds(buckets - 1);
    for (std::size_t b = 1; b < buckets; ++b)
        bounds[b - 1] = sample[b * sample.size() / buckets];
    const auto bucket = [&](std::uint64_t v)
    { return std::size_t(std::upper_bound(bounds.begin(), bounds.end(), v) - bounds.begin()); };
    const std::size_t n = values.size();
    const auto part_range = [&](std::size_t part) {
        return std::pair{n * part / parts, n * (part + 1) / parts};
    };
    // Where each part's numbers of each bucket go: [part * buckets + b], a part's own row.
    std::vector<std::size_t> starts(parts * buckets);
    run_in_parallel(parts,
                    [&](std::size_t part)
                    {
                        const auto [from, to] = part_range(part);
                        std::size_t* const row = starts.data() + part * buckets;
                        for (std::size_t i = from; i < to; ++i)
                            ++row[bucket(values[i])];
                    });
    std::vector<std::size_t> bucket_ends(buckets);
    std::size_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b)
    {
        for (std::size_t part = 0; part < parts; ++part)
            sum += std::exchange(starts[part * buckets + b], sum);
        bucket_ends[b] = sum;
    }
    run_in_parallel(parts,
                    [&](std::size_t part)
                    {
                        const auto [from, to] = part_range(part);
                        std::size_t* const row = starts.data() + part * buckets;
                        for (std::size_t i = from; i < to; ++i)
                            other[row[bucket(values[i])]++] = values[i];
                    });
    std::atomic<std::size_t> next_bucket{0};
    run_in_parallel(parts,
                    [&](std::size_t)
                    {
                        // Each bucket in the order of the scatter, by the bits from first_bit.
                        for (std::size_t b; (b = next_bucket.fetch_add(1)) < buckets;)
                        {
                            const std::size_t from = b == 0 ? 0 : bucket_ends[b - 1];
                            radix_sort_from_bit(other.data() + from, values.data() + from,
                                                bucket_ends[b] - from, first_bit);
                        }
                    });
    values.swap(other);
}
} // namespace

t_blocks_in_time_order::t_blocks_in_time_order(const t_export_records& records) : records_(records)
{
    const std::size_t count = records.size();
    const bool any_removed = records.any_removed();
    if (count >= (std::size_t(1) << place_bits))
    {
        pairs_.reserve(count);
        records.for_each_key(0, count,
                             [&](std::size_t place, const t_mess_key& key)
                             {
                                 const auto order = order_of(key);
                                 if (!order || (any_removed && records.removed(place, key)))
                                     return;
                                 odd_keys_ = odd_keys_ || is_odd(key);
                                 pairs_.emplace_back(*order, std::uint32_t(place));
                             });
        std::sort(pairs_.begin(), pairs_.end());
        return;
    }
    // The records packed in their place (on several threads for a large store), those of no
    // moment and those removed marked and then left out.
    constexpr std::uint64_t no_moment = ~std::uint64_t(0);
    packed_.resize(count);
    const std::size_t parts = count < parallel_records ? 1 : worker_count();
    std::vector<char> odd(parts, 0);
    run_in_parallel(parts,
                    [&](std::size_t part)
                    {
                        bool any_odd = false;
                        records.for_each_key(
                            count * part / parts, count * (part + 1) / parts,
                            [&](std::size_t place, const t_mess_key& key)
                            {
                                auto order = order_of(key);
                                if (order && any_removed && records.removed(place, key))
                                    order.reset();
                                packed_[place] = order ? *order << place_bits | place : no_moment;
                                any_odd = any_odd || (order && is_odd(key));
                            });
                        odd[part] = any_odd;
                    });
    odd_keys_ = std::find(odd.begin(), odd.end(), 1) != odd.end();
    packed_.erase(std::remove(packed_.begin(), packed_.end(), no_moment), packed_.end());
    sort_packed(packed_, parts, place_bits);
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
        const t_stored_mess item = records_[place_at(i)];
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
