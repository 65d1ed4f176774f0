// One change of the store as the user made it: a record added, or every record of a key
// removed. Changes kept in order can be made again on another store, such as the data file's
// new contents after another program changed it.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"

#include <variant>

using t_mess_change = std::variant<t_list_itm, t_mess_key>;

inline void apply_change(t_mess_list& list, const t_mess_change& change)
{
    if (const auto* item = std::get_if<t_list_itm>(&change))
        list.add(*item);
    else
    {
        const t_mess_key& key = std::get<t_mess_key>(change);
        delete_mess(list, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    }
}
