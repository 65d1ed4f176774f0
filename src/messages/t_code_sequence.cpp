// The chunked sequence of codes: see the header.
#include "messages/t_code_sequence.h"

#include <iterator>

std::size_t t_code_sequence::chunk_of_code(t_code code) const
{
    const auto c = std::size_t(std::partition_point(chunks_.begin(), chunks_.end(),
                                                    [&](const std::vector<t_code>& chunk)
                                                    { return chunk.back() < code; }) -
                               chunks_.begin());
    // A code greater than every one there goes to the last chunk, so that insert extends that
    // chunk. With no chunks the result is 0, which names none.
    return c == chunks_.size() && c > 0 ? c - 1 : c;
}

std::size_t t_code_sequence::lower_bound(t_code code) const
{
    return partition_point([&](t_code c) { return c < code; });
}

std::size_t t_code_sequence::find(t_code code) const
{
    const std::size_t at = lower_bound(code);
    // The bound is tested first, as operator[] has no chunk to read at size().
    return at < size() && (*this)[at] == code ? at : size();
}

std::size_t t_code_sequence::insert(t_code code)
{
    if (chunks_.empty())
    {
        push_back(code);
        return 0;
    }
    std::size_t c = chunk_of_code(code);
    if (chunks_[c].size() >= most_in_chunk)
    {
        // A full chunk gives its second half to a new one after it, before it could grow.
        std::vector<t_code>& full = chunks_[c];
        const auto half = std::ptrdiff_t(full.size() / 2);
        std::vector<t_code> second;
        second.reserve(most_in_chunk);
        second.assign(full.begin() + half, full.end());
        full.erase(full.begin() + half, full.end());
        // The old end passes to the new chunk: a full chunk of 4096 ending at 10000 now ends at
        // 7952, and the new one at 10000.
        const std::size_t end = ends_[c];
        ends_[c] = end - second.size();
        // This may move the chunks in memory, so full must not be used after it.
        chunks_.insert(chunks_.begin() + std::ptrdiff_t(c) + 1, std::move(second));
        ends_.insert(ends_.begin() + std::ptrdiff_t(c) + 1, end);
        if (chunks_[c].back() < code)
            ++c;
    }
    std::vector<t_code>& chunk = chunks_[c];
    const auto place = std::lower_bound(chunk.begin(), chunk.end(), code);
    // Worked out before the insertion, which invalidates place.
    const std::size_t index = start_of(c) + std::size_t(place - chunk.begin());
    chunk.insert(place, code);
    for (std::size_t i = c; i < ends_.size(); ++i)
        ++ends_[i];
    return index;
}

void t_code_sequence::erase(std::size_t index)
{
    // index must be less than size(), or c is past the last chunk.
    const std::size_t c = chunk_of_index(index);
    std::vector<t_code>& chunk = chunks_[c];
    chunk.erase(chunk.begin() + std::ptrdiff_t(index - start_of(c)));
    for (std::size_t i = c; i < ends_.size(); ++i)
        --ends_[i];
    // An empty chunk has no back() for the searches to read, so it goes, together with its end.
    if (chunk.empty())
    {
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(c));
        ends_.erase(ends_.begin() + std::ptrdiff_t(c));
    }
}

void t_code_sequence::push_back(t_code code)
{
    if (chunks_.empty() || chunks_.back().size() >= most_in_chunk)
    {
        chunks_.emplace_back().reserve(most_in_chunk);
        // The new chunk starts out ending where the sequence did; the increment below then counts
        // the code.
        ends_.push_back(size());
    }
    chunks_.back().push_back(code);
    ++ends_.back();
}

void t_code_sequence::clear()
{
    chunks_.clear();
    ends_.clear();
}
