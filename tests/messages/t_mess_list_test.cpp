// The message store: its lookups and deletes against the plain walk over the list that
// defines them, on a table of cases and on long random sequences.
#include "messages/t_mess_list.h"
#include "support/reference_find_mess.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace
{
using t_key = std::array<std::int32_t, 5>;

// One record as the case tables spell it: key first, text second. store_of unpacks it in that
// order.
struct t_record
{
    // Year, month, day, hour, minute, coarsest first, with -1 for a component that is not given.
    // The tests index keys by position, so this order must match the argument order of find_mess
    // and delete_mess.
    t_key key;
    std::string text;
};

// Brings an item into array form, so that two keys compare with one == over all five components.
t_key key_of(const t_list_itm& item)
{
    return {item.yr, item.mth, item.day, item.hr, item.qtr_hr};
}

// The walk over every record that the index must answer like.
struct t_reference_store
{
    // Insertion order, oldest first. The random test compares it position by position with the
    // store under test, so records may only be appended or erased in place.
    std::vector<t_list_itm> items;

    void find_mess(const t_key& a, bool& mess_below, std::string& mess) const
    {
        reference_find_mess(items, a[0], a[1], a[2], a[3], a[4], mess_below, mess);
    }

    // Erases each record whose five components all equal a. Coarser and finer keys stay, and an
    // absent key changes nothing.
    void delete_mess(const t_key& a)
    {
        // Taken before the loop because items shrinks during it: each of the n steps settles one
        // original record.
        const std::size_t n = items.size();
        std::size_t p = 0;
        // After an erase the next record slides into p, so p advances only past a record that is
        // kept. Deleting A from A, A, B erases at 0 twice, then keeps B and ends with p at 1. As p
        // equals i less the erasures so far, items[p] stays in range.
        for (std::size_t i = 0; i < n; ++i)
            if (key_of(items[p]) == a)
                items.erase(items.begin() + std::ptrdiff_t(p));
            else
                ++p;
    }
};

// Adds the records one by one in the given order, so of two records with the same key the later in
// the table is the newer.
t_mess_list store_of(const std::vector<t_record>& records)
{
    t_mess_list list;
    for (const auto& [k, text] : records)
        list.add(t_list_itm(text, k[0], k[1], k[2], k[3], k[4]));
    return list;
}

// A store's records, one lookup, and both answers expected of it. The two answers are independent:
// a key can have a text of its own and also records below it.
struct t_find_case
{
    const char* name;
    std::vector<t_record> records;
    t_key query;
    std::string mess;
    // True when some record agrees with the query down to its finest given component and also
    // gives a finer one.
    bool mess_below;
};

class mess_list_find : public testing::TestWithParam<t_find_case>
{
};

TEST_P(mess_list_find, gives_the_newest_exact_text_and_whether_a_record_lies_below)
{
    const auto& c = GetParam();
    const t_mess_list list = store_of(c.records);
    // Starts as the opposite of the expected answer, so a lookup that leaves the flag unwritten
    // fails in every case.
    bool below = !c.mess_below;
    // A lookup without an exact record has to replace this with an empty text, not leave it alone.
    std::string mess = "stale";
    list.find_mess(c.query[0], c.query[1], c.query[2], c.query[3], c.query[4], below, mess);
    EXPECT_EQ(mess, c.mess);
    EXPECT_EQ(below, c.mess_below);
}

const t_record day_23{{1997, 3, 23, -1, -1}, "day"};
const t_record quarter_930{{1997, 3, 23, 9, 30}, "quarter"};

// Each case's name becomes part of its test name, so names must be unique and hold only letters,
// digits and underscores. A lookup of 1997 alone with quarter_930 stored gives an empty text,
// since no record has exactly that key, and true, since the record shares the year and goes finer.
INSTANTIATE_TEST_SUITE_P(
    edge_cases, mess_list_find,
    testing::Values(
        t_find_case{"empty_store", {}, {1997, 3, 23, -1, -1}, "", false},
        t_find_case{"empty_store_all_minus_one", {}, {-1, -1, -1, -1, -1}, "", false},
        t_find_case{"same_key_twice_newest_wins",
                    {{{1997, 3, 23, -1, -1}, "first"}, {{1997, 3, 23, -1, -1}, "second"}},
                    {1997, 3, 23, -1, -1},
                    "second",
                    false},
        t_find_case{"day_record_under_its_year", {day_23}, {1997, -1, -1, -1, -1}, "", true},
        t_find_case{"day_record_under_its_month", {day_23}, {1997, 3, -1, -1, -1}, "", true},
        t_find_case{"day_record_itself", {day_23}, {1997, 3, 23, -1, -1}, "day", false},
        t_find_case{"day_record_next_day", {day_23}, {1997, 3, 24, -1, -1}, "", false},
        t_find_case{"quarter_under_its_hour", {quarter_930}, {1997, 3, 23, 9, -1}, "", true},
        t_find_case{"quarter_itself", {quarter_930}, {1997, 3, 23, 9, 30}, "quarter", false},
        t_find_case{"quarter_other_quarter", {quarter_930}, {1997, 3, 23, 9, 45}, "", false},
        t_find_case{
            "quarter_under_day_month_year", {quarter_930}, {1997, -1, -1, -1, -1}, "", true},
        t_find_case{"other_year_never_below",
                    {{{1998, 3, 23, 9, 30}, "x"}},
                    {1997, -1, -1, -1, -1},
                    "",
                    false},
        t_find_case{"exact_and_below_together",
                    {day_23, {{1997, 3, -1, -1, -1}, "month"}},
                    {1997, 3, -1, -1, -1},
                    "month",
                    true},
        t_find_case{"all_minus_one_has_nothing_below", {day_23}, {-1, -1, -1, -1, -1}, "", false},
        t_find_case{"all_minus_one_key_exact",
                    {{{-1, -1, -1, -1, -1}, "nowhere"}},
                    {-1, -1, -1, -1, -1},
                    "nowhere",
                    false},
        // Hand-edited keys follow the same rules: the finest given component decides.
        t_find_case{"odd_year_and_quarter_lies_below_year",
                    {{{1997, -1, -1, -1, 5}, "odd"}},
                    {1997, -1, -1, -1, -1},
                    "",
                    true},
        t_find_case{"odd_key_below_gapped_hour",
                    {{{1997, -1, -1, 9, 30}, "odd"}},
                    {1997, -1, -1, 9, -1},
                    "",
                    true},
        t_find_case{"odd_key_not_below_clean_hour",
                    {{{1997, -1, -1, 9, 30}, "odd"}},
                    {1997, 3, 23, 9, -1},
                    "",
                    false},
        t_find_case{
            "yearless_month_query", {{{-1, 3, 23, -1, -1}, "odd"}}, {-1, 3, -1, -1, -1}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct t_delete_case
{
    const char* name;
    std::vector<t_record> records;
    t_key deleted;
    // The surviving texts in their original order, which the test compares as a whole sequence.
    std::vector<std::string> texts_left;
};

class mess_list_delete : public testing::TestWithParam<t_delete_case>
{
};

TEST_P(mess_list_delete, removes_exactly_that_key_and_keeps_the_order)
{
    const auto& c = GetParam();
    t_mess_list list = store_of(c.records);
    delete_mess(list, c.deleted[0], c.deleted[1], c.deleted[2], c.deleted[3], c.deleted[4]);
    std::vector<std::string> left;
    for (const auto& item : list.items())
        left.push_back(std::string(item.mess));
    EXPECT_EQ(left, c.texts_left);
    // The flag is not checked afterwards, because finer records may rightly remain below the
    // deleted key, as "hour" does in the first case. Only the exact text has to be gone.
    bool below = true;
    std::string mess = "stale";
    list.find_mess(c.deleted[0], c.deleted[1], c.deleted[2], c.deleted[3], c.deleted[4], below,
                   mess);
    EXPECT_EQ(mess, "");
}

INSTANTIATE_TEST_SUITE_P(edge_cases, mess_list_delete,
                         testing::Values(t_delete_case{"day_delete_keeps_hour",
                                                       {{{1997, 3, 23, -1, -1}, "a"},
                                                        {{1997, 3, 23, 9, -1}, "hour"},
                                                        {{1997, 3, 23, -1, -1}, "b"}},
                                                       {1997, 3, 23, -1, -1},
                                                       {"hour"}},
                                         t_delete_case{"adjacent_matches_both_go",
                                                       {{{1997, 1, -1, -1, -1}, "keep1"},
                                                        {{1997, 3, 23, -1, -1}, "a"},
                                                        {{1997, 3, 23, -1, -1}, "b"},
                                                        {{1997, 2, -1, -1, -1}, "keep2"}},
                                                       {1997, 3, 23, -1, -1},
                                                       {"keep1", "keep2"}},
                                         t_delete_case{"unknown_key_changes_nothing",
                                                       {{{1997, 3, 23, -1, -1}, "a"},
                                                        {{1997, 3, 23, 9, -1}, "b"}},
                                                       {1997, 3, -1, -1, -1},
                                                       {"a", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The deleted key has records at positions 0 and 2, so "feb" moves from 1 to 0 and "day" from 3 to
// 1. Lookups must still reach both by key.
TEST(mess_list, after_a_delete_the_index_points_at_the_moved_records)
{
    t_mess_list list = store_of({{{2001, 1, -1, -1, -1}, "gone"},
                                 {{2001, 2, -1, -1, -1}, "feb"},
                                 {{2001, 1, -1, -1, -1}, "gone too"},
                                 {{2001, 3, 4, -1, -1}, "day"}});
    delete_mess(list, 2001, 1, -1, -1, -1);
    bool below = false;
    std::string mess;
    list.find_mess(2001, 2, -1, -1, -1, below, mess);
    EXPECT_EQ(mess, "feb");
    list.find_mess(2001, 3, 4, -1, -1, below, mess);
    EXPECT_EQ(mess, "day");
    // February and the day record both remain under 2001, so removing January must not have
    // cleared the year's flag.
    list.find_mess(2001, -1, -1, -1, -1, below, mess);
    EXPECT_TRUE(below);
    delete_mess(list, 2001, 2, -1, -1, -1);
    delete_mess(list, 2001, 3, 4, -1, -1);
    // The flag still holds true from the lookup before, so this one has to write false itself.
    list.find_mess(2001, -1, -1, -1, -1, below, mess);
    EXPECT_FALSE(below) << "the year has nothing left below it";
    EXPECT_EQ(list.count(), 0u);
}

// Long runs of adds, deletes and lookups over a small key space, so that keys repeat, nest and
// take odd forms; after every step the store must answer like the plain walk.
TEST(mess_list, random_sequences_answer_like_the_plain_walk)
{
    // Three values for each component give 3 to the power of 5, or 243 keys. Hour and minute
    // include 0 beside -1, so midnight and the full hour must stay distinct from a component not
    // given.
    const std::int32_t years[] = {-1, 1997, 1998};
    const std::int32_t months[] = {-1, 3, 4};
    const std::int32_t days[] = {-1, 23, 24};
    const std::int32_t hours[] = {-1, 0, 9};
    const std::int32_t minutes[] = {-1, 0, 30};
    std::vector<t_key> keys;
    for (auto y : years)
        for (auto m : months)
            for (auto d : days)
                for (auto h : hours)
                    for (auto q : minutes)
                        keys.push_back({y, m, d, h, q});

    // The fixed seeds make a failure repeatable with the same standard library, and the messages
    // below name the seed and step to look at.
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        std::mt19937 random(seed);
        // Half of the seeds draw only clean keys (finer components -1 below the level), half
        // any of the 243 combinations.
        std::vector<t_key> pool;
        for (const auto& k : keys)
        {
            bool clean = true;
            // A key is not clean once a component is given while the one before it is -1: {1997,
            // -1, 23, -1, -1} fails at i = 2. Clean keys number 1 + 2 + 4 + 8 + 16 + 32 = 63.
            for (std::size_t i = 1; i < 5; ++i)
                clean = clean && !(k[i] != -1 && k[i - 1] == -1);
            if (seed % 2 == 0 || clean)
                pool.push_back(k);
        }
        // Both bounds are inclusive, hence the size less one. The pool is not empty for any seed,
        // as the key of five -1 counts as clean.
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        std::uniform_int_distribution<int> action(0, 99);
        t_mess_list list;
        t_reference_store reference;
        for (int step = 0; step < 1200; ++step)
        {
            const t_key k = pool[pick(random)];
            const int a = action(random);
            // Of the 100 equally likely values, 55 add, 25 delete and 20 leave the store as it is.
            // With more adds than deletes, keys gather several records.
            if (a < 55)
            {
                // The step number makes each text unique within a seed, so a comparison of texts
                // shows exactly which record was returned.
                const std::string text = "m" + std::to_string(step);
                list.add(t_list_itm(text, k[0], k[1], k[2], k[3], k[4]));
                reference.items.emplace_back(text, k[0], k[1], k[2], k[3], k[4]);
            }
            else if (a < 80)
            {
                delete_mess(list, k[0], k[1], k[2], k[3], k[4]);
                reference.delete_mess(k);
            }
            // Must hold before the loop below, which indexes both sides up to list.count().
            ASSERT_EQ(list.count(), reference.items.size());
            bool same_order = true;
            for (std::size_t i = 0; i < list.count(); ++i)
                same_order = same_order && list[i].mess == reference.items[i].mess &&
                             key_of(list[i]) == key_of(reference.items[i]);
            ASSERT_TRUE(same_order) << "seed " << seed << " step " << step;
            // One query of any key at every step, all of them every hundred steps.
            const bool sweep = step % 100 == 99;
            // Sweeps fall on steps 99, 199 and so on up to 1199, which is 12 for each seed.
            for (std::size_t qi = 0; qi < (sweep ? keys.size() : 1); ++qi)
            {
                // Drawn from all keys, not from the pool, so a store filled with clean keys is
                // also asked about odd ones and about keys it cannot hold.
                const t_key& q = sweep ? keys[qi] : keys[random() % keys.size()];
                bool below = false, expected_below = false;
                std::string mess, expected_mess;
                list.find_mess(q[0], q[1], q[2], q[3], q[4], below, mess);
                reference.find_mess(q, expected_below, expected_mess);
                ASSERT_EQ(mess, expected_mess) << "seed " << seed << " step " << step;
                ASSERT_EQ(below, expected_below) << "seed " << seed << " step " << step;
            }
        }
    }
}
} // namespace
