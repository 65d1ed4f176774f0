// One sync: see the header.
#include "messages/sync_run.h"

#include "messages/sync_plan.h"
#include "platform/translatable.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
// A round that made new events is followed by one more listing, which takes the sync token
// past them (a server need not report the removal of an event made after the token it was
// given; one that was there at the token is reported); a refused write adds a round as well.
constexpr int max_rounds = 4;

// What the listing says has changed against the state: the removals, and the events to fetch.
struct t_listed_changes
{
    // Ready for the plan as they stand: a removal needs only its href, so no event here costs a
    // fetch.
    std::vector<t_remote_change> removed;
    std::vector<std::string> to_fetch;
};

// Compares by ETag alone, without reading a body. The map points into state.entries, so the state
// must not change while this runs; the result holds copies.
t_listed_changes changes_listed(const t_sync_state& state, const t_sync_listing& listing)
{
    std::unordered_map<std::string, const t_sync_entry*> known;
    for (const t_sync_entry& e : state.entries)
        known[e.href] = &e;
    t_listed_changes changes;
    std::unordered_set<std::string> listed;
    for (const t_sync_listed& l : listing.events)
    {
        listed.insert(l.href);
        const auto it = known.find(l.href);
        if (l.removed)
        {
            // A removal of an event the state never held has nothing to undo here and is dropped.
            if (it != known.end())
                changes.removed.push_back({l.href, "", true, {}, {}});
            continue;
        }
        // An entry with an empty ETag never counts as unchanged, even if the server gives none
        // either. sync_rounds relies on this: it clears an ETag to have the event fetched and
        // compared again.
        if (it != known.end() && !it->second->etag.empty() && it->second->etag == l.etag)
            continue;
        changes.to_fetch.push_back(l.href);
    }
    // Absence means removal only in a complete listing. With a and b in the state and only a
    // listed, b is removed; in a partial listing b is merely unchanged.
    if (listing.complete)
        for (const t_sync_entry& e : state.entries)
            if (!listed.count(e.href))
                changes.removed.push_back({e.href, "", true, {}, {}});
    return changes;
}
} // namespace

namespace
{
// Gives one key per occurrence, so a block that two occurrences land on comes twice.
std::vector<t_mess_key> repeating_blocks(const t_sync_state& state)
{
    std::vector<t_mess_key> keys;
    for (const t_sync_entry& e : state.entries)
        for (const t_sync_occurrence& o : e.occurrences)
            keys.push_back(o.key);
    return keys;
}

t_sync_outcome sync_rounds(t_sync_server& server, t_sync_local& local, t_sync_state& state,
                           const t_sync_event_options& options);
} // namespace

t_sync_outcome run_sync(t_sync_server& server, t_sync_local& local, t_sync_state& state,
                        const t_sync_event_options& options)
{
    t_sync_outcome outcome = sync_rounds(server, local, state, options);
    // Done after a failure too, since the state then still says which blocks are to be shown as
    // read-only.
    read_only_blocks(state, outcome);
    return outcome;
}

// Replaces both lists rather than adding to them. The shared blocks are appended to read_only, so
// a block that is both repeating and shared is in it more than once.
void read_only_blocks(const t_sync_state& state, t_sync_outcome& outcome)
{
    outcome.read_only = repeating_blocks(state);
    outcome.shared = shared_blocks(state);
    outcome.read_only.insert(outcome.read_only.end(), outcome.shared.begin(), outcome.shared.end());
}

namespace
{
// Each round lists, fetches, plans, changes the store, takes over the planned state and then
// writes to the server, undoing in the state whatever did not go through. The outcome's counts and
// conflicts add up over the rounds. An error before the plan leaves the state as the previous
// round left it.
t_sync_outcome sync_rounds(t_sync_server& server, t_sync_local& local, t_sync_state& state,
                           const t_sync_event_options& options)
{
    t_sync_outcome outcome;
    const std::string base = server.collection_path();
    for (int round = 0; round < max_rounds; ++round)
    {
        ++outcome.requests;
        const t_sync_listing listing = server.list(state.token);
        if (!listing.error.empty())
        {
            outcome.error = listing.error;
            outcome.unreachable = listing.unreachable;
            return outcome;
        }
        if (listing.events.size() > max_sync_events)
        {
            outcome.error =
                with_arguments(translated("sync_run", "The calendar holds more than %1 events."),
                               {std::to_string(max_sync_events)});
            return outcome;
        }
        const t_listed_changes listed = changes_listed(state, listing);
        // The plan is made from this one reading of the store; apply is what finds out whether a
        // block has changed since.
        const t_local_texts texts = local.texts();

        std::vector<t_remote_change> changes = listed.removed;
        std::vector<t_remote_change> fetched_or_removed = changes;
        // Events still to be fetched stand in by href alone, so that bodies_needed can tell which
        // ones the server reports as changed. They stay out of changes until their texts are
        // there.
        for (const std::string& href : listed.to_fetch)
            fetched_or_removed.push_back({href, "", false, {}, {}});
        const std::vector<std::string> needed = bodies_needed(state, texts, fetched_or_removed);
        std::vector<std::string> asked = listed.to_fetch;
        // Both kinds go in one request, so a round makes at most one fetch.
        asked.insert(asked.end(), needed.begin(), needed.end());
        std::unordered_map<std::string, t_sync_fetched> fetched;
        if (!asked.empty())
        {
            ++outcome.requests;
            t_sync_fetch fetch = server.fetch(asked);
            if (!fetch.error.empty())
            {
                outcome.error = fetch.error;
                outcome.unreachable = fetch.unreachable;
                return outcome;
            }
            for (t_sync_fetched& f : fetch.events)
                fetched[f.href] = std::move(f);
        }
        std::unordered_set<std::string> known;
        for (const t_sync_entry& e : state.entries)
            known.insert(e.href);
        for (const std::string& href : listed.to_fetch)
        {
            // An event listed but not returned has gone in between. It is a removal if the state
            // has it; otherwise there is nothing to forget.
            const auto it = fetched.find(href);
            if (it == fetched.end())
            {
                if (known.count(href))
                    changes.push_back({href, "", true, {}, {}});
                continue;
            }
            changes.push_back({href, it->second.etag, false,
                               read_remote_event(it->second.body, options), it->second.body});
        }
        // These events were listed as unchanged, but may have changed by the time they are
        // fetched. If the state has ETag "e1" and the fetch gives "e1" or none, the text serves as
        // the base for sending our change. If it gives "e2", the event joins the changes, so that
        // the plan sees both sides as changed.
        std::unordered_map<std::string, std::string> bodies;
        for (const std::string& href : needed)
        {
            const auto it = fetched.find(href);
            if (it == fetched.end())
                changes.push_back({href, "", true, {}, {}}); // gone since it was listed
            else if (it->second.etag.empty() || it->second.etag ==
                                                    [&]
                                                    {
                                                        for (const t_sync_entry& e : state.entries)
                                                            if (e.href == href)
                                                                return e.etag;
                                                        return std::string();
                                                    }())
                bodies[href] = it->second.body;
            else
                changes.push_back({href, it->second.etag, false,
                                   read_remote_event(it->second.body, options), it->second.body});
        }

        const t_sync_plan plan = plan_sync(state, texts, changes, bodies, base, options);

        // Here first: a change the user made meanwhile keeps its block out of this round.
        const std::vector<bool> applied =
            plan.local.empty() ? std::vector<bool>{} : local.apply(plan.local, plan.conflicts);
        std::unordered_set<t_mess_key, t_mess_key_hash> refused;
        // A change without an answer in applied counts as refused.
        for (std::size_t i = 0; i < plan.local.size(); ++i)
            if (i < applied.size() && applied[i])
                ++outcome.received;
            else
                refused.insert(plan.local[i].key);
        // A conflict whose text did not get into the store is not reported.
        for (const t_sync_conflict& c : plan.conflicts)
            if (!refused.count(c.key))
                outcome.conflicts.push_back(c);

        // The planned state assumes that every operation succeeds, so from here on each one that
        // does not must be taken back out of it.
        state = plan.state;
        state.token = listing.token;
        if (!refused.empty())
        {
            // Those blocks are compared afresh with every event at the next sync.
            state.token.clear();
            for (t_sync_entry& e : state.entries)
                if (refused.count(e.key))
                    e.etag.clear();
        }

        bool again = false;         // made new events: one more listing takes the token past
        bool refused_write = false; // 412: compared afresh in the next round
        for (std::size_t i = 0; i < plan.remote.size(); ++i)
        {
            const t_remote_op& op = plan.remote[i];
            if (refused.count(op.key))
            {
                restore_entry(state, plan, op.href);
                // Must follow restore_entry, which brings back the entry with its old ETag and so
                // undoes the clearing above.
                set_etag(state, op.href, "");
                continue;
            }
            ++outcome.requests;
            const t_sync_answer answer = op.kind == t_remote_op_kind::put
                                             ? server.put(op.href, op.body, op.if_match)
                                             : server.remove(op.href, op.if_match);
            switch (answer.status)
            {
            case t_sync_status::done:
                ++outcome.sent;
                // The plan could not know this ETag. Without it the next listing would take our
                // own write for a change and fetch it.
                if (op.kind == t_remote_op_kind::put)
                    set_etag(state, op.href, answer.etag);
                // An empty if_match marks an event that did not exist before.
                if (op.kind == t_remote_op_kind::put && op.if_match.empty())
                    again = true;
                break;
            case t_sync_status::gone:
                // An event to be removed that is already gone is the result wanted, so it counts
                // as sent. A put to a gone event is treated as a conflict instead.
                if (op.kind == t_remote_op_kind::remove)
                {
                    ++outcome.sent;
                    break;
                }
                [[fallthrough]];
            case t_sync_status::conflict:
                // Changed there since it was read: the next round compares it afresh.
                restore_entry(state, plan, op.href);
                // The token just taken from the listing is dropped as well, so that the next
                // listing does not start from it.
                state.token.clear();
                refused_write = true;
                break;
            case t_sync_status::failed:
                // Neither this operation nor the later ones took place, so their entries go back.
                // If the third of five fails, the third to fifth are restored and the first two
                // stay as done.
                for (std::size_t j = i; j < plan.remote.size(); ++j)
                    restore_entry(state, plan, plan.remote[j].href);
                outcome.error = answer.error;
                outcome.unreachable = answer.unreachable;
                return outcome;
            }
        }
        // Blocks the store refused do not cause another round by themselves; they wait for the
        // next sync.
        if (!again && !refused_write)
            return outcome;
        if (round + 1 == max_rounds && !refused_write)
            return outcome; // in step; the token catches up at the next sync
    }
    // Reached only when the last round still had a refused write. What was sent or received before
    // stays in the state.
    outcome.error =
        translated("sync_run", "The server kept refusing changes; they go at the next sync.");
    return outcome;
}
} // namespace
