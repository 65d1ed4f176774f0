// Message keys seen as the calendar's blocks: the level a key names, whether it names a block
// the calendar draws, the key of the block one level up or down from a moment, and the span of
// time a block covers.
#pragma once

#include "messages/t_mess_key.h"
#include "platform/t_date_time.h"

#include <optional>

// The level of a key: the place (0 year .. 4 quarter hour) of its finest component that is
// not -1; -1 when all five are -1.
int key_level(const t_mess_key& key);

// True when key names a block the calendar can draw: a year 1 to 9999, then a real month, day,
// hour and quarter-hour minute (0, 15, 30 or 45) down to its level and -1 in every component
// below it. The store keeps other keys too (a data file may hold them); no block shows them.
bool is_block_key(const t_mess_key& key);

// The key of the block of the given level (0 to 4) that holds moment; -1 below the level.
t_mess_key key_of_moment(t_date_time moment, unsigned level);

// The moments a block begins and ends: it covers begin <= t < end.
struct t_block_span
{
    t_date_time begin;
    t_date_time end;
};

// The span of a block key; empty for a key that is_block_key rejects.
std::optional<t_block_span> block_span(const t_mess_key& key);
