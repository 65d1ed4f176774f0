// The chunked sorted sequence: after every insertion and removal of a long random run, and
// across the splits of its chunks, it holds what a sorted vector holds, by index and by code.
#include "messages/t_sorted_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
void expect_same(const t_sorted_chunks<std::uint32_t>& sequence,
                 const std::vector<std::uint32_t>& expected)
{
    ASSERT_EQ(sequence.size(), expected.size());
    std::vector<std::uint32_t> visited;
    sequence.for_each(0, sequence.size(), [&](std::uint32_t code) { visited.push_back(code); });
    ASSERT_EQ(visited, expected);
    for (std::size_t i = 0; i < expected.size(); i += 97)
    {
        ASSERT_EQ(sequence[i], expected[i]) << i;
        ASSERT_EQ(sequence.find(expected[i]), i);
        std::vector<std::uint32_t> part;
        sequence.for_each(i, std::min(expected.size(), i + 5000),
                          [&](std::uint32_t code) { part.push_back(code); });
        ASSERT_TRUE(std::equal(part.begin(), part.end(), expected.begin() + std::ptrdiff_t(i)));
    }
}

TEST(sorted_chunks, agrees_with_a_sorted_vector_through_inserts_and_removals)
{
    std::mt19937 random(11);
    t_sorted_chunks<std::uint32_t> sequence;
    std::vector<std::uint32_t> expected;
    // Filled in order, as a rebuild does, then changed at random places.
    for (std::uint32_t code = 0; code < 30000; code += 3)
    {
        sequence.push_back(code);
        expected.push_back(code);
    }
    expect_same(sequence, expected);
    for (int step = 0; step < 40000; ++step)
    {
        const auto code = std::uint32_t(random() % 40000);
        const auto at = std::lower_bound(expected.begin(), expected.end(), code);
        const std::size_t index = std::size_t(at - expected.begin());
        ASSERT_EQ(sequence.lower_bound(code), index) << step;
        if (at != expected.end() && *at == code)
        {
            ASSERT_EQ(sequence.find(code), index);
            sequence.erase(index);
            expected.erase(at);
        }
        else
        {
            ASSERT_EQ(sequence.find(code), sequence.size());
            ASSERT_EQ(sequence.insert(code), index) << step;
            expected.insert(at, code);
        }
        if (step % 5000 == 0)
            expect_same(sequence, expected);
    }
    expect_same(sequence, expected);
    // Emptied from the front, as a run of removals does.
    while (!expected.empty())
    {
        sequence.erase(0);
        expected.erase(expected.begin());
    }
    EXPECT_TRUE(sequence.empty());
    EXPECT_EQ(sequence.lower_bound(5), 0u);
    EXPECT_EQ(sequence.insert(5), 0u);
    EXPECT_EQ(sequence[0], 5u);
}

TEST(sorted_chunks, partition_point_finds_the_first_code_past_a_bound)
{
    t_sorted_chunks<std::uint32_t> sequence;
    for (std::uint32_t code = 10; code < 100000; code += 10)
        sequence.push_back(code);
    for (const std::uint32_t bound : {0u, 10u, 15u, 40960u, 99990u, 200000u})
        EXPECT_EQ(sequence.partition_point([&](std::uint32_t code) { return code < bound; }),
                  sequence.lower_bound(bound))
            << bound;
}
} // namespace
