// The message store seen as the block tree's message lookup.
#pragma once

#include "messages/t_mess_list.h"
#include "render/t_mess_lookup.h"

// Lets the block tree query a t_mess_list through the t_mess_lookup interface, passing the key and
// both results straight through.
class t_mess_list_lookup : public t_mess_lookup
{
public:
    explicit t_mess_list_lookup(const t_mess_list& list) : list_(list) {}

    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const override
    {
        list_.find_mess(yr, mth, day, hr, qtr_hr, mess_below, mess);
    }

private:
    // Held by reference, so the list must outlive this object.
    const t_mess_list& list_;
};
