// The store as the sync reads and changes it: one text per block, the newest of its messages.
#pragma once

#include "messages/sync_plan.h"
#include "messages/t_mess_list.h"

// The text each block with messages shows.
t_local_texts shown_texts(const t_mess_list& list);

// The text the block shows, or nothing when it has no message.
std::optional<std::string> shown_text(const t_mess_list& list, const t_mess_key& key);

// Makes the change when the block still shows what it expects: the block's messages are
// replaced by the one text (or removed when it is empty). Whether it was made.
bool apply_sync_change(t_mess_list& list, const t_local_op& change);
