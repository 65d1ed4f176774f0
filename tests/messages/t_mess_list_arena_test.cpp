// The store's own form: key codes at the limits of their fields, the records of one key
// removed without touching the others, the text arena rewritten once removed texts outweigh
// the rest, and a bulk load split any way answering like records added one by one.
#include "messages/key_code.h"
#include "messages/t_mess_list.h"
#include "support/reference_find_mess.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> texts_of(const t_mess_list& list)
{
    std::vector<std::string> out;
    for (const auto& item : list.items())
        out.emplace_back(item.mess);
    return out;
}

std::string text_at(const t_mess_list& list, const t_mess_key& k)
{
    bool below = false;
    std::string mess;
    list.find_mess(k.yr, k.mth, k.day, k.hr, k.qtr_hr, below, mess);
    return mess;
}

bool below_of(const t_mess_list& list, const t_mess_key& k)
{
    bool below = false;
    std::string mess;
    list.find_mess(k.yr, k.mth, k.day, k.hr, k.qtr_hr, below, mess);
    return below;
}

struct t_key_case
{
    const char* name;
    t_mess_key key;
    bool compact; // has a compact code
};

class key_codes : public testing::TestWithParam<t_key_case>
{
};

// Every key round-trips through the store, compact or odd, and stays apart from its neighbours.
TEST_P(key_codes, keep_the_key_whole_and_apart_from_its_neighbours)
{
    const auto& c = GetParam();
    EXPECT_EQ(key_code::compact(c.key).has_value(), c.compact);
    if (c.compact)
    {
        EXPECT_EQ(key_code::key_of_compact(*key_code::compact(c.key)), c.key);
    }

    t_mess_list list;
    list.add(c.key, "the key");
    // Neighbours one step off in each component (where that does not overflow).
    std::vector<t_mess_key> neighbours;
    for (int f = 0; f < 5; ++f)
        for (const int step : {-1, 1})
        {
            t_mess_key n = c.key;
            std::int32_t* const fields[] = {&n.yr, &n.mth, &n.day, &n.hr, &n.qtr_hr};
            if ((step < 0 && *fields[f] == INT_MIN) || (step > 0 && *fields[f] == INT_MAX))
                continue;
            *fields[f] += step;
            neighbours.push_back(n);
            list.add(n, "a neighbour");
        }
    EXPECT_EQ(text_at(list, c.key), "the key");
    const auto first = list[0];
    EXPECT_EQ(t_mess_key::of(first), c.key);
    EXPECT_EQ(first.mess, "the key");
    for (std::size_t i = 0; i < neighbours.size(); ++i)
        EXPECT_EQ(t_mess_key::of(list[i + 1]), neighbours[i]);
    delete_mess(list, c.key.yr, c.key.mth, c.key.day, c.key.hr, c.key.qtr_hr);
    EXPECT_EQ(text_at(list, c.key), "");
    EXPECT_EQ(list.count(), neighbours.size());
    for (const auto& n : neighbours)
        EXPECT_EQ(text_at(list, n), "a neighbour");
}

INSTANTIATE_TEST_SUITE_P(
    limits, key_codes,
    testing::Values(t_key_case{"all_minus_one", {-1, -1, -1, -1, -1}, true},
                    t_key_case{"first_moment", {1, 1, 1, 0, 0}, true},
                    t_key_case{"last_moment", {9999, 12, 31, 23, 59}, true},
                    t_key_case{"widest_compact", {65534, 62, 62, 62, 62}, true},
                    t_key_case{"year_past_its_field", {65535, 1, 1, -1, -1}, false},
                    t_key_case{"minute_past_its_field", {2030, 1, 1, 1, 63}, false},
                    t_key_case{"below_minus_one", {2030, -2, 1, -1, -1}, false},
                    t_key_case{"year_zero", {0, 1, 1, -1, -1}, true},
                    t_key_case{"extremes", {INT_MIN, INT_MAX, 0, -1, INT_MAX}, false},
                    t_key_case{"odd_mix", {2030, -1, 5, -1, 17}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An odd key's enclosing keys count it as lying below them, like any other key's.
TEST(key_codes, odd_keys_lie_below_their_blocks)
{
    t_mess_list list;
    list.add({70000, 3, 4, 5, 6}, "far future");
    list.add({2030, 3, 4, 5, 99}, "minute 99");
    EXPECT_TRUE(below_of(list, {70000, 3, 4, 5, -1}));
    EXPECT_TRUE(below_of(list, {70000, -1, -1, -1, -1}));
    EXPECT_TRUE(below_of(list, {2030, 3, 4, 5, -1}));
    EXPECT_TRUE(below_of(list, {2030, -1, -1, -1, -1}));
    delete_mess(list, 2030, 3, 4, 5, 99);
    EXPECT_FALSE(below_of(list, {2030, 3, 4, 5, -1}));
    EXPECT_TRUE(below_of(list, {70000, 3, -1, -1, -1}));
}

struct t_chain_case
{
    const char* name;
    std::vector<t_mess_key> added; // texts "0", "1", ... in this order
    t_mess_key deleted;
    std::vector<std::string> left;
};

class delete_by_chain : public testing::TestWithParam<t_chain_case>
{
};

// A delete takes every record of its key however they lie among others, and a key added
// again afterwards starts afresh.
TEST_P(delete_by_chain, removes_every_record_of_the_key_and_nothing_else)
{
    const auto& c = GetParam();
    t_mess_list list;
    for (std::size_t i = 0; i < c.added.size(); ++i)
        list.add(c.added[i], std::to_string(i));
    const auto& d = c.deleted;
    delete_mess(list, d.yr, d.mth, d.day, d.hr, d.qtr_hr);
    EXPECT_EQ(texts_of(list), c.left);
    EXPECT_EQ(list.count(), c.left.size());
    for (std::size_t i = 0; i < c.left.size(); ++i)
        EXPECT_EQ(std::string(list[i].mess), c.left[i]) << i;
    list.add(d, "again");
    EXPECT_EQ(text_at(list, d), "again");
    delete_mess(list, d.yr, d.mth, d.day, d.hr, d.qtr_hr);
    EXPECT_EQ(texts_of(list), c.left) << "the second delete takes only the new record";
}

const t_mess_key day_a{2030, 3, 4, -1, -1}, day_b{2030, 3, 5, -1, -1}, hour_a{2030, 3, 4, 9, -1};

INSTANTIATE_TEST_SUITE_P(
    chains, delete_by_chain,
    testing::Values(
        t_chain_case{"first_middle_last", {day_a, day_b, day_a, hour_a, day_a}, day_a, {"1", "3"}},
        t_chain_case{"only_record", {day_a}, day_a, {}},
        t_chain_case{"run_of_one_key", {day_b, day_a, day_a, day_a, day_b}, day_a, {"0", "4"}},
        t_chain_case{"finer_key_stays", {hour_a, day_a, hour_a}, day_a, {"0", "2"}},
        t_chain_case{"absent_key", {day_a, day_b}, hour_a, {"0", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Removed texts stay in the arena until they outweigh the kept ones; then the arena holds only
// the kept texts, and every answer, order and later add is as before.
TEST(mess_list_arena, is_rewritten_once_removed_texts_outweigh_the_rest)
{
    t_mess_list list;
    const std::string kept_text(10, 'k'), gone_text(10, 'g');
    for (int i = 0; i < 100; ++i)
    {
        list.add({2030, 1, 1 + i % 28, i % 24, -1}, kept_text + std::to_string(i));
        list.add({2031, 1, 1, -1, -1}, gone_text); // all on one key
    }
    list.add({2032, 1, 1, -1, -1}, std::string(300, 'x'));
    const std::size_t full = list.arena_bytes();
    delete_mess(list, 2032, 1, 1, -1, -1);
    EXPECT_EQ(list.arena_bytes(), full) << "a small removal leaves the arena as it is";
    EXPECT_EQ(list.unused_arena_bytes(), 300u);
    delete_mess(list, 2031, 1, 1, -1, -1);
    EXPECT_EQ(list.unused_arena_bytes(), 0u) << "the removed texts outweighed the rest";
    std::size_t kept_bytes = 0;
    for (const auto& item : list.items())
        kept_bytes += item.mess.size();
    EXPECT_EQ(list.arena_bytes(), kept_bytes);
    ASSERT_EQ(list.count(), 100u);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(std::string(list[std::size_t(i)].mess), kept_text + std::to_string(i));
        EXPECT_EQ(list[std::size_t(i)].day, 1 + i % 28);
    }
    // The chains were renumbered: a delete after the rewrite takes the right records.
    const t_mess_key twice{2030, 1, 1, 0, -1}; // the key of the first kept record
    list.add(twice, "new");
    EXPECT_EQ(text_at(list, twice), "new");
    delete_mess(list, twice.yr, twice.mth, twice.day, twice.hr, twice.qtr_hr);
    EXPECT_EQ(list.count(), 99u);
    EXPECT_EQ(text_at(list, twice), "");
    EXPECT_EQ(std::string(list[0].mess), kept_text + "1");
    EXPECT_EQ(text_at(list, {2030, 1, 2, 1, -1}), kept_text + "1");
}

// Random records: keys repeat often, with every odd mix of -1; a third of them years apart by
// multiples of four and sixteen, so that counts held back during a load push each other out.
std::vector<t_list_itm> random_records(std::size_t count)
{
    std::mt19937 random(5);
    const auto field = [&](int low, int range)
    { return random() % 4 == 0 ? -1 : low + int(random() % unsigned(range)); };
    const auto year = [&]
    { return 2030 + int(random() % 3) + (random() % 3 == 0 ? 4 * int(random() % 6) : 0); };
    std::vector<t_list_itm> all;
    for (std::size_t i = 0; i < count; ++i)
        all.emplace_back("m" + std::to_string(i) + std::string(random() % 5, '.'), year(),
                         field(1, 3), field(1, 4), field(0, 3), field(0, 2));
    return all;
}

// Loads all in parts of the sizes of split into a store that already holds records, some of
// them removed, and holds it to a store that took the same records one by one.
void expect_bulk_load_as_one_by_one(const std::vector<t_list_itm>& all,
                                    const std::vector<std::size_t>& split)
{
    t_mess_list bulk, single;
    for (auto* list : {&bulk, &single})
    {
        list->add({2030, 1, -1, -1, -1}, "before");
        list->add({2030, 2, -1, -1, -1}, "gone");
        list->add({2030, 3, -1, -1, -1}, "before too");
        delete_mess(*list, 2030, 2, -1, -1, -1);
    }
    std::vector<t_loaded_records> parts;
    std::size_t taken = 0;
    for (const std::size_t size : split)
    {
        t_loaded_records part;
        for (std::size_t i = taken; i < taken + size; ++i)
        {
            const std::size_t start = part.texts.size();
            part.texts.insert(part.texts.end(), all[i].mess.begin(), all[i].mess.end());
            part.add(*key_code::compact(t_mess_key::of(all[i])), start);
            single.add(all[i]);
        }
        taken += size;
        parts.push_back(std::move(part));
    }
    bulk.add_all(parts);
    ASSERT_EQ(bulk.count(), single.count());
    for (std::size_t i = 0; i < bulk.count(); ++i)
    {
        ASSERT_EQ(bulk[i].mess, single[i].mess) << i;
        ASSERT_EQ(t_mess_key::of(bulk[i]), t_mess_key::of(single[i])) << i;
    }
    for (const auto& item : all)
        for (int level = 0; level <= 4; ++level)
        {
            const t_mess_key k = key_code::enclosing_key(t_mess_key::of(item), level);
            ASSERT_EQ(text_at(bulk, k), text_at(single, k));
            ASSERT_EQ(below_of(bulk, k), below_of(single, k));
        }
    // The chains of the bulk load take a key's records, old and new, in one delete.
    const t_mess_key k = t_mess_key::of(all[17]);
    delete_mess(bulk, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
    delete_mess(single, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
    ASSERT_EQ(texts_of(bulk), texts_of(single));
}

// Loading in parts, on any split and after removals, gives what adding one by one gives.
TEST(mess_list_bulk, any_split_answers_like_adding_one_by_one)
{
    const std::vector<t_list_itm> all = random_records(3000);
    const std::vector<std::vector<std::size_t>> splits = {
        {3000}, {0, 1, 1000, 0, 1999}, {300, 300, 300, 300, 300, 300, 300, 900}};
    for (const auto& split : splits)
        expect_bulk_load_as_one_by_one(all, split);
}

// A load large enough to be copied and indexed on parallel threads, each taking an even share
// of the records whichever parts they lie in: shares that end inside a part, in an empty part,
// on a part of one record.
TEST(mess_list_bulk, a_load_for_parallel_threads_answers_like_adding_one_by_one)
{
    const std::vector<t_list_itm> all = random_records(90000);
    const std::vector<std::vector<std::size_t>> splits = {
        {45000, 45000}, {1, 0, 60000, 29999}, {89000, 1000}, {7, 30000, 0, 1, 59992}};
    for (const auto& split : splits)
        expect_bulk_load_as_one_by_one(all, split);
}
} // namespace

namespace
{
// With records marked removed among many others (fewer than would rewrite the store), every
// index still finds its record, and adds after the removals come last.
TEST(mess_list_arena, every_index_finds_its_record_among_removed_ones)
{
    t_mess_list list;
    std::vector<std::pair<t_mess_key, std::string>> reference;
    for (int i = 0; i < 5000; ++i)
    {
        const t_mess_key key{2030 + i % 7, 1 + i / 7 % 12, 1 + i / 84 % 28, -1, -1};
        list.add(key, "r" + std::to_string(i));
        reference.emplace_back(key, "r" + std::to_string(i));
    }
    for (const int year : {2031, 2035})
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 28; d += 9)
            {
                delete_mess(list, year, m, d, -1, -1);
                std::erase_if(reference,
                              [&](const auto& r) {
                                  return r.first == t_mess_key{year, m, d, -1, -1};
                              });
            }
    for (int i = 0; i < 300; ++i)
    {
        const t_mess_key key{2040, 1 + i % 12, 1, -1, -1};
        list.add(key, "late" + std::to_string(i));
        reference.emplace_back(key, "late" + std::to_string(i));
    }
    ASSERT_GT(list.unused_arena_bytes(), 0u) << "the removed records are still in place";
    ASSERT_EQ(list.count(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
    {
        ASSERT_EQ(list[i].mess, reference[i].second) << i;
        ASSERT_EQ(t_mess_key::of(list[i]), reference[i].first) << i;
    }
    EXPECT_EQ(std::string(list.items().back().mess), "late299");
}
} // namespace
