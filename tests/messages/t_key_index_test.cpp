// The store's hash table on its own: many keys, so that it grows, probe runs form and wrap
// around the table's end, and removals have to close the gaps they leave.
#include "messages/t_key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace
{
using t_model_key = std::tuple<int, int, int, int, int>;

t_mess_key key_of(const t_model_key& k)
{
    return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
}

// Applies the same random changes to the index and to a std::map and compares the two. An entry
// lives as long as its newest or its below is not zero, so the model erases a key only once both
// are.
TEST(key_index, random_changes_agree_with_a_plain_map)
{
    std::mt19937 random(7);
    std::vector<t_model_key> keys;
    // The ranges are narrow, so some keys are drawn twice; that does no harm, as the model and the
    // index both go by the key's value.
    for (int i = 0; i < 3000; ++i)
        keys.emplace_back(int(random() % 40) - 1, int(random() % 14) - 1, int(random() % 5) - 1, -1,
                          i % 3 == 0 ? 30 : -1);
    std::map<t_model_key, t_key_index::t_entry> model;
    t_key_index index;
    // A failed ASSERT leaves only this lambda, not the test, so the steps go on after it.
    const auto check_all = [&]
    {
        ASSERT_EQ(index.size(), model.size());
        for (const auto& k : keys)
        {
            const t_key_index::t_entry* entry = index.find(key_of(k));
            const auto expected = model.find(k);
            ASSERT_EQ(entry != nullptr, expected != model.end());
            if (entry)
            {
                ASSERT_EQ(entry->newest, expected->second.newest);
                ASSERT_EQ(entry->below, expected->second.below);
            }
        }
    };
    for (int step = 0; step < 60000; ++step)
    {
        const t_model_key& k = keys[random() % keys.size()];
        const auto present = model.find(k);
        switch (random() % 4)
        {
        case 0:
            // One is added because 0 stands for no newest in the model: step 0 stores 1.
            index.set_newest(key_of(k), std::size_t(step + 1));
            model[k].newest = std::size_t(step + 1);
            break;
        case 1:
            index.add_below(key_of(k));
            ++model[k].below;
            break;
        case 2:
            // Clearing is tried only on a key that has a newest; this break leaves the switch, and
            // the periodic check below still runs.
            if (present == model.end() || present->second.newest == 0)
                break;
            index.clear_newest(key_of(k));
            present->second.newest = 0;
            if (present->second.below == 0)
                model.erase(present);
            break;
        default:
            if (present == model.end() || present->second.below == 0)
                break;
            // Between one and all of the records counted, so the count cannot fall below zero:
            // with 3 below, the remainder is 0 to 2 and 1 to 3 are taken away.
            const std::uint32_t records = 1 + std::uint32_t(random() % present->second.below);
            index.subtract_below(key_of(k), records);
            present->second.below -= records;
            if (present->second.below == 0 && present->second.newest == 0)
                model.erase(present);
        }
        if (step % 5000 == 4999)
            check_all();
    }
    check_all();
}
} // namespace
