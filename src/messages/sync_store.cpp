// The store as the sync sees it: see the header.
#include "messages/sync_store.h"

#include <string_view>

t_local_texts shown_texts(const t_mess_list& list)
{
    t_local_texts texts;
    texts.reserve(list.count());
    for (const auto& item : list.items()) // the newest is the last
        texts[{item.yr, item.mth, item.day, item.hr, item.qtr_hr}] =
            std::string(std::string_view(item.mess));
    std::erase_if(texts, [](const auto& t) { return t.second.empty(); });
    return texts;
}

std::optional<std::string> shown_text(const t_mess_list& list, const t_mess_key& key)
{
    bool below = false;
    std::string text;
    list.find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, text);
    if (text.empty())
        return std::nullopt; // an entry never leaves an empty message
    return text;
}

bool apply_sync_change(t_mess_list& list, const t_local_op& change)
{
    if (shown_text(list, change.key) != change.expected)
        return false;
    const t_mess_key& k = change.key;
    delete_mess(list, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
    if (!change.text.empty())
        list.add({change.text, k.yr, k.mth, k.day, k.hr, k.qtr_hr});
    return true;
}
