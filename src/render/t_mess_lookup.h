// What the block tree asks of the messages while it draws: for one block's key, the text of
// the message attached to exactly that block and whether a message lies deeper inside it.
#pragma once

#include <cstdint>
#include <string>

class t_mess_lookup
{
public:
    virtual ~t_mess_lookup() = default;

    // mess: the newest message with exactly this key, or empty; mess_below: a message is
    // attached to a block nested inside this one.
    virtual void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                           std::int32_t qtr_hr, bool& mess_below, std::string& mess) const = 0;
};
