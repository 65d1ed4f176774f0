// The find and agenda rows: see the header.
#include "messages/t_find_index.h"

#include "messages/block_key.h"
#include "messages/t_key_index.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <chrono>

namespace
{
// The longest block, a leap year: every block that holds a moment begins at most this long
// before it.
constexpr auto longest_block = std::chrono::hours(24 * 366);
// Fewer rows than this are folded, or compared with a query, on the calling thread alone.
constexpr std::size_t parallel_rows = 16384;
// The arena is rewritten once it holds more unused bytes than this and than used ones.
constexpr std::size_t least_unused_to_compact = 1 << 16;

bool before(const t_find_index::t_row& row, t_date_time begin, int level)
{
    return row.begin < begin || (row.begin == begin && row.level < level);
}
} // namespace

t_find_index::t_find_index(t_text_fold fold) : fold_(std::move(fold)) {}

void t_find_index::rebuild(const t_mess_list& list)
{
    rows_.clear();
    folded_.clear();
    folds_.clear();
    unused_ = 0;

    // The newest record of every key: a first pass notes the last position of each key, and
    // a second takes each record that holds its key's last position.
    const auto& items = list.items();
    t_key_index newest;
    for (std::size_t i = 0; i < items.size(); ++i)
        newest.set_newest(t_mess_key::of(items[i]), i + 1);
    rows_.reserve(newest.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const t_mess_key key = t_mess_key::of(items[i]);
        if (newest.find(key)->newest != i + 1)
            continue;
        if (const auto span = block_span(key))
            rows_.push_back(
                t_row{key, key_level(key), span->begin, span->end, std::string(items[i].mess)});
    }
    std::sort(rows_.begin(), rows_.end(),
              [](const t_row& a, const t_row& b) { return before(a, b.begin, b.level); });

    // Folding is most of the work: many rows are folded on several threads.
    std::vector<std::string> folds(rows_.size());
    const std::size_t workers = rows_.size() < parallel_rows ? 1 : worker_count();
    run_in_parallel(workers,
                    [&](std::size_t worker)
                    {
                        for (std::size_t r = worker; r < rows_.size(); r += workers)
                            folds[r] = fold_(rows_[r].text);
                    });
    std::size_t total = 0;
    for (const std::string& f : folds)
        total += f.size();
    folds_.reserve(total);
    folded_.reserve(rows_.size());
    for (const std::string& f : folds)
    {
        folded_.push_back(t_folded{folds_.size(), f.size()});
        folds_ += f;
    }
}

std::optional<t_find_index::t_change> t_find_index::added(const t_list_itm& item)
{
    const t_mess_key key = t_mess_key::of(item);
    const auto span = block_span(key);
    if (!span)
        return std::nullopt;
    const int level = key_level(key);
    const std::size_t p = lower_bound(span->begin, level);
    if (p < rows_.size() && rows_[p].key == key)
    {
        rows_[p].text = item.mess;
        unused_ += folded_[p].size;
        folded_[p] = store_fold(item.mess);
        compact_if_worth_it();
        return t_change{p, false};
    }
    const auto at = std::ptrdiff_t(p);
    rows_.insert(rows_.begin() + at, t_row{key, level, span->begin, span->end, item.mess});
    folded_.insert(folded_.begin() + at, store_fold(item.mess));
    return t_change{p, true};
}

std::optional<std::size_t> t_find_index::removed(const t_mess_key& key)
{
    const std::size_t p = position_of(key);
    if (p == rows_.size())
        return std::nullopt;
    unused_ += folded_[p].size;
    rows_.erase(rows_.begin() + std::ptrdiff_t(p));
    folded_.erase(folded_.begin() + std::ptrdiff_t(p));
    compact_if_worth_it();
    return p;
}

std::size_t t_find_index::position_of(const t_mess_key& key) const
{
    const auto span = block_span(key);
    if (!span)
        return rows_.size();
    const std::size_t p = lower_bound(span->begin, key_level(key));
    return p < rows_.size() && rows_[p].key == key ? p : rows_.size();
}

t_find_index::t_found t_find_index::find(std::string_view query, t_date_time now, std::size_t from,
                                         std::size_t limit) const
{
    const std::string folded_query = fold_(query);
    // Only a block that begins after now - longest_block can still be running at now.
    const std::size_t first =
        folded_query.empty() ? std::max(from, lower_bound(now - longest_block, 0)) : from;
    t_found found;
    if (limit != no_limit)
    {
        std::size_t p = first;
        for (; p < rows_.size() && found.rows.size() < limit; ++p)
            if (matches(p, folded_query, now))
                found.rows.push_back(p);
        found.next = std::max(p, first);
        return found;
    }
    found.next = rows_.size();
    if (first >= rows_.size())
        return found;
    const std::size_t count = rows_.size() - first;
    const std::size_t workers = count < parallel_rows ? 1 : worker_count();
    // Each worker takes one run of rows, so that their matches join in time order.
    std::vector<std::vector<std::size_t>> parts(workers);
    run_in_parallel(workers,
                    [&](std::size_t worker)
                    {
                        const std::size_t begin = first + count * worker / workers;
                        const std::size_t end = first + count * (worker + 1) / workers;
                        for (std::size_t p = begin; p < end; ++p)
                            if (matches(p, folded_query, now))
                                parts[worker].push_back(p);
                    });
    if (workers == 1)
    {
        found.rows = std::move(parts[0]);
        return found;
    }
    std::size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    found.rows.reserve(total);
    for (const auto& part : parts)
        found.rows.insert(found.rows.end(), part.begin(), part.end());
    return found;
}

bool t_find_index::matches(std::size_t row, std::string_view folded_query, t_date_time now) const
{
    if (folded_query.empty())
        return rows_[row].end > now;
    return folded(row).find(folded_query) != std::string_view::npos;
}

std::size_t t_find_index::blocks_inside(const t_mess_key& key) const
{
    const auto span = block_span(key);
    if (!span)
        return 0;
    // Level boundaries nest, so the blocks inside are exactly the finer rows that begin
    // within the span: one run of the time order.
    return lower_bound(span->end, 0) - lower_bound(span->begin, key_level(key) + 1);
}

std::size_t t_find_index::lower_bound(t_date_time begin, int level) const
{
    return std::size_t(std::partition_point(rows_.begin(), rows_.end(),
                                            [&](const t_row& row)
                                            { return before(row, begin, level); }) -
                       rows_.begin());
}

t_find_index::t_folded t_find_index::store_fold(std::string_view text)
{
    const std::string f = fold_(text);
    const t_folded where{folds_.size(), f.size()};
    folds_ += f;
    return where;
}

void t_find_index::compact_if_worth_it()
{
    if (unused_ < least_unused_to_compact || unused_ < folds_.size() - unused_)
        return;
    std::string compact;
    compact.reserve(folds_.size() - unused_);
    for (t_folded& f : folded_)
    {
        const std::size_t at = compact.size();
        compact.append(folds_, f.at, f.size);
        f.at = at;
    }
    folds_ = std::move(compact);
    unused_ = 0;
}
