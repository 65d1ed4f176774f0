// A sorted sequence of distinct numbers kept in chunks of a few thousand, each chunk with the
// count of numbers up to its end, so that the number at an index, the index of a number, an
// insertion and a removal each cost a search over the chunks and a move within one of them,
// whatever the length. The find rows keep their blocks so, and the find panel its matches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename t_value> class t_sorted_chunks
{
public:
    std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return size() == 0; }
    t_value operator[](std::size_t index) const
    {
        const std::size_t c = chunk_of_index(index);
        return chunks_[c][index - start_of(c)];
    }

    // The index of the first value for which before(value) is false, before being true for a
    // start of the sequence and false for the rest.
    template <typename t_before> std::size_t partition_point(t_before before) const
    {
        const auto c = std::size_t(std::partition_point(chunks_.begin(), chunks_.end(),
                                                        [&](const std::vector<t_value>& chunk)
                                                        { return before(chunk.back()); }) -
                                   chunks_.begin());
        if (c == chunks_.size())
            return size();
        const std::vector<t_value>& chunk = chunks_[c];
        return start_of(c) + std::size_t(std::partition_point(chunk.begin(), chunk.end(), before) -
                                         chunk.begin());
    }
    // The index of the first value not less than value (size() when there is none).
    std::size_t lower_bound(t_value value) const
    {
        return partition_point([&](t_value v) { return v < value; });
    }
    // The index of value, or size() when it is not in the sequence.
    std::size_t find(t_value value) const
    {
        const std::size_t at = lower_bound(value);
        return at < size() && (*this)[at] == value ? at : size();
    }

    // Puts value in its place (it must not be there yet) and gives its index.
    std::size_t insert(t_value value)
    {
        if (chunks_.empty())
        {
            push_back(value);
            return 0;
        }
        std::size_t c = chunk_of_value(value);
        if (chunks_[c].size() >= most_in_chunk)
        {
            split(c);
            if (chunks_[c].back() < value)
                ++c;
        }
        std::vector<t_value>& chunk = chunks_[c];
        const auto place = std::lower_bound(chunk.begin(), chunk.end(), value);
        const std::size_t index = start_of(c) + std::size_t(place - chunk.begin());
        chunk.insert(place, value);
        for (std::size_t i = c; i < ends_.size(); ++i)
            ++ends_[i];
        return index;
    }
    // Puts value at index in place of the one there; it must sort in the same place.
    void replace(std::size_t index, t_value value)
    {
        const std::size_t c = chunk_of_index(index);
        chunks_[c][index - start_of(c)] = value;
    }
    // Removes the value at index.
    void erase(std::size_t index)
    {
        const std::size_t c = chunk_of_index(index);
        std::vector<t_value>& chunk = chunks_[c];
        chunk.erase(chunk.begin() + std::ptrdiff_t(index - start_of(c)));
        for (std::size_t i = c; i < ends_.size(); ++i)
            --ends_[i];
        if (chunk.empty())
        {
            chunks_.erase(chunks_.begin() + std::ptrdiff_t(c));
            ends_.erase(ends_.begin() + std::ptrdiff_t(c));
        }
    }
    // Appends a value greater than every one there.
    void push_back(t_value value)
    {
        if (chunks_.empty() || chunks_.back().size() >= most_in_chunk)
        {
            chunks_.emplace_back().reserve(most_in_chunk);
            ends_.push_back(size());
        }
        chunks_.back().push_back(value);
        ++ends_.back();
    }
    void clear()
    {
        chunks_.clear();
        ends_.clear();
    }

    // Calls visit(value) for the values at indexes from to to - 1, in order.
    template <typename t_visit> void for_each(std::size_t from, std::size_t to, t_visit visit) const
    {
        if (from >= to)
            return;
        std::size_t c = chunk_of_index(from);
        std::size_t at = from - start_of(c);
        for (std::size_t left = to - from; left > 0; ++c, at = 0)
        {
            const std::vector<t_value>& chunk = chunks_[c];
            const std::size_t n = std::min(left, chunk.size() - at);
            for (std::size_t i = at; i < at + n; ++i)
                visit(chunk[i]);
            left -= n;
        }
    }

private:
    // No chunk grows past this: a full one is split in two halves first.
    static constexpr std::size_t most_in_chunk = 4096;

    std::size_t start_of(std::size_t chunk) const { return chunk == 0 ? 0 : ends_[chunk - 1]; }
    std::size_t chunk_of_index(std::size_t index) const
    {
        return std::size_t(std::upper_bound(ends_.begin(), ends_.end(), index) - ends_.begin());
    }
    // The chunk a value belongs in: the first whose last value is not less, else the last one.
    std::size_t chunk_of_value(t_value value) const
    {
        const auto c = std::size_t(std::partition_point(chunks_.begin(), chunks_.end(),
                                                        [&](const std::vector<t_value>& chunk)
                                                        { return chunk.back() < value; }) -
                                   chunks_.begin());
        return c == chunks_.size() ? c - 1 : c;
    }
    // The second half of chunk c goes to a new chunk after it.
    void split(std::size_t c)
    {
        std::vector<t_value>& full = chunks_[c];
        const auto half = std::ptrdiff_t(full.size() / 2);
        std::vector<t_value> second;
        second.reserve(most_in_chunk);
        second.assign(full.begin() + half, full.end());
        full.erase(full.begin() + half, full.end());
        const std::size_t end = ends_[c];
        ends_[c] = end - second.size();
        chunks_.insert(chunks_.begin() + std::ptrdiff_t(c) + 1, std::move(second));
        ends_.insert(ends_.begin() + std::ptrdiff_t(c) + 1, end);
    }

    std::vector<std::vector<t_value>> chunks_; // none empty
    std::vector<std::size_t> ends_;            // the values in chunks 0 to c, for each chunk c
};
