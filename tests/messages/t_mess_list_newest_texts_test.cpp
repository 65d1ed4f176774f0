// The store's texts of many keys looked up together agree with one lookup at a time, for keys
// with one record and with several, keys whose records were removed (also after the store was
// rewritten without them), keys it never had, and keys no data file holds.
#include "messages/t_mess_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
void expect_as_one_by_one(const t_mess_list& list, const std::vector<t_mess_key>& keys)
{
    std::vector<std::optional<std::string_view>> texts(keys.size(), std::string_view("stale"));
    list.newest_texts(keys.data(), keys.size(), texts.data());
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i], list.newest_text(keys[i]));
    }
}
} // namespace

TEST(mess_list_newest_texts, agree_with_one_lookup_at_a_time)
{
    std::mt19937 random(42);
    t_mess_list list;
    std::vector<t_mess_key> keys;
    for (int i = 0; i < 3000; ++i)
    {
        const t_mess_key k{2028 + int(random() % 2), 1 + int(random() % 12),
                           random() % 3 ? 1 + int(random() % 28) : -1, -1, -1};
        list.add(k, "text " + std::to_string(i));
        keys.push_back(k);
    }
    list.add({2028, 13, 40, -1, -1}, "a key no data file holds");
    keys.push_back({2028, 13, 40, -1, -1});
    keys.push_back({2031, 5, 5, 5, 15}); // never had a record
    keys.push_back(keys[7]);             // the same key twice in one lookup
    expect_as_one_by_one(list, keys);

    // Removed keys, enough of them that the store is rewritten without their records.
    for (std::size_t i = 0; i < keys.size(); i += 2)
        delete_mess(list, keys[i].yr, keys[i].mth, keys[i].day, keys[i].hr, keys[i].qtr_hr);
    ASSERT_LT(list.unused_arena_bytes(), list.arena_bytes() / 2);
    expect_as_one_by_one(list, keys);
    // None at all, and fewer than a group.
    list.newest_texts(keys.data(), 0, nullptr);
    expect_as_one_by_one(list, std::vector<t_mess_key>(keys.begin(), keys.begin() + 5));
}
