// A block described as a person would say it, for screen readers: its date and time, its
// level, its message and how many blocks inside it hold messages, e.g. "Friday 14 July 2028,
// 3 pm, hour. Message: Car service. 2 more messages inside."
#pragma once

#include "messages/t_mess_key.h"
#include "navigation/t_spoken_words.h"

#include <cstddef>
#include <optional>
#include <string>

// What is known of the messages in the blocks nested inside a block.
struct t_inside_messages
{
    bool any = false;                  // at least one (what underlines the block's title)
    std::optional<std::size_t> blocks; // how many blocks hold one, when known
};

// key: the block (-1 below its level); mess: its own message, empty for none. Hours read
// "3 pm" / "3:15 pm" in the 12-hour form and "15:00" / "15:15" in the 24-hour one. A key that
// names no block the calendar draws (all -1 when none is under the crosshair) gives the words'
// no_block.
// The block's date and time alone, as the description begins: "Friday 14 July 2028, 3 pm",
// "July 2028", "2028"; the words' no_block for a key that names no block.
std::string spoken_date(const t_mess_key& key, bool time_24_hour, const t_spoken_words& words);
// The date and time with the block's level: "Friday 14 July 2028, 3 pm, hour", "2028, year";
// the words' no_block for a key that names no block.
std::string spoken_block(const t_mess_key& key, bool time_24_hour, const t_spoken_words& words);

std::string describe_block(const t_mess_key& key, const std::string& mess,
                           const t_inside_messages& inside, bool time_24_hour,
                           const t_spoken_words& words);
