// A sorted sequence of distinct 32-bit codes kept in chunks of a few thousand, each chunk with
// the count of codes up to its end, so that the code at an index, the index of a code, an
// insertion and a removal each cost a search over the chunks and a move within one of them,
// whatever the length. The find rows keep their blocks so, and the find panel its matches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class t_code_sequence
{
public:
    using t_code = std::uint32_t;

    std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return size() == 0; }
    t_code operator[](std::size_t index) const
    {
        const std::size_t c = chunk_of_index(index);
        return chunks_[c][index - start_of(c)];
    }

    // The index of the first code not less than code (size() when there is none).
    std::size_t lower_bound(t_code code) const;
    // The index of code, or size() when it is not in the sequence.
    std::size_t find(t_code code) const;
    // The index of the first code for which before(code) is false, before being true for a
    // start of the sequence and false for the rest.
    template <typename t_before> std::size_t partition_point(t_before before) const
    {
        const auto c = std::size_t(std::partition_point(chunks_.begin(), chunks_.end(),
                                                        [&](const std::vector<t_code>& chunk)
                                                        { return before(chunk.back()); }) -
                                   chunks_.begin());
        if (c == chunks_.size())
            return size();
        const std::vector<t_code>& chunk = chunks_[c];
        return start_of(c) +
               std::size_t(std::partition_point(chunk.begin(), chunk.end(), before) - chunk.begin());
    }

    // Puts code in its place (it must not be there yet) and gives its index.
    std::size_t insert(t_code code);
    // Removes the code at index.
    void erase(std::size_t index);
    // Appends a code greater than every one there.
    void push_back(t_code code);
    void clear();

    // Calls visit(code) for the codes at indexes from to to - 1, in order.
    template <typename t_visit> void for_each(std::size_t from, std::size_t to, t_visit visit) const
    {
        if (from >= to)
            return;
        std::size_t c = chunk_of_index(from);
        std::size_t at = from - start_of(c);
        for (std::size_t left = to - from; left > 0; ++c, at = 0)
        {
            const std::vector<t_code>& chunk = chunks_[c];
            const std::size_t n = std::min(left, chunk.size() - at);
            for (std::size_t i = at; i < at + n; ++i)
                visit(chunk[i]);
            left -= n;
        }
    }

private:
    // A chunk that grows past this is split in two halves.
    static constexpr std::size_t most_in_chunk = 4096;

    std::size_t start_of(std::size_t chunk) const { return chunk == 0 ? 0 : ends_[chunk - 1]; }
    std::size_t chunk_of_index(std::size_t index) const
    {
        return std::size_t(std::upper_bound(ends_.begin(), ends_.end(), index) - ends_.begin());
    }
    // The chunk a code belongs in: the first whose last code is not less, else the last one.
    std::size_t chunk_of_code(t_code code) const;

    std::vector<std::vector<t_code>> chunks_; // none empty
    std::vector<std::size_t> ends_;           // the codes in chunks 0 to c, for each chunk c
};
