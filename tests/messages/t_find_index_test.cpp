// The find and agenda rows: one per block in time order with its newest text, queries matched
// on folded texts, every match at once and in time order also when many rows are compared on
// several threads, the agenda from a pinned moment, the count of blocks
// inside a block, and incremental updates that always agree with a rebuild from the store.
#include "messages/t_find_index.h"

#include "messages/block_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

namespace
{
t_date_time at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return encode_date(year, month, day) + encode_time(hour, minute);
}

// Folds ASCII letters to lower case and "ü" to "u", and counts its calls.
struct lower_fold
{
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::string operator()(std::string_view text) const
    {
        ++*calls;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text.substr(i, 2) == "\u00fc")
            {
                out += 'u';
                ++i;
            }
            else
                out += char(std::tolower(static_cast<unsigned char>(text[i])));
        return out;
    }
};

// The quick form of lower_fold: texts of ASCII alone.
bool quick_lower(std::string_view text, std::string& out)
{
    out.clear();
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

t_text_fold with_quick(lower_fold fold)
{
    return t_text_fold{fold, quick_lower};
}

std::vector<t_mess_key> keys_of(const t_find_index&, const std::vector<t_find_index::t_code>& rows)
{
    std::vector<t_mess_key> keys;
    for (const t_find_index::t_code code : rows)
        keys.push_back(t_find_index::key_of(code));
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
    t_find_index index{with_quick(fold)};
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
    EXPECT_EQ(index.text(index.position_of({2028, 7, 14, -1, -1})), "Holiday, moved");
    EXPECT_EQ(holiday.level, 2);
    EXPECT_EQ(holiday.begin, at(2028, 7, 14));
    EXPECT_EQ(holiday.end, at(2028, 7, 15));
    EXPECT_EQ(index.position_of({2028, 7, 2, -1, -1}), index.size());
    EXPECT_EQ(index.text_of({2028, 7, 2, -1, -1}), "");
}

// Every block has a code; codes sort as the blocks do in time order and give their keys back.
TEST(find_index_codes, sort_in_time_order_and_give_the_key_back)
{
    const std::vector<t_mess_key> in_order{
        {1, -1, -1, -1, -1},    {1, 1, 1, 0, 0},        {2028, -1, -1, -1, -1},
        {2028, 1, -1, -1, -1},  {2028, 1, 1, -1, -1},   {2028, 1, 1, 0, -1},
        {2028, 1, 1, 0, 0},     {2028, 1, 1, 0, 15},    {2028, 1, 1, 0, 45},
        {2028, 1, 1, 1, -1},    {2028, 1, 1, 23, 45},   {2028, 1, 2, -1, -1},
        {2028, 1, 31, 23, 45},  {2028, 2, -1, -1, -1},  {2028, 2, 29, 12, 30},
        {2028, 12, 31, 23, 45}, {2029, -1, -1, -1, -1}, {9999, 12, -1, -1, -1},
        {9999, 12, 31, 23, 45}};
    std::vector<t_find_index::t_code> codes;
    for (const t_mess_key& key : in_order)
    {
        const auto code = t_find_index::code_of(key);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(t_find_index::key_of(*code), key);
        codes.push_back(*code);
    }
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    for (const t_mess_key& odd : std::vector<t_mess_key>{{2028, -1, 14, -1, -1},
                                                         {2029, 2, 29, -1, -1},
                                                         {2028, 1, 1, 24, -1},
                                                         {2028, 1, 1, 1, 10},
                                                         {0, -1, -1, -1, -1},
                                                         {10000, -1, -1, -1, -1}})
        EXPECT_FALSE(t_find_index::code_of(odd).has_value());
}

// Texts the quick fold does are folded as they are compared, the others once, into a copy.
TEST_F(find_index, a_query_matches_folded_texts_without_refolding_them)
{
    add("M\u00fcller's CAR", {2028, 7, 12, -1, -1});
    add("CAR service", {2028, 7, 14, 15, -1});
    add("Dentist", {2028, 7, 10, -1, -1});
    add("Car wash", {2028, 8, -1, -1, -1});
    add("Old car", {2028, 7, 14, 15, -1}); // replaces "CAR service"
    add("Buy a scar", {2030, 1, 1, -1, -1});
    add("Nothing", {2031, -1, -1, -1, -1});
    index.rebuild(list);
    const int folds_of_rebuild = *fold.calls;

    EXPECT_EQ(folds_of_rebuild, 1); // the text with a "ü" alone
    EXPECT_EQ(index.folded_bytes(), std::string("muller's car").size());

    const auto found = index.find("Car", now).rows;
    EXPECT_EQ(*fold.calls, folds_of_rebuild + 1); // the query alone
    EXPECT_EQ(keys_of(index, found), (std::vector<t_mess_key>{{2028, 7, 12, -1, -1},
                                                              {2028, 7, 14, 15, -1},
                                                              {2028, 8, -1, -1, -1},
                                                              {2030, 1, 1, -1, -1}}));
    for (std::size_t row = 0; row < index.size(); ++row)
        EXPECT_EQ(index.matches(row, index.fold("Car"), now),
                  std::find(found.begin(), found.end(), index.code(row)) != found.end())
            << row;
    EXPECT_EQ(keys_of(index, index.find("MULLER", now).rows),
              (std::vector<t_mess_key>{{2028, 7, 12, -1, -1}}));

    EXPECT_TRUE(index.find("service", now).rows.empty()); // only the newest text counts
    EXPECT_TRUE(index.find("car  wash", now).rows.empty());
    EXPECT_EQ(index.find("R WA", now).rows.size(), 1u);

    // A limited find stops after as many matches, and goes on from where it stopped.
    const auto first = index.find("Car", now, 0, 3);
    EXPECT_EQ(keys_of(index, first.rows),
              (std::vector<t_mess_key>{
                  {2028, 7, 12, -1, -1}, {2028, 7, 14, 15, -1}, {2028, 8, -1, -1, -1}}));
    const auto rest = index.find("Car", now, first.next);
    EXPECT_EQ(keys_of(index, rest.rows), (std::vector<t_mess_key>{{2030, 1, 1, -1, -1}}));
    EXPECT_EQ(rest.next, index.size());
}

// Enough rows that the scan is shared among threads: the matches still come whole and in time
// order, the first and the last row included.
TEST_F(find_index, many_rows_are_scanned_on_several_threads_in_time_order)
{
    std::vector<t_mess_key> expected;
    for (int day = 1; day <= 28; ++day)
        for (int hr = 0; hr < 24; ++hr)
            for (int qtr_hr = 0; qtr_hr < 60; qtr_hr += 15)
                for (int mth = 1; mth <= 12; ++mth)
                {
                    const t_mess_key k{2029, mth, day, hr, qtr_hr};
                    const bool match = (day * 7 + hr * 3 + mth + qtr_hr) % 5 == 0 ||
                                       (day == 1 && hr == 0 && qtr_hr == 0 && mth == 1) ||
                                       (day == 28 && hr == 23 && qtr_hr == 45 && mth == 12);
                    add(match ? "Walk the DOG" : "Walk", k);
                }
    index.rebuild(list);
    ASSERT_GT(index.size(), 30000u);
    for (std::size_t row = 0; row < index.size(); ++row)
        if (index.text(row) != "Walk")
            expected.push_back(index.row(row).key);
    const auto found = index.find("dog", now).rows;
    EXPECT_EQ(keys_of(index, found), expected);
    EXPECT_EQ(found.front(), index.code(0));
    EXPECT_EQ(found.back(), index.code(index.size() - 1));
    EXPECT_EQ(index.find("walk", now).rows.size(), index.size());
    // The rest after a first screen: the same as all at once.
    const auto screen = index.find("dog", now, 0, 100);
    auto joined = screen.rows;
    const auto rest = index.find("dog", now, screen.next).rows;
    joined.insert(joined.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined, found);
}

// A find that must stop at a deadline (here one that has passed: a round each) goes on where it
// stopped, call after call, and the parts join to what one find gives, for a query, one that
// matches every row, one that matches none, the agenda, and a first screen.
TEST_F(find_index, a_find_against_a_deadline_goes_on_where_it_stopped)
{
    for (int yr = 2029; yr <= 2031; ++yr)
        for (int mth = 1; mth <= 12; ++mth)
            for (int day = 1; day <= 28; ++day)
                for (int hr = 0; hr < 24; ++hr)
                    for (int qtr_hr = 0; qtr_hr < 60; qtr_hr += 15)
                        add((day + hr + qtr_hr + mth) % 7 == 0 ? "Walk the dog" : "Walk",
                            {yr, mth, day, hr, qtr_hr});
    index.rebuild(list);
    ASSERT_GT(index.size(), 70000u); // more than one round of the agenda too
    const auto passed = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (const char* query : {"dog", "walk", "xylophone", ""})
    {
        SCOPED_TRACE(query);
        const auto whole = index.find(query, now).rows;
        for (const std::size_t limit : {t_find_index::no_limit, std::size_t(50)})
        {
            std::vector<t_find_index::t_code> joined;
            std::size_t calls = 0;
            for (std::size_t p = 0; p < index.size();)
            {
                const auto part = index.find(query, now, p, limit, passed);
                ASSERT_GT(part.next, p); // always gets on
                ASSERT_LE(part.rows.size(), limit);
                joined.insert(joined.end(), part.rows.begin(), part.rows.end());
                p = part.next;
                ++calls;
            }
            EXPECT_EQ(joined, whole);
            EXPECT_GT(calls, 1u); // it did stop before the end
        }
        // With time to spare, the rounds grow to be shared among threads, and every row is
        // compared in one call; pace from it sizes the first round of another.
        const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
        const auto spared = index.find(query, now, 0, t_find_index::no_limit, far);
        EXPECT_EQ(spared.rows, whole);
        EXPECT_EQ(spared.next, index.size());
        EXPECT_EQ(index.find(query, now, 0, t_find_index::no_limit, far, spared.pace).rows, whole);
    }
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
    EXPECT_EQ(keys_of(index, index.find("", at(2028, 7, 14, 15, 30)).rows), agenda);
    // In two parts, the agenda goes on where it stopped.
    const auto first = index.find("", at(2028, 7, 14, 15, 30), 0, 4);
    auto joined = keys_of(index, first.rows);
    for (const auto& k : keys_of(index, index.find("", at(2028, 7, 14, 15, 30), first.next).rows))
        joined.push_back(k);
    EXPECT_EQ(joined, agenda);
    // A moment later the running quarter hour has ended too; the next year is the last.
    EXPECT_EQ(keys_of(index, index.find("", at(2029, 1, 1)).rows),
              (std::vector<t_mess_key>{{2029, -1, -1, -1, -1}}));
    EXPECT_TRUE(index.find("", at(2030, 1, 1)).rows.empty());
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
    t_find_index followed{with_quick(lower_fold{})};
    followed.rebuild(list);
    for (int step = 0; step < 6000; ++step)
    {
        const t_mess_key k = random_key();
        // Where the block's row was: each change says where it landed.
        const std::size_t was_at = followed.position_of(k);
        const bool had_row = was_at < followed.size();
        if (pick(0, 3) == 0)
        {
            delete_mess(list, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
            const auto gone = followed.removed(k);
            ASSERT_EQ(gone.has_value(), had_row) << step;
            if (gone)
            {
                ASSERT_EQ(*gone, was_at) << step;
            }
        }
        else
        {
            // Some with a folded copy, which goes or is replaced with the text.
            list.add(t_list_itm("Text " + std::to_string(step) + (pick(0, 2) == 0 ? "\u00fc" : "") +
                                    std::string(pick(0, 200), 'x'),
                                k.yr, k.mth, k.day, k.hr, k.qtr_hr));
            const auto change = followed.added(list[list.count() - 1]);
            ASSERT_EQ(change.has_value(), block_span(k).has_value()) << step;
            if (change)
            {
                ASSERT_EQ(followed.row(change->row).key, k) << step;
                ASSERT_EQ(change->inserted, !had_row) << step;
            }
        }
        if (step % 50 != 0 && step < 5900)
            continue;
        t_find_index rebuilt{with_quick(lower_fold{})};
        rebuilt.rebuild(list);
        ASSERT_EQ(all_keys(followed), all_keys(rebuilt)) << step;
        ASSERT_EQ(followed.folded_bytes(), rebuilt.folded_bytes()) << step;
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            ASSERT_EQ(followed.text(i), rebuilt.text(i)) << step;
        const std::string query = std::to_string(pick(0, 99));
        ASSERT_EQ(keys_of(followed, followed.find(query, now).rows),
                  keys_of(rebuilt, rebuilt.find(query, now).rows))
            << step;
        if (rebuilt.size() > 0)
        {
            // A whole text as the query: found only where the folded texts are intact.
            const std::string whole = rebuilt.text(std::size_t(pick(0, int(rebuilt.size()) - 1)));
            ASSERT_EQ(keys_of(followed, followed.find(whole, now).rows),
                      keys_of(rebuilt, rebuilt.find(whole, now).rows))
                << step;
        }
        ASSERT_EQ(followed.blocks_inside(k), rebuilt.blocks_inside(k)) << step;
        // Through the folded copies, which follow the texts.
        ASSERT_EQ(keys_of(followed, followed.find("\u00fcx", now).rows),
                  keys_of(rebuilt, rebuilt.find("\u00fcx", now).rows))
            << step;
    }
}

// Rows that stay while the store they read is replaced read their texts from the new one.
TEST_F(find_index, rows_read_their_texts_from_the_store_named_last)
{
    add("Dentist", {2028, 7, 14, 15, -1});
    index.rebuild(list);
    t_mess_list other;
    other.add(t_list_itm("Dentist, moved", 2028, 7, 14, 15, -1));
    index.read_from(other);
    EXPECT_EQ(index.text(0), "Dentist, moved");
    EXPECT_EQ(keys_of(index, index.find("DENTIST", now).rows),
              (std::vector<t_mess_key>{{2028, 7, 14, 15, -1}}));
    index.rebuild(other);
    EXPECT_EQ(keys_of(index, index.find("moved", now).rows),
              (std::vector<t_mess_key>{{2028, 7, 14, 15, -1}}));
}
} // namespace
