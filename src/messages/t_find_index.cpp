// The find and agenda rows: see the header.
#include "messages/t_find_index.h"

#include "messages/block_key.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace
{
// The longest block, a leap year: every block that holds a moment begins at most this long
// before it.
constexpr auto longest_block = std::chrono::hours(24 * 366);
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

    // The newest record of every key, in one pass over the store.
    std::unordered_map<t_mess_key, std::size_t, t_mess_key_hash> newest;
    const auto& items = list.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        newest.insert_or_assign(t_mess_key::of(items[i]), i);

    rows_.reserve(newest.size());
    for (const auto& [key, index] : newest)
        if (const auto span = block_span(key))
            rows_.push_back(t_row{key, key_level(key), span->begin, span->end, items[index].mess});
    std::sort(rows_.begin(), rows_.end(),
              [](const t_row& a, const t_row& b) { return before(a, b.begin, b.level); });

    folded_.reserve(rows_.size());
    for (const t_row& row : rows_)
        folded_.push_back(store_fold(row.text));
}

void t_find_index::added(const t_list_itm& item)
{
    const t_mess_key key = t_mess_key::of(item);
    const auto span = block_span(key);
    if (!span)
        return;
    const int level = key_level(key);
    const std::size_t p = lower_bound(span->begin, level);
    if (p < rows_.size() && rows_[p].key == key)
    {
        rows_[p].text = item.mess;
        unused_ += folded_[p].size;
        folded_[p] = store_fold(item.mess);
        compact_if_worth_it();
        return;
    }
    const auto at = std::ptrdiff_t(p);
    rows_.insert(rows_.begin() + at, t_row{key, level, span->begin, span->end, item.mess});
    folded_.insert(folded_.begin() + at, store_fold(item.mess));
}

void t_find_index::removed(const t_mess_key& key)
{
    const std::size_t p = position_of(key);
    if (p == rows_.size())
        return;
    unused_ += folded_[p].size;
    rows_.erase(rows_.begin() + std::ptrdiff_t(p));
    folded_.erase(folded_.begin() + std::ptrdiff_t(p));
    compact_if_worth_it();
}

std::size_t t_find_index::position_of(const t_mess_key& key) const
{
    const auto span = block_span(key);
    if (!span)
        return rows_.size();
    const std::size_t p = lower_bound(span->begin, key_level(key));
    return p < rows_.size() && rows_[p].key == key ? p : rows_.size();
}

t_find_index::t_page t_find_index::find(std::string_view query, t_date_time now, std::size_t from,
                                        std::size_t limit) const
{
    t_page page;
    const std::string folded_query = fold_(query);
    std::size_t p = from;
    if (folded_query.empty())
    {
        // Only a block that begins after now - longest_block can still be running at now.
        p = std::max(p, lower_bound(now - longest_block, 0));
        for (; p < rows_.size() && page.rows.size() < limit; ++p)
            if (rows_[p].end > now)
                page.rows.push_back(p);
    }
    else
        for (; p < rows_.size() && page.rows.size() < limit; ++p)
            if (folded(p).find(folded_query) != std::string_view::npos)
                page.rows.push_back(p);
    page.next = p;
    page.complete = p >= rows_.size();
    return page;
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
