// The sync's decisions: see the header.
#include "messages/sync_plan.h"

#include "messages/blk_date_time.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace
{
// Decides what a sync has to change in the store and on the server, and carries none of it out.
// plan_sync fills a t_planner, whose run lays the server's changes over the old entries, gathers
// events and local messages by block, settles the blocks one after another and then the repeating
// events. A block is settled by comparing the text last agreed, the local text and the server's.
// The outcome is local changes, requests and the next state; restore_entry and set_etag then
// adjust that state by href, from what plan.before noted or with a new etag.
bool binds_block(t_sync_event_kind kind)
{
    return kind == t_sync_event_kind::own || kind == t_sync_event_kind::foreign;
}

// The order in which a block that more than one event lands on shows their texts: this
// program's event first, then by path, alike on every copy.
bool shown_before(t_sync_event_kind a_kind, const std::string& a_href, t_sync_event_kind b_kind,
                  const std::string& b_href)
{
    // Own against foreign decides before the path does: an own event at "/c/z.ics" comes before a
    // foreign one at "/c/a.ics".
    const bool a_own = a_kind == t_sync_event_kind::own;
    const bool b_own = b_kind == t_sync_event_kind::own;
    if (a_own != b_own)
        return a_own;
    return a_href < b_href;
}

// Whether the block has begun: its messages go by expiry, never by the server's word.
bool has_begun(const t_mess_key& key, t_date_time now)
{
    // A key that gives no valid time counts as begun, and so does a block starting exactly now. In
    // both cases a missing message is neither filled in from the server nor removed there.
    const auto start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    return !start || *start <= now;
}

// The working state of one plan. It holds references to plan_sync's arguments and pointers into
// them, so it must not outlive that call, and the old entries must stay where they are while it
// runs.
struct t_planner
{
    const t_sync_state& old;
    const t_local_texts& local;
    const std::unordered_map<std::string, std::string>& bodies;
    const std::string& collection_path;
    const t_sync_event_options& options;

    t_sync_plan plan;
    // Starts as the old entries with the server's changes laid over them, and ends as the new
    // state. For a changed event agreed first holds the server's new text, while the old entry
    // still has the text of the last sync. A std::map keeps references to its entries valid when
    // others are added, which block and shared_block rely on.
    std::map<std::string, t_sync_entry> next; // by href
    std::map<std::string, const t_remote_change*> changed;
    std::map<std::string, const t_sync_entry*> old_by_href;
    std::unordered_set<t_mess_key, t_mess_key_hash> bound_keys; // after the blocks are done

    // Null means the block has no message here, which callers treat differently from a message
    // with another text.
    const std::string* local_text(const t_mess_key& key) const
    {
        const auto it = local.find(key);
        return it == local.end() ? nullptr : &it->second;
    }

    void note_before(const std::string& href)
    {
        // The first note for an href stays. It is taken from the old entries and not from next,
        // which may already hold the server's new version; no value means the event was unknown at
        // the last sync.
        if (plan.before.count(href))
            return;
        const auto it = old_by_href.find(href);
        plan.before[href] =
            it == old_by_href.end() ? std::nullopt : std::optional<t_sync_entry>(*it->second);
    }

    void set_local(const t_mess_key& key, const std::string* expected, const std::string& text)
    {
        // expected is the local text the decision was based on, or no value when the block had no
        // message. An empty text asks for the message to be removed.
        plan.local.push_back(
            {key, expected ? std::optional<std::string>(*expected) : std::nullopt, text});
    }

    // Sends text as the block's event at href: a fresh event of ours, or the event made
    // elsewhere with its summary changed. False when that event's text is not at hand.
    bool put(const std::string& href, t_sync_event_kind kind, const t_mess_key& key,
             const std::string& text, const std::string& if_match, const std::string* body)
    {
        std::string content;
        if (kind == t_sync_event_kind::foreign)
        {
            // Only the summary of a foreign event may change, so its full text is needed. The
            // return comes before anything is noted or queued, so a put that fails leaves the plan
            // as it was.
            const auto changed_body = body ? with_summary(*body, text, options) : std::nullopt;
            if (!changed_body)
                return false;
            content = *changed_body;
        }
        else
            content = own_event_body(key, text, options);
        note_before(href);
        plan.remote.push_back({t_remote_op_kind::put, href, if_match, std::move(content), key});
        return true;
    }

    // The href it went to, or empty when it waits.
    std::string put_new_own(const t_mess_key& key, const std::string& text)
    {
        // The href follows from the key alone, so a block has just one place for an event made
        // here.
        const std::string href = collection_path + own_event_name(key);
        if (const auto it = next.find(href);
            it != next.end() && it->second.kind != t_sync_event_kind::own)
        {
            // Our place for this block holds something else: it waits (it will not fit).
            return {};
        }
        // The result can be ignored, since put fails only for foreign events. if_match is empty
        // because no etag is known for the new event.
        put(href, t_sync_event_kind::own, key, text, "", nullptr);
        next[href] = {href, "", t_sync_event_kind::own, key, text, {}};
        return href;
    }

    // The iCalendar text of the event at href, if this sync has it.
    const std::string* body_of(const std::string& href) const
    {
        // A changed event brought its text along with the change, and that is newer than anything
        // fetched for the old entry, so it is looked up first.
        if (const auto change = changed.find(href); change != changed.end())
            return &change->second->body;
        if (const auto body = bodies.find(href); body != bodies.end())
            return &body->second;
        return nullptr;
    }

    void conflict(const t_mess_key& key, const std::string& mine, const std::string& theirs,
                  t_sync_entry& entry, const std::string* body)
    {
        // Both sides get the same joined text: "Lunch" here and "Dentist" there become "Lunch /
        // Dentist" in the store and in the event.
        const std::string both = conflict_text(mine, theirs);
        if (!put(entry.href, entry.kind, key, both, entry.etag, body))
        {
            // The event cannot be sent now: both stay here, and go at the next sync.
            set_local(key, &mine, both);
            // With the server's text as the agreed one, the joined local text differs from it at
            // the next sync and is sent then as an ordinary local change.
            entry.agreed = theirs;
            plan.conflicts.push_back({key, mine, theirs});
            return;
        }
        set_local(key, &mine, both);
        // theirs can be a reference to entry.agreed itself, as in block's first case, so the
        // conflict has to be recorded before agreed is overwritten on the next line.
        plan.conflicts.push_back({key, mine, theirs});
        entry.agreed = both;
        // The old etag has already gone into the request as if_match. It no longer describes the
        // event once that is written, so it stays empty until set_etag fills it.
        entry.etag.clear();
    }

    // changed must be filled before run is called. run calls block once per key, and repeating
    // only after the blocks are settled, because it reads bound_keys.
    void run();
    void block(const t_mess_key& key, const std::vector<const t_sync_entry*>& old_entries,
               std::vector<std::string> there);
    void shared_block(const t_mess_key& key, const t_sync_entry* old_entry,
                      const std::optional<std::string>& old_shown, std::vector<std::string> there);
    void repeating(const std::string& href);
};

void t_planner::run()
{
    for (const t_sync_entry& e : old.entries)
    {
        old_by_href[e.href] = &e;
        next[e.href] = e;
    }
    // A removed event leaves next but stays in old.entries, which is how block can still tell what
    // it used to show.
    for (const auto& [href, change] : changed)
    {
        if (change->removed)
        {
            next.erase(href);
            continue;
        }
        t_sync_entry entry{href,
                           change->etag,
                           change->event.kind,
                           change->event.key,
                           change->event.text,
                           change->event.occurrences};
        // These two kinds belong to no single block, so a key is not kept for them, and only a
        // repeating entry keeps occurrences.
        if (entry.kind == t_sync_event_kind::repeating || entry.kind == t_sync_event_kind::ignored)
            entry.key = {};
        if (entry.kind != t_sync_event_kind::repeating)
            entry.occurrences.clear();
        next[href] = std::move(entry);
    }

    // The blocks: those bound before, those the server's events land on now, those the store
    // has messages on.
    std::map<t_mess_key, std::vector<const t_sync_entry*>,
             bool (*)(const t_mess_key&, const t_mess_key&)>
        blocks(
            [](const t_mess_key& a, const t_mess_key& b)
            {
                return std::tie(a.yr, a.mth, a.day, a.hr, a.qtr_hr) <
                       std::tie(b.yr, b.mth, b.day, b.hr, b.qtr_hr);
            });
    std::map<t_mess_key, std::vector<std::string>, decltype(blocks.key_comp())> there(
        blocks.key_comp());
    // The old entries are listed by the block they were on, so an event that moved from 9:00 to
    // 10:00 has both blocks looked at: the old one finds it gone, the new one finds it added.
    for (const t_sync_entry& e : old.entries)
        if (binds_block(e.kind))
            blocks[e.key].push_back(&e);
    for (const auto& [href, entry] : next)
        if (binds_block(entry.kind))
        {
            // Makes sure the block is visited even when no old entry was on it; its list of old
            // entries is then empty.
            blocks[entry.key];
            there[entry.key].push_back(href);
        }
    std::set<std::pair<t_mess_key, std::string>,
             bool (*)(const std::pair<t_mess_key, std::string>&,
                      const std::pair<t_mess_key, std::string>&)>
        occurrence_texts(
            [](const auto& a, const auto& b)
            {
                return std::tie(a.first.yr, a.first.mth, a.first.day, a.first.hr, a.first.qtr_hr,
                                a.second) < std::tie(b.first.yr, b.first.mth, b.first.day,
                                                     b.first.hr, b.first.qtr_hr, b.second);
            });
    // The old occurrences are collected as well as the new. If a series with "Yoga" moves from
    // 9:00 to 10:00, the message still at 9:00 matches an old pair, so it is not taken for a new
    // message and sent as an event, and repeating can remove it.
    for (const t_sync_entry& e : old.entries)
        for (const t_sync_occurrence& o : e.occurrences)
            occurrence_texts.insert({o.key, o.text});
    for (const auto& [href, entry] : next)
        for (const t_sync_occurrence& o : entry.occurrences)
            occurrence_texts.insert({o.key, o.text});
    // The text has to match as well as the block: a message changed from "Yoga" to "Yoga, bring
    // mat" is no longer the occurrence's and gets a block of its own.
    for (const auto& [key, text] : local)
        if (!occurrence_texts.count({key, text}) &&
            try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr)) // no event without
            blocks[key];                                                     // a real block

    for (const auto& [key, old_entries] : blocks)
    {
        const auto it = there.find(key);
        block(key, old_entries, it == there.end() ? std::vector<std::string>{} : it->second);
    }
    // Read from next only now, since settling the blocks can add events and drop others.
    for (const auto& [href, entry] : next)
        if (binds_block(entry.kind))
            bound_keys.insert(entry.key);
    for (const auto& [href, change] : changed)
        repeating(href);

    plan.state.collection = old.collection;
    plan.state.token = old.token;
    // Moves the entries out of next, so nothing may read them after this step.
    for (auto& [href, entry] : next)
        plan.state.entries.push_back(std::move(entry));
}

// Settles one block in this order: several events there now, the same single event as before,
// another event than before, no event at all. old_entry_list is what was on the block at the last
// sync, there the hrefs on it now.
void t_planner::block(const t_mess_key& key, const std::vector<const t_sync_entry*>& old_entry_list,
                      std::vector<std::string> there)
{
    const std::string* mine = local_text(key);
    const bool begun = has_begun(key, options.now);

    // What the block showed at the last sync: the text of its one event, or the texts of its
    // events joined.
    std::vector<const t_sync_entry*> old_entries = old_entry_list;
    // Sorted as shared_block sorts, so that with the same events and texts old_shown equals the
    // text that was put into the store: "Call Ann" and "Dentist" give "Call Ann / Dentist".
    std::sort(old_entries.begin(), old_entries.end(),
              [](const t_sync_entry* a, const t_sync_entry* b)
              { return shown_before(a->kind, a->href, b->kind, b->href); });
    std::optional<std::string> old_shown;
    for (const t_sync_entry* e : old_entries)
        old_shown = old_shown ? conflict_text(*old_shown, e->agreed) : e->agreed;
    // Null when the block had several events or none, since then no single agreed text can be
    // compared with.
    const t_sync_entry* const old_entry = old_entries.size() == 1 ? old_entries.front() : nullptr;

    if (there.size() > 1)
    {
        shared_block(key, old_entry, old_shown, std::move(there));
        return;
    }
    const std::string chosen = there.empty() ? std::string() : there.front();

    if (old_entry && chosen == old_entry->href)
    {
        t_sync_entry& entry = next[chosen];
        const std::string& agreed = old_entry->agreed;
        const auto change = changed.find(chosen);
        // The server has nothing new for this event, so the local text alone decides: equal is
        // nothing to do, different is a put, missing is a removal.
        if (change == changed.end())
        {
            if (mine && *mine == agreed)
                return;
            if (mine)
            {
                const auto body = bodies.find(chosen);
                if (put(chosen, entry.kind, key, *mine, entry.etag,
                        body == bodies.end() ? nullptr : &body->second))
                {
                    // Reached only when the put was queued. Otherwise agreed keeps the old text,
                    // and the local change is noticed again at the next sync.
                    entry.agreed = *mine;
                    entry.etag.clear();
                }
                return;
            }
            if (begun)
                return; // gone by expiry: the server keeps it
            // Note and request come before the erase, because entry is a reference into next and
            // its etag is gone afterwards.
            note_before(chosen);
            plan.remote.push_back({t_remote_op_kind::remove, chosen, entry.etag, "", key});
            next.erase(chosen);
            return;
        }
        const std::string& theirs = entry.agreed; // the server's new text
        if (mine && *mine == theirs)
            return;
        if (!mine)
        {
            if (!begun)
                set_local(key, nullptr, theirs); // the change wins over the removal
            return;
        }
        // Nothing was changed here since the last sync, so the server's text is taken over: agreed
        // "Tea", here "Tea", there "Coffee" gives "Coffee".
        if (*mine == agreed)
        {
            set_local(key, mine, theirs);
            return;
        }
        conflict(key, *mine, theirs, entry, &change->second->body);
        return;
    }

    if (!chosen.empty())
    {
        // An event the last sync did not have on this block.
        t_sync_entry& entry = next[chosen];
        const std::string theirs = entry.agreed;
        if (!mine)
        {
            // A block that has begun stays empty, so a message that has expired is not brought
            // back.
            if (!begun)
                set_local(key, nullptr, theirs);
            return;
        }
        if (*mine == theirs)
            return;
        // The local text is still what the block showed, so it holds no change of its own. If
        // "Call Ann / Dentist" was shown and the Dentist event is gone, the message becomes "Call
        // Ann".
        if (old_shown && *mine == *old_shown)
        {
            set_local(key, mine, theirs); // also the one event left of a shared block
            return;
        }
        conflict(key, *mine, theirs, entry, body_of(chosen));
        return;
    }

    // No event shows the block now.
    if (old_shown)
    {
        if (!mine)
            return;
        if (*mine == *old_shown)
        {
            set_local(key, mine, ""); // removed there
            return;
        }
        put_new_own(key, *mine); // changed here: the change survives the removal
        return;
    }
    // A message the last sync knew no event for on this block: it is sent as a new one.
    if (mine)
        put_new_own(key, *mine);
}

void t_planner::shared_block(const t_mess_key& key, const t_sync_entry* old_entry,
                             const std::optional<std::string>& old_shown,
                             std::vector<std::string> there)
{
    // Every href in there has an entry in next, so next[...] finds it and adds nothing; an href
    // pushed later comes from put_new_own, which made its entry first.
    const auto in_order = [&](std::vector<std::string>& hrefs)
    {
        std::sort(hrefs.begin(), hrefs.end(),
                  [&](const std::string& a, const std::string& b)
                  { return shown_before(next[a].kind, a, next[b].kind, b); });
    };
    // Reads next anew at each call, so the call after the pending change has been dealt with
    // includes that change.
    const auto joined = [&]
    {
        std::string text;
        for (std::size_t i = 0; i < there.size(); ++i)
            text = i == 0 ? next[there[i]].agreed : conflict_text(text, next[there[i]].agreed);
        return text;
    };
    in_order(there);
    const std::string* mine = local_text(key);

    // A change made here that the server has not had: before the block came to show more than
    // one event it was an ordinary message, changed here (or the store was changed by hand).
    const bool pending =
        mine && (!old_shown || *mine != *old_shown) && *mine != joined() &&
        std::none_of(there.begin(), there.end(),
                     [&](const std::string& h) { return next[h].agreed == *mine; });
    // Example: "Lunch" was agreed, the message now reads "Lunch 1pm", and a "Dentist" event has
    // joined the block. The message is neither the old text, nor "Lunch / Dentist", nor the text
    // of one of the events, so it has to be sent. A text that equals one event's is already on the
    // server.
    if (pending)
    {
        // It goes to the event the block showed alone, else to this program's event of the
        // block, else as a new event of this program.
        std::string target;
        if (old_entry && std::find(there.begin(), there.end(), old_entry->href) != there.end())
            target = old_entry->href;
        else
            for (const std::string& href : there)
                if (next[href].kind == t_sync_event_kind::own)
                    target = href;
        if (target.empty())
        {
            if (const std::string href = put_new_own(key, *mine); !href.empty())
            {
                there.push_back(href);
                in_order(there);
            }
        }
        else
        {
            t_sync_entry& entry = next[target];
            // True when the server still has the agreed text of that event, so the local text may
            // simply replace it. Had the server changed "Lunch" to "Late lunch", the event would
            // get "Lunch 1pm / Late lunch" instead.
            const bool only_mine =
                old_entry && target == old_entry->href && entry.agreed == old_entry->agreed;
            const std::string text = only_mine ? *mine : conflict_text(*mine, entry.agreed);
            if (put(target, entry.kind, key, text, entry.etag, body_of(target)))
            {
                // Has to come before agreed is overwritten, since it records the server's text
                // from there.
                if (!only_mine)
                    plan.conflicts.push_back({key, *mine, entry.agreed});
                entry.agreed = text;
                entry.etag.clear();
            }
            else if (const std::string href = put_new_own(key, *mine); !href.empty())
            {
                there.push_back(href); // that event's text is not at hand: the change goes alone
                in_order(there);
            }
        }
    }

    // The block shows every event's text, and is changed where they were made.
    const std::string text = joined();
    // The store gets the joined text only where it differs, and a block that has begun is not
    // filled again.
    if (!mine)
    {
        if (!has_begun(key, options.now))
            set_local(key, nullptr, text);
    }
    else if (*mine != text)
        set_local(key, mine, text);
}

// Brings the messages of one changed resource in line with its occurrences, comparing those that
// were applied at the last sync with those it has now. It also covers a resource that stopped
// repeating or was removed, for which now is empty.
void t_planner::repeating(const std::string& href)
{
    const auto old_it = old_by_href.find(href);
    const std::vector<t_sync_occurrence> none;
    const std::vector<t_sync_occurrence>& before =
        old_it != old_by_href.end() ? old_it->second->occurrences : none;
    const auto next_it = next.find(href);
    const bool repeats_now =
        next_it != next.end() && next_it->second.kind == t_sync_event_kind::repeating;
    const std::vector<t_sync_occurrence> now = repeats_now ? next_it->second.occurrences : none;
    if (before.empty() && now.empty())
        return;

    const auto bound = [&](const t_mess_key& key) { return bound_keys.count(key) > 0; };
    const auto old_text_at = [&](const t_mess_key& key) -> const std::string*
    {
        for (const t_sync_occurrence& o : before)
            if (o.key == key)
                return &o.text;
        return nullptr;
    };
    // A message is taken away only while it still has the occurrence's exact text and no present
    // occurrence falls on its block. Where one does, the loop below replaces the text, so the
    // block does not get two changes.
    for (const t_sync_occurrence& o : before)
    {
        const std::string* mine = local_text(o.key);
        const bool stays = std::find(now.begin(), now.end(), o) != now.end();
        if (mine && *mine == o.text && !stays &&
            std::none_of(now.begin(), now.end(), [&](const auto& n) { return n.key == o.key; }))
            set_local(o.key, mine, "");
    }
    std::vector<t_sync_occurrence> applied;
    for (const t_sync_occurrence& o : now)
    {
        // A block with a single event of its own goes before a series, so the occurrence is not
        // shown there.
        if (bound(o.key))
            continue;
        const std::string* mine = local_text(o.key);
        const std::string* was = old_text_at(o.key);
        // An empty block gets the text, and a message that still has the series' former text is
        // changed to the new one. One that already has the new text needs no change but counts as
        // applied.
        if (!mine)
            set_local(o.key, nullptr, o.text);
        else if (*mine == o.text)
            ;
        else if (was && *mine == *was)
            set_local(o.key, mine, o.text);
        else
            continue; // the user's own message stays there
        applied.push_back(o);
    }
    // Only the occurrences that were applied are kept, so a message the user wrote on a skipped
    // block is not taken for the series' own at a later sync.
    if (repeats_now)
        next_it->second.occurrences = std::move(applied);
}
} // namespace

std::string conflict_text(const std::string& mine, const std::string& theirs)
{
    // Also joins the events of a shared block, one after another from the left: "a", "b" and "c"
    // give "a / b / c". The order of the arguments shows in the text.
    return mine + " / " + theirs;
}

std::vector<t_mess_key> shared_blocks(const t_sync_state& state)
{
    std::unordered_map<t_mess_key, int, t_mess_key_hash> events;
    std::vector<t_mess_key> keys;
    // The key is added at exactly the second event, so a block with three is still listed once.
    // The kind is tested first, so that entries without a key are not counted together.
    for (const t_sync_entry& e : state.entries)
        if (binds_block(e.kind) && ++events[e.key] == 2)
            keys.push_back(e.key);
    return keys;
}

std::vector<std::string> bodies_needed(const t_sync_state& state, const t_local_texts& local,
                                       const std::vector<t_remote_change>& changes)
{
    std::set<std::string> changed;
    for (const t_remote_change& c : changes)
        changed.insert(c.href);
    std::vector<std::string> needed;
    const std::vector<t_mess_key> shared = shared_blocks(state);
    for (const t_sync_entry& e : state.entries)
    {
        // An own event is written anew from its key, and a changed one came with its text, so
        // neither has to be fetched.
        if (e.kind != t_sync_event_kind::foreign || changed.count(e.href) ||
            std::find(shared.begin(), shared.end(), e.key) != shared.end())
            continue; // a block of more than one event is not sent from here
        // A message missing here asks for no body, since a removal does not need one. If a listed
        // body is not passed to plan_sync, put returns false and the change waits.
        const auto it = local.find(e.key);
        if (it != local.end() && it->second != e.agreed)
            needed.push_back(e.href);
    }
    return needed;
}

t_sync_plan plan_sync(const t_sync_state& state, const t_local_texts& local,
                      const std::vector<t_remote_change>& changes,
                      const std::unordered_map<std::string, std::string>& bodies,
                      const std::string& collection_path, const t_sync_event_options& options)
{
    t_planner planner{state, local, bodies, collection_path, options, {}, {}, {}, {}, {}};
    // Has to be done before run. The pointers refer to the caller's vector, and if an href occurs
    // twice the later change counts.
    for (const t_remote_change& c : changes)
        planner.changed[c.href] = &c;
    planner.run();
    return std::move(planner.plan);
}

void restore_entry(t_sync_state& state, const t_sync_plan& plan, const std::string& href)
{
    // Puts an entry back to what it was before the plan, for a request that did not go through: a
    // known event gets its old agreed text and etag again, so the change is planned anew, and a
    // new event's entry is dropped. An href without a note is treated as new, so pass only those
    // of plan.remote.
    auto& entries = state.entries;
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const t_sync_entry& e) { return e.href == href; });
    const auto before = plan.before.find(href);
    const bool had = before != plan.before.end() && before->second;
    if (at != entries.end())
    {
        if (had)
            *at = *before->second;
        else
            entries.erase(at);
    }
    else if (had)
        entries.push_back(*before->second);
}

void set_etag(t_sync_state& state, const std::string& href, const std::string& etag)
{
    // Fills the etag that a put left empty, which later serves as if_match for the event. An href
    // with no entry changes nothing.
    for (t_sync_entry& e : state.entries)
        if (e.href == href)
            e.etag = etag;
}
