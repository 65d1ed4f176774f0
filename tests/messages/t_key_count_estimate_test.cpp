// The estimate of how many different keys a load holds, from their hashes: close to the true
// count from none to millions, whatever the repeats, and the same for parts taken in together.
#include "messages/t_key_count_estimate.h"

#include "messages/key_code.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(t_key_count_estimate, is_close_to_the_count_of_different_keys)
{
    const struct
    {
        std::size_t keys;
        std::size_t repeats;
    } cases[] = {{0, 1}, {1, 5}, {100, 3}, {5000, 1}, {177000, 6}, {1000000, 1}};
    for (const auto& c : cases)
    {
        t_key_count_estimate whole, first_half, second_half;
        for (std::size_t r = 0; r < c.repeats; ++r)
            for (std::uint64_t k = 0; k < c.keys; ++k)
            {
                const std::uint64_t hash = key_code::hash_of(k * 64 + 3);
                whole.add(hash);
                ((k + r) % 2 == 0 ? first_half : second_half).add(hash);
            }
        const double off = double(whole.estimate()) - double(c.keys);
        EXPECT_LE(std::abs(off), 0.06 * double(c.keys) + 1) << c.keys << " keys";
        first_half.merge(second_half);
        EXPECT_EQ(first_half.estimate(), whole.estimate()) << c.keys << " keys";
    }
}
} // namespace
