// What one sync does, decided from the last agreed state, the store as it is and what the
// server says has changed since: the messages to change here, the events to send or delete
// there, and the conflicts. Plain data in, plain data out; sync_run.h carries it out.
//
// The rules, block by block (A: the text last agreed, mine: the store's, theirs: the server's):
//   only mine changed              its event is sent (changed with If-Match, new with
//                                  If-None-Match: *); an event made elsewhere keeps every
//                                  property but its SUMMARY
//   only theirs changed            it is taken here
//   both changed to the same text  nothing to do
//   both changed                   a conflict: "mine / theirs" on both sides, nothing lost
//   mine removed, theirs changed   theirs is taken: a removal never wins over a change
//   theirs removed, mine changed   mine is sent as a new event
//   one removed, the other not     removed on both sides; a block that has begun is never
//                                  removed on the server (the store drops old messages itself)
// A repeating event made elsewhere is put on every block an occurrence of it lands on that
// holds no message of the user's, and is never changed from here.
// A block that more than one event lands on (a phone's event on a block another event shows)
// shows their texts joined as a conflict's are, this program's event first, then by path; it
// is changed only where they were made, since one message cannot be split into two events. A
// change made here before it came to show more than one goes to the event it showed (both
// texts, should that event have changed too), or as this program's event of the block when it
// had none. Once one event is left, the block is that event's ordinary message again.
#pragma once

#include "messages/sync_events.h"
#include "messages/t_mess_key.h"
#include "messages/t_sync_state.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The store's side: the text each block shows (the newest of its messages).
using t_local_texts = std::unordered_map<t_mess_key, std::string, t_mess_key_hash>;

// One event the server reports as new, changed or removed since the last sync.
struct t_remote_change
{
    std::string href;
    std::string etag;
    bool removed = false;
    t_remote_event event; // what it shows now (unless removed)
    std::string body;     // its iCalendar text (unless removed)
};

// A change of the store: the block gets text (or loses its messages when text is empty), but
// only while it still shows expected (nothing: no message), so that an entry made during the
// sync is never overwritten.
struct t_local_op
{
    t_mess_key key;
    std::optional<std::string> expected;
    std::string text;
};

enum class t_remote_op_kind
{
    put,
    remove,
};

struct t_remote_op
{
    t_remote_op_kind kind = t_remote_op_kind::put;
    std::string href;
    std::string if_match; // empty: the event must not exist yet (If-None-Match: *)
    std::string body;     // put
    t_mess_key key;       // the block it is for
};

struct t_sync_conflict
{
    t_mess_key key;
    std::string mine;
    std::string theirs;
};

struct t_sync_plan
{
    std::vector<t_local_op> local;
    std::vector<t_remote_op> remote;
    std::vector<t_sync_conflict> conflicts;
    // The state once every operation succeeded (the ETags of events sent are not known yet).
    t_sync_state state;
    // For each event a remote operation goes to: its entry before this plan, if it had one.
    std::unordered_map<std::string, std::optional<t_sync_entry>> before;
};

// The text a conflict leaves on both sides.
std::string conflict_text(const std::string& mine, const std::string& theirs);

// The blocks that more than one event of the state lands on: shown joined, changed only where
// the events were made.
std::vector<t_mess_key> shared_blocks(const t_sync_state& state);

// The events made elsewhere whose text changed here although the server reports no change of
// them: their iCalendar text is needed to send the change (see plan_sync's bodies).
std::vector<std::string> bodies_needed(const t_sync_state& state, const t_local_texts& local,
                                       const std::vector<t_remote_change>& changes);

// The plan. collection_path is the collection's path on the server, ending in "/", under which
// new events are put; bodies holds the texts bodies_needed asked for (an event missing there
// waits for the next sync).
t_sync_plan plan_sync(const t_sync_state& state, const t_local_texts& local,
                      const std::vector<t_remote_change>& changes,
                      const std::unordered_map<std::string, std::string>& bodies,
                      const std::string& collection_path, const t_sync_event_options& options);

// Puts back the entry the plan's remote operation on href had before the plan (an operation
// that failed or was refused).
void restore_entry(t_sync_state& state, const t_sync_plan& plan, const std::string& href);
// Sets the ETag the server gave for href after a successful operation.
void set_etag(t_sync_state& state, const std::string& href, const std::string& etag);
