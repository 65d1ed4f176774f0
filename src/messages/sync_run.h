// One sync: the collection listed, the changed events fetched, the plan (sync_plan.h) made
// and carried out, here first and then on the server, in at most three rounds (a refused
// write, 412, is taken up again in the next round). Whatever stops it, the state it leaves
// is true to both sides, so that the next sync sends nothing twice and loses nothing.
#pragma once

#include "messages/sync_events.h"
#include "messages/t_sync_local.h"
#include "messages/t_sync_server.h"
#include "messages/t_sync_state.h"

#include <cstddef>
#include <string>
#include <vector>

struct t_sync_outcome
{
    std::string error;        // empty when both sides are in step
    bool unreachable = false; // the error is that the server could not be reached
    std::size_t sent = 0;     // events written or removed on the server
    std::size_t received = 0; // changes made in the store
    std::vector<t_sync_conflict> conflicts;
    std::size_t requests = 0; // calls to the server
    // The blocks that repeating events made elsewhere show, and those that more than one event
    // lands on: changed only where they were made.
    std::vector<t_mess_key> read_only;
    std::vector<t_mess_key> shared; // of those, the ones more than one event lands on
};

// The most events a collection may hold for the sync.
constexpr std::size_t max_sync_events = 100000;

// The blocks the state's events make read-only here (see t_sync_outcome::read_only): what a
// window shows before its first sync, or while the server cannot be reached.
void read_only_blocks(const t_sync_state& state, t_sync_outcome& outcome);

// Runs the sync; state is the last agreed one on entry and the new one on return, also when
// it failed (then it holds what was done).
t_sync_outcome run_sync(t_sync_server& server, t_sync_local& local, t_sync_state& state,
                        const t_sync_event_options& options);
