// The find and agenda rows: one per block in time order with its newest text, queries matched
// on folded texts a page at a time, the agenda from a pinned moment, the count of blocks
// inside a block, and incremental updates that always agree with a rebuild from the store.
#include "messages/t_find_index.h"

#include "messages/block_key.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace
{
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

// Folds ASCII letters to lower case and counts its calls.
struct lower_fold
{
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::string operator()(std::string_view text) const
    {
        ++*calls;
        std::string out(text);
        for (char& c : out)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
};

std::vector<t_mess_key> keys_of(const t_find_index& index, const t_find_index::t_page& page)
{
    std::vector<t_mess_key> keys;
    for (std::size_t row : page.rows)
        keys.push_back(index.row(row).key);
    return keys;
}

std::vector<t_mess_key> all_keys(const t_find_index& index)
{
    std::vector<t_mess_key> keys;
    for (std::size_t i = 0; i < index.size(); ++i)
        keys.push_back(index.row(i).key);
    return keys;
}

const t_date_time now = at(2028, 7, 14, 15, 40);

class find_index : public testing::Test
{
protected:
    void add(const std::string& text, t_mess_key k)
    {
        list.add(t_list_itm(text, k.yr, k.mth, k.day, k.hr, k.qtr_hr));
    }

    t_mess_list list;
    lower_fold fold;
    t_find_index index{fold};
};

TEST_F(find_index, one_row_per_block_in_time_order_with_the_newest_text)
{
    add("Holiday week", {2028, 7, 14, -1, -1});
    add("Car service", {2028, 7, 14, 15, -1});
    add("New year", {2029, -1, -1, -1, -1});
    add("July plans", {2028, 7, -1, -1, -1});
    add("Holiday, moved", {2028, 7, 14, -1, -1});
    add("Whole year", {2028, -1, -1, -1, -1});
    add("First of July", {2028, 7, 1, -1, -1});
    add("Midnight", {2028, 7, 1, 0, 0});
    add("Car service, late", {2028, 7, 14, 15, 45});
    add("Gap in the key", {2028, -1, 14, -1, -1}); // no drawn block has this key
    add("Thirty-first of June", {2028, 6, 31, -1, -1});
    index.rebuild(list);

    const std::vector<t_mess_key> expected{{2028, -1, -1, -1, -1}, {2028, 7, -1, -1, -1},
                                           {2028, 7, 1, -1, -1},   {2028, 7, 1, 0, 0},
                                           {2028, 7, 14, -1, -1},  {2028, 7, 14, 15, -1},
                                           {2028, 7, 14, 15, 45},  {2029, -1, -1, -1, -1}};
    EXPECT_EQ(all_keys(index), expected);
    const auto& holiday = index.row(index.position_of({2028, 7, 14, -1, -1}));
    EXPECT_EQ(holiday.text, "Holiday, moved");
    EXPECT_EQ(holiday.level, 2);
    EXPECT_EQ(holiday.begin, at(2028, 7, 14));
    EXPECT_EQ(holiday.end, at(2028, 7, 15));
    EXPECT_EQ(index.position_of({2028, 7, 2, -1, -1}), index.size());
}

TEST_F(find_index, a_query_matches_folded_texts_a_page_at_a_time_without_refolding_them)
{
    add("CAR service", {2028, 7, 14, 15, -1});
    add("Dentist", {2028, 7, 10, -1, -1});
    add("Car wash", {2028, 8, -1, -1, -1});
    add("Old car", {2028, 7, 14, 15, -1}); // replaces "CAR service"
    add("Buy a scar", {2030, 1, 1, -1, -1});
    add("Nothing", {2031, -1, -1, -1, -1});
    index.rebuild(list);
    const int folds_of_rebuild = *fold.calls;

    const auto first = index.find("Car", now, 0, 2);
    EXPECT_EQ(*fold.calls, folds_of_rebuild + 1); // the query alone
    EXPECT_EQ(keys_of(index, first),
              (std::vector<t_mess_key>{{2028, 7, 14, 15, -1}, {2028, 8, -1, -1, -1}}));
    EXPECT_FALSE(first.complete);
    const auto second = index.find("Car", now, first.next, 2);
    EXPECT_EQ(keys_of(index, second), (std::vector<t_mess_key>{{2030, 1, 1, -1, -1}}));
    EXPECT_TRUE(second.complete);

    EXPECT_TRUE(index.find("service", now, 0, 50).rows.empty()); // only the newest text counts
    EXPECT_TRUE(index.find("car  wash", now, 0, 50).rows.empty());
    EXPECT_EQ(index.find("R WA", now, 0, 50).rows.size(), 1u);
}

TEST_F(find_index, the_agenda_lists_the_blocks_that_have_not_ended)
{
    add("This year", {2028, -1, -1, -1, -1});
    add("Last month", {2028, 6, -1, -1, -1});
    add("This month", {2028, 7, -1, -1, -1});
    add("Yesterday", {2028, 7, 13, -1, -1});
    add("Today", {2028, 7, 14, -1, -1});
    add("Early today", {2028, 7, 14, 9, -1});
    add("Ended at now", {2028, 7, 14, 15, 15}); // 15:15 to 15:30
    add("Running", {2028, 7, 14, 15, 30});
    add("Starts after", {2028, 7, 14, 15, 45});
    add("Next year", {2029, -1, -1, -1, -1});
    index.rebuild(list);

    const std::vector<t_mess_key> agenda{{2028, -1, -1, -1, -1}, {2028, 7, -1, -1, -1},
                                         {2028, 7, 14, -1, -1},  {2028, 7, 14, 15, 30},
                                         {2028, 7, 14, 15, 45},  {2029, -1, -1, -1, -1}};
    EXPECT_EQ(keys_of(index, index.find("", at(2028, 7, 14, 15, 30), 0, 50)), agenda);
    // Paged, the agenda goes on where it stopped.
    const auto first = index.find("", at(2028, 7, 14, 15, 30), 0, 4);
    const auto rest = index.find("", at(2028, 7, 14, 15, 30), first.next, 50);
    auto joined = keys_of(index, first);
    for (const auto& k : keys_of(index, rest))
        joined.push_back(k);
    EXPECT_EQ(joined, agenda);
    // A moment later the running quarter hour has ended too; the next year is the last.
    EXPECT_EQ(keys_of(index, index.find("", at(2029, 1, 1), 0, 50)),
              (std::vector<t_mess_key>{{2029, -1, -1, -1, -1}}));
    EXPECT_TRUE(index.find("", at(2030, 1, 1), 0, 50).rows.empty());
}

TEST_F(find_index, counts_the_blocks_holding_messages_inside_a_block)
{
    add("Year", {2028, -1, -1, -1, -1});
    add("July", {2028, 7, -1, -1, -1});
    add("Day", {2028, 7, 14, -1, -1});
    add("Hour", {2028, 7, 14, 15, -1});
    add("Hour again", {2028, 7, 14, 15, -1}); // the same block
    add("Quarter", {2028, 7, 14, 15, 45});
    add("Next day", {2028, 7, 15, 0, 0});
    add("December", {2028, 12, 31, 23, 45});
    add("Next year", {2029, 1, -1, -1, -1});
    index.rebuild(list);

    EXPECT_EQ(index.blocks_inside({2028, -1, -1, -1, -1}), 6u);
    EXPECT_EQ(index.blocks_inside({2028, 7, -1, -1, -1}), 4u);
    EXPECT_EQ(index.blocks_inside({2028, 7, 14, -1, -1}), 2u);
    EXPECT_EQ(index.blocks_inside({2028, 7, 14, 15, -1}), 1u);
    EXPECT_EQ(index.blocks_inside({2028, 7, 14, 15, 45}), 0u);
    EXPECT_EQ(index.blocks_inside({2028, 12, -1, -1, -1}), 1u);
    EXPECT_EQ(index.blocks_inside({2029, -1, -1, -1, -1}), 1u);
    EXPECT_EQ(index.blocks_inside({2028, 8, -1, -1, -1}), 0u);
    EXPECT_EQ(index.blocks_inside({2028, -1, 14, -1, -1}), 0u);
}

// A random run of entries and removals, several texts per block and keys no block has: after
// each change the index that followed it agrees with one rebuilt from the store.
TEST(find_index_updates, agree_with_a_rebuild_after_every_entry_and_removal)
{
    std::mt19937 random(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    const auto random_key = [&]
    {
        t_mess_key k{2028 + pick(0, 1), -1, -1, -1, -1};
        const int level = pick(0, 4);
        if (level >= 1)
            k.mth = pick(1, 2);
        if (level >= 2)
            k.day = pick(1, 3);
        if (level >= 3)
            k.hr = pick(0, 1);
        if (level >= 4)
            k.qtr_hr = pick(0, 1) * 15;
        if (pick(0, 30) == 0)
            k.mth = -1; // a gap: ignored by the rows
        return k;
    };
    t_mess_list list;
    t_find_index followed{lower_fold{}};
    for (int step = 0; step < 6000; ++step)
    {
        const t_mess_key k = random_key();
        if (pick(0, 3) == 0)
        {
            delete_mess(list, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
            followed.removed(k);
        }
        else
        {
            // Long enough texts that the replaced ones fill the arena and it is rewritten.
            list.add(t_list_itm("Text " + std::to_string(step) + std::string(pick(0, 200), 'x'),
                                k.yr, k.mth, k.day, k.hr, k.qtr_hr));
            followed.added(list.items().back());
        }
        if (step % 50 != 0 && step < 5900)
            continue;
        t_find_index rebuilt{lower_fold{}};
        rebuilt.rebuild(list);
        ASSERT_EQ(all_keys(followed), all_keys(rebuilt)) << step;
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            ASSERT_EQ(followed.row(i).text, rebuilt.row(i).text) << step;
        const std::string query = std::to_string(pick(0, 99));
        ASSERT_EQ(keys_of(followed, followed.find(query, now, 0, 1000)),
                  keys_of(rebuilt, rebuilt.find(query, now, 0, 1000)))
            << step;
        if (rebuilt.size() > 0)
        {
            // A whole text as the query: found only where the folded texts are intact.
            const std::string whole =
                rebuilt.row(std::size_t(pick(0, int(rebuilt.size()) - 1))).text;
            ASSERT_EQ(keys_of(followed, followed.find(whole, now, 0, 1000)),
                      keys_of(rebuilt, rebuilt.find(whole, now, 0, 1000)))
                << step;
        }
        ASSERT_EQ(followed.blocks_inside(k), rebuilt.blocks_inside(k)) << step;
    }
}
} // namespace
