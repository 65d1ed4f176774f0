// Filling the index in bulk: on any number of threads and however the records are split into
// runs, every key's entry must be what the rule of the store gives, worked out by a plain walk.
#include "messages/index_fill.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// Tells whether r lies inside the block of k without belonging to k itself. The finest field set
// in k picks the level: the fields down to it must be equal, and at least one finer field of r
// must be set. A record of 2031 with month -1 and day 2 is therefore below the year 2031.
bool lies_below(const t_list_itm& r, const t_mess_key& k)
{
    if (k.qtr_hr != -1)
        return false;
    if (k.hr != -1)
        return r.yr == k.yr && r.mth == k.mth && r.day == k.day && r.hr == k.hr && r.qtr_hr != -1;
    if (k.day != -1)
        return r.yr == k.yr && r.mth == k.mth && r.day == k.day && (r.hr != -1 || r.qtr_hr != -1);
    if (k.mth != -1)
        return r.yr == k.yr && r.mth == k.mth && (r.day != -1 || r.hr != -1 || r.qtr_hr != -1);
    if (k.yr != -1)
        return r.yr == k.yr && (r.mth != -1 || r.day != -1 || r.hr != -1 || r.qtr_hr != -1);
    return false;
}

// The entry the index should hold for key, or both fields 0 for none.
t_key_index::t_entry expected_entry(const std::vector<t_list_itm>& all, std::size_t first,
                                    const t_mess_key& key)
{
    t_key_index::t_entry entry;
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        // A later match overwrites an earlier one, so the last record of a key wins. Positions
        // count from 1 after the records already stored: with first = 7, all[0] gives 8, and 0
        // stays free to mean none.
        if (t_mess_key::of(all[i]) == key)
            entry.newest = first + i + 1;
        if (lies_below(all[i], key))
            ++entry.below;
    }
    return entry;
}

TEST(index_fill, any_threads_and_runs_give_the_entries_of_the_plain_walk)
{
    std::mt19937 random(11);
    const auto field = [&](int range) { return random() % 4 == 0 ? -1 : int(random() % range); };
    std::vector<t_list_itm> all;
    // The fields allow 3 * 4 * 5 * 4 * 3 = 720 different keys, fewer than a third of the records.
    for (int i = 0; i < 2500; ++i) // keys repeat often, with every odd mix of -1
        all.emplace_back("m", 2030 + int(random() % 3), field(3), field(4), field(3), field(2));
    std::set<std::tuple<int, int, int, int, int>> seen;
    // No record has the year 1999, so this key checks that find gives null for a block with
    // nothing in it.
    std::vector<t_mess_key> keys{{1999, -1, -1, -1, -1}};
    for (const auto& item : all)
        for (int level = 0; level <= 4; ++level)
        {
            // The enclosing blocks are looked up too, since a block may have messages below it and
            // none of its own.
            const t_mess_key k = t_mess_index::enclosing_key(t_mess_key::of(item), level);
            if (seen.emplace(k.yr, k.mth, k.day, k.hr, k.qtr_hr).second)
                keys.push_back(k);
        }

    // Each split must add up to 2500, as the expected entries are worked out over all the records.
    // The second has empty runs and a run of one record.
    const std::vector<std::vector<std::size_t>> splits = {
        {2500}, {0, 1, 1000, 0, 1499}, {300, 300, 300, 300, 300, 300, 300, 400}};
    constexpr std::size_t first = 7; // records already in the store
    for (const auto& split : splits)
        for (std::size_t workers = 1; workers <= 8; ++workers)
        {
            std::vector<std::vector<t_list_itm>> runs;
            std::size_t taken = 0;
            for (const std::size_t size : split)
            {
                // The runs are cut in order, so a record keeps its overall position whichever run
                // holds it.
                runs.emplace_back(all.begin() + std::ptrdiff_t(taken),
                                  all.begin() + std::ptrdiff_t(taken + size));
                taken += size;
            }
            t_mess_index index;
            fill_index(index, runs, first, workers);
            for (const auto& key : keys)
            {
                const t_key_index::t_entry expected = expected_entry(all, first, key);
                const t_key_index::t_entry* entry = index.find(key);
                // An entry must also exist when newest is 0 but something lies below.
                ASSERT_EQ(entry != nullptr, expected.newest != 0 || expected.below != 0)
                    << workers << " workers, " << split.size() << " runs";
                if (entry)
                {
                    ASSERT_EQ(entry->newest, expected.newest) << workers << " workers";
                    ASSERT_EQ(entry->below, expected.below) << workers << " workers";
                }
            }
        }
}
} // namespace
