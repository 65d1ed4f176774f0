// What the last sync agreed with the calendar server: for each event of the collection its
// path, its ETag and what it showed on which block, and the collection's sync token. Kept in a
// file of its own beside the data file (sync_state_file.h); losing it costs only a full
// comparison with the server at the next sync.
#pragma once

#include "messages/t_mess_key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class t_sync_event_kind
{
    own,       // made by a copy of this program: its block is in its UID
    foreign,   // a single event made elsewhere, on the block the import rules give it
    repeating, // a repeating event made elsewhere: shown on many blocks, changed only there
    ignored,   // nothing to show (in the past, outside the years shown, cancelled, unreadable)
};

struct t_sync_occurrence
{
    t_mess_key key;
    std::string text;
    friend bool operator==(const t_sync_occurrence&, const t_sync_occurrence&) = default;
};

struct t_sync_entry
{
    std::string href; // the event's path on the server
    std::string etag; // as the server last gave it; empty: not known, fetched again
    t_sync_event_kind kind = t_sync_event_kind::ignored;
    t_mess_key key;     // own and foreign: the block
    std::string agreed; // own and foreign: the text both sides last had
    // repeating: the blocks it was put on and the text it put there
    std::vector<t_sync_occurrence> occurrences;
    friend bool operator==(const t_sync_entry&, const t_sync_entry&) = default;
};

struct t_sync_state
{
    std::string collection; // the calendar collection's URL the entries belong to
    std::string token;      // the server's sync token; empty: compare every event
    std::vector<t_sync_entry> entries;
    friend bool operator==(const t_sync_state&, const t_sync_state&) = default;
};

// The state as the text of its file.
std::string format_sync_state(const t_sync_state& state);
// The state a text of that form holds; empty when the text is not one whole state file.
std::optional<t_sync_state> parse_sync_state(std::string_view text);
