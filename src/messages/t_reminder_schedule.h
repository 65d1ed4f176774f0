// When the messages call for a reminder while the program runs: as an hour or quarter-hour
// block with a message begins, and at 08:00 of a day whose block has a message. A reminder is
// given once for one block and text, and never for a moment that passed before the program
// started.
#pragma once

#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct t_reminder
{
    t_mess_key key;
    std::string mess; // the text the calendar shows for the block
    t_date_time moment;
};

class t_reminder_schedule
{
public:
    // started: the moment the program started; nothing at or before it is due.
    explicit t_reminder_schedule(t_date_time started) : checked_until_(started) {}

    // The moment a message on this block is due: the start of an hour or quarter hour, 08:00
    // of a day; empty for a year or month and for a key that names no real moment.
    static std::optional<t_date_time> moment_of(const t_mess_key& key);

    // The reminders that came due since the last call (or the start) up to now, in time order,
    // each block and text once; the next call starts from now.
    std::vector<t_reminder> due(const t_mess_list& list, t_date_time now);
    // As due, and next as next_after(list, now) gives it, found in the same look at the store.
    std::vector<t_reminder> due(const t_mess_list& list, t_date_time now,
                                std::optional<t_date_time>& next);

    // The first moment after now at which a message of the store comes due; empty when none.
    std::optional<t_date_time> next_after(const t_mess_list& list, t_date_time now) const;

private:
    t_date_time checked_until_;
    std::set<std::pair<std::string, std::string>> given_; // block key text, message
};
