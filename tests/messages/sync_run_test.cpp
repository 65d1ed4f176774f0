// The sync's rules carried out between two stores and one collection kept in memory: what
// reaches the other side, what a conflict leaves, and that a sync cut short loses nothing and
// sends nothing twice.
#include "messages/sync_run.h"

#include "messages/sync_events.h"
#include "messages/sync_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The clock stands still at 20 March 2031, 10:40. Both shared keys lie on the next day, so their
// blocks have not begun and a removal of them is sent on; a key of 19 March is already past.
const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);
const t_sync_event_options options{"UTC", now, 2031};
// A -1 stands for a part the key leaves open: this one is the whole of 21 March, the next one the
// hour from 9 on the same day. They are two separate blocks, so a message on one must not touch
// the other.
const t_mess_key day{2031, 3, 21, -1, -1};
const t_mess_key hour{2031, 3, 21, 9, -1};

// A CalDAV collection in memory: ETags count up, every change is logged, and the token is the
// length of the log.
class t_memory_server : public t_sync_server
{
public:
    struct t_event
    {
        std::string etag;
        std::string body;
    };
    std::map<std::string, t_event> events;
    std::vector<std::string> log; // href of each change
    // Counted in failing(), and there only while fail_from_request is 0 or more; in the other
    // tests it stays 0.
    int requests = 0;
    // Counts the writes that were accepted, also one whose answer is then lost. Refused writes and
    // changes made through store() directly are left out, so a test can tell a side's own sending
    // from another client's.
    int puts = 0;
    int deletes = 0;
    int fail_from_request = -1; // from this request on every call fails
    // Good for one write: put() stores the event first, then clears this and reports a failure, so
    // the server holds something the sender believes undelivered.
    bool lose_next_put_answer = false;
    // When false, the listing carries an empty token, so the next one is complete again and
    // removals can be noticed only by what is absent.
    bool keeps_tokens = true;

    std::string collection_path() override { return "/cal/"; }

    // Answers with the changes since the token, or with the whole collection when the token is
    // empty, longer than the log or not kept. With token "3" and a log of five entries, the hrefs
    // in log[3] and log[4] are reported, and the new token is "5".
    t_sync_listing list(const std::string& token) override
    {
        if (failing())
            return {"down", true, false, "", {}};
        t_sync_listing listing;
        listing.token = keeps_tokens ? std::to_string(log.size()) : "";
        std::size_t from = 0;
        if (keeps_tokens && !token.empty() && std::stoul(token) <= log.size())
            from = std::stoul(token);
        else
        {
            // A complete listing names no removed events. The caller has to compare it with what
            // it knew before to find out what has gone.
            listing.complete = true;
            for (const auto& [href, e] : events)
                listing.events.push_back({href, e.etag, false});
            return listing;
        }
        // The map folds several changes of one href into one entry and sorts them by href. The
        // entry then tells the state of now, not the steps: an event changed twice and then
        // deleted is listed once, as removed and with an empty ETag.
        std::map<std::string, bool> seen;
        for (std::size_t i = from; i < log.size(); ++i)
            seen[log[i]] = true;
        for (const auto& [href, _] : seen)
        {
            const auto it = events.find(href);
            listing.events.push_back(
                {href, it == events.end() ? "" : it->second.etag, it == events.end()});
        }
        return listing;
    }

    // An href that no longer exists is left out of the answer without an error, so the result may
    // be shorter than the request.
    t_sync_fetch fetch(const std::vector<std::string>& hrefs) override
    {
        if (failing())
            return {"down", true, {}};
        t_sync_fetch fetch;
        for (const std::string& href : hrefs)
            if (const auto it = events.find(href); it != events.end())
                fetch.events.push_back({href, it->second.etag, it->second.body});
        return fetch;
    }

    // An empty if_match means "create" and is refused when the event exists; a filled one means
    // "replace exactly this version". The missing event must be dealt with before the ETags are
    // compared, because the iterator then points at nothing.
    t_sync_answer put(const std::string& href, const std::string& body,
                      const std::string& if_match) override
    {
        if (failing())
            return {t_sync_status::failed, "", "down", true};
        const auto it = events.find(href);
        if (if_match.empty() && it != events.end())
            return {t_sync_status::conflict, "", ""};
        if (!if_match.empty() && it == events.end())
            return {t_sync_status::gone, "", ""};
        if (!if_match.empty() && it->second.etag != if_match)
            return {t_sync_status::conflict, "", ""};
        ++puts;
        store(href, body);
        // This comes after store(), so the write has really happened and is in the log when the
        // failure is reported. Testing the flag earlier would play a lost request instead of a
        // lost answer.
        if (lose_next_put_answer)
        {
            lose_next_put_answer = false;
            return {t_sync_status::failed, "", "connection lost"};
        }
        // The new ETag goes back to the writer, who can then recognise its own write in the next
        // listing without fetching the event.
        return {t_sync_status::done, events[href].etag, ""};
    }

    t_sync_answer remove(const std::string& href, const std::string& if_match) override
    {
        if (failing())
            return {t_sync_status::failed, "", "down", true};
        const auto it = events.find(href);
        if (it == events.end())
            return {t_sync_status::gone, "", ""};
        if (it->second.etag != if_match)
            return {t_sync_status::conflict, "", ""};
        ++deletes;
        events.erase(it);
        // The href stays in the log after the event is gone; that entry is what lets list() report
        // the removal to a side with an older token.
        log.push_back(href);
        return {t_sync_status::done, "", ""};
    }

    // A change made by another client.
    void store(const std::string& href, const std::string& body)
    {
        // The counter is shared by the whole collection and does not go back, so an event removed
        // and made again under the same href gets a different ETag. The quotes are part of the
        // ETag, as in HTTP.
        events[href] = {"\"" + std::to_string(++counter_) + "\"", body};
        log.push_back(href);
    }

    // The summary of the block's own event, or nothing.
    std::optional<std::string> summary_of(const t_mess_key& key) const
    {
        const auto it = events.find("/cal/" + own_event_name(key));
        if (it == events.end())
            return std::nullopt;
        return read_remote_event(it->second.body, options).text;
    }

private:
    // The order of the two conditions matters: with fail_from_request at -1 nothing is counted.
    // With 2, the first two calls are answered and the third and later ones fail, until the field
    // is set back to -1.
    bool failing() { return fail_from_request >= 0 && ++requests > fail_from_request; }
    int counter_ = 0;
};

// One copy of the program: its store and its sync state.
class t_side : public t_sync_local
{
public:
    t_mess_list store;
    // What a copy that has not synced yet knows: nothing but the collection's address. Tests
    // assign the same value again to play a state that was lost while the messages were kept.
    t_sync_state state{"http://127.0.0.1/cal/", "", {}};
    // Gathers the conflicts of several syncs and is not emptied between them, so a test can check
    // at the end which side was told.
    std::vector<t_sync_conflict> told;

    t_local_texts texts() override { return shown_texts(store); }
    // Returns one flag for each change, in the order given, so the caller can match results to
    // changes by position. The conflicts are recorded whatever the flags say.
    std::vector<bool> apply(const std::vector<t_local_op>& changes,
                            const std::vector<t_sync_conflict>& conflicts) override
    {
        std::vector<bool> done;
        for (const t_local_op& c : changes)
            done.push_back(apply_sync_change(store, c));
        told.insert(told.end(), conflicts.begin(), conflicts.end());
        return done;
    }

    // Plays the user typing into a block. The old message is deleted first, so the block ends with
    // the new text alone; an empty text leaves it at the deletion.
    void enter(const t_mess_key& k, const std::string& text)
    {
        delete_mess(store, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
        if (!text.empty())
            store.add({text, k.yr, k.mth, k.day, k.hr, k.qtr_hr});
    }
    std::optional<std::string> shown(const t_mess_key& k) const { return shown_text(store, k); }
    // The state is handed over to be updated, so the next call continues from where this one
    // ended, also after a sync that broke off.
    t_sync_outcome sync(t_sync_server& server) { return run_sync(server, *this, state, options); }
};

class sync_run_test : public ::testing::Test
{
protected:
    t_memory_server server;
    t_side a;
    t_side b;

    // A has to sync before B: A's sync puts the event on the server and B's first sync picks it
    // up. Afterwards both hold the same text and a state that knows the event, which is the common
    // base that later changes are judged against.
    void agree_on(const t_mess_key& key, const std::string& text)
    {
        a.enter(key, text);
        ASSERT_EQ(a.sync(server).error, "");
        ASSERT_EQ(b.sync(server).error, "");
        ASSERT_EQ(b.shown(key), text);
    }
};

TEST_F(sync_run_test, an_entry_reaches_the_other_side_and_its_change_and_removal_come_back)
{
    a.enter(hour, "Team meeting");
    const t_sync_outcome first = a.sync(server);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.sent, 1u);
    EXPECT_EQ(server.summary_of(hour), "Team meeting");
    EXPECT_EQ(b.sync(server).received, 1u);
    EXPECT_EQ(b.shown(hour), "Team meeting");

    b.enter(hour, "Team meeting in room 4");
    b.sync(server);
    a.sync(server);
    EXPECT_EQ(a.shown(hour), "Team meeting in room 4");

    b.enter(hour, "");
    b.sync(server);
    EXPECT_EQ(server.events.size(), 0u);
    a.sync(server);
    EXPECT_EQ(a.shown(hour), std::nullopt);
    // The store itself is empty too, so the removal has not left a hidden or blank message behind.
    EXPECT_EQ(a.store.count(), 0u);
}

// What each side does to a block both had agreed on, and what both show after A, B and A
// synced in turn.
struct t_rule_case
{
    const char* name;
    // Three cases in one field: no value means the side leaves the block alone, "" means it
    // removes the message, and other text replaces it.
    std::optional<std::string> a_enters; // "" removes
    std::optional<std::string> b_enters;
    std::optional<std::string> result; // nothing: the block is empty on both sides
    bool conflict;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages; without it
// the case would be printed as raw bytes.
void PrintTo(const t_rule_case& c, std::ostream* os)
{
    *os << c.name;
}

class sync_rules_test : public sync_run_test, public ::testing::WithParamInterface<t_rule_case>
{
};

TEST_P(sync_rules_test, both_sides_end_alike)
{
    const t_rule_case& c = GetParam();
    agree_on(day, "Dentist");
    if (c.a_enters)
        a.enter(day, *c.a_enters);
    if (c.b_enters)
        b.enter(day, *c.b_enters);
    // A's first sync sends its change, B's sync meets that change together with B's own and
    // settles the two, and A's second sync fetches the outcome. With two turns instead of three, A
    // would not have seen what B decided.
    for (t_side* side : {&a, &b, &a})
        ASSERT_EQ(side->sync(server).error, "");
    EXPECT_EQ(a.shown(day), c.result);
    EXPECT_EQ(b.shown(day), c.result);
    EXPECT_EQ(server.summary_of(day), c.result);
    EXPECT_EQ(b.told.size(), c.conflict ? 1u : 0u);
    // A syncs first and finds nothing changed on the server, and by its second turn it has no
    // unsent change of its own. So a conflict can only come up at B.
    EXPECT_TRUE(a.told.empty());
    // In step now: another round changes nothing on either side.
    const int puts = server.puts;
    EXPECT_EQ(a.sync(server).received + b.sync(server).received, 0u);
    EXPECT_EQ(server.puts, puts);
}

// A change wins over a removal, whichever side made it, and equal changes are no conflict. Where
// both texts differ, the side that settles the conflict puts its own text first: B finds "Dentist
// 9:30" on the server, has "Dentist, bring card" itself, and writes "Dentist, bring card / Dentist
// 9:30". The names become part of the test names, so they must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    rules, sync_rules_test,
    ::testing::Values(
        t_rule_case{"only_a_changes", "Dentist 9:30", std::nullopt, "Dentist 9:30", false},
        t_rule_case{"only_b_changes", std::nullopt, "Dentist, bring card", "Dentist, bring card",
                    false},
        t_rule_case{"both_change", "Dentist 9:30", "Dentist, bring card",
                    "Dentist, bring card / Dentist 9:30", true},
        t_rule_case{"both_change_alike", "Dentist 9:30", "Dentist 9:30", "Dentist 9:30", false},
        t_rule_case{"a_removes_b_changes", "", "Dentist, bring card", "Dentist, bring card", false},
        t_rule_case{"a_changes_b_removes", "Dentist 9:30", "", "Dentist 9:30", false},
        t_rule_case{"a_removes", "", std::nullopt, std::nullopt, false},
        t_rule_case{"both_remove", "", "", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(sync_run_test, two_new_entries_for_one_block_keep_both_texts)
{
    a.enter(day, "Pick up parcel");
    b.enter(day, "Call Sam");
    a.sync(server);
    const t_sync_outcome second = b.sync(server);
    EXPECT_EQ(second.error, "");
    ASSERT_EQ(second.conflicts.size(), 1u);
    a.sync(server);
    EXPECT_EQ(a.shown(day), "Call Sam / Pick up parcel");
    EXPECT_EQ(b.shown(day), "Call Sam / Pick up parcel");
    // Both sides derive the event's name from the block, so the two new entries meet under one
    // href and end in one event, not in two beside each other.
    EXPECT_EQ(server.events.size(), 1u);
}

// An all-day event a phone puts on 21 March 2031 (the block "day").
std::string phone_event(const std::string& uid, const std::string& summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20310301T080000Z\r\nDTSTART;VALUE=DATE:20310321\r\n"
           "DTEND;VALUE=DATE:20310322\r\nSUMMARY:" +
           summary + "\r\nDESCRIPTION:Kept\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

bool holds(const std::vector<t_mess_key>& keys, const t_mess_key& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A block that more than one event lands on: what A and B show once each synced, and what
// the server's events say.
struct t_shared_case
{
    const char* name;
    bool agreed;                          // A and B agreed on "Dentist" first (A's event)
    std::optional<std::string> a_enters;  // A's change before the phone's events arrive
    std::optional<std::string> b_changes; // B's change of A's event, synced before A's
    std::vector<const char*> phone;       // summaries of the phone's events on the block
    std::string shown;                    // on both sides
    std::optional<std::string> own;       // the summary of this program's event of the block
    std::size_t conflicts;                // told to A
};

void PrintTo(const t_shared_case& c, std::ostream* os)
{
    *os << c.name;
}

class sync_shared_test : public sync_run_test, public ::testing::WithParamInterface<t_shared_case>
{
};

TEST_P(sync_shared_test, both_texts_show_on_both_sides_and_nothing_is_sent_for_them)
{
    const t_shared_case& c = GetParam();
    if (c.agreed)
        agree_on(day, "Dentist");
    if (c.a_enters)
        a.enter(day, *c.a_enters);
    // B's change reaches the server before A syncs, so A finds its own event changed there while
    // holding an unsent change too.
    if (c.b_changes)
    {
        b.enter(day, *c.b_changes);
        ASSERT_EQ(b.sync(server).error, "");
    }
    // These hrefs differ from the name the program gives its own event of the block, so the events
    // stand beside that event and do not replace it.
    for (std::size_t i = 0; i < c.phone.size(); ++i)
        server.store("/cal/phone-" + std::to_string(i) + ".ics",
                     phone_event("phone-" + std::to_string(i), c.phone[i]));
    const t_sync_outcome first = a.sync(server);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.conflicts.size(), c.conflicts);
    ASSERT_EQ(b.sync(server).error, "");
    const t_sync_outcome again = a.sync(server);
    for (t_side* side : {&a, &b})
        EXPECT_EQ(side->shown(day), c.shown);
    EXPECT_EQ(server.summary_of(day), c.own);
    // The joined text is for showing only. Had it been written back, a phone's event would now
    // read "Dentist / Physio" and the next sync would join it once more.
    for (std::size_t i = 0; i < c.phone.size(); ++i)
        EXPECT_EQ(read_remote_event(server.events["/cal/phone-" + std::to_string(i) + ".ics"].body,
                                    options)
                      .text,
                  c.phone[i]);
    EXPECT_TRUE(holds(again.read_only, day));
    EXPECT_TRUE(holds(again.shared, day));
    // The hour lies on the same date but is a block of its own, so sharing the whole day must not
    // mark it as shared.
    EXPECT_FALSE(holds(again.shared, hour));
    // In step: a sync changes nothing and asks for no event's text.
    const int puts = server.puts;
    const t_sync_outcome idle = a.sync(server);
    EXPECT_EQ(idle.received + b.sync(server).received, 0u);
    // The one request is the listing. A fetch here would mean that the joined text is taken for a
    // change at every sync.
    EXPECT_EQ(idle.requests, 1u);
    EXPECT_EQ(server.puts, puts);
}

// The program's own text comes first, then the phone's events. In the case with changes on both
// sides, A joins its "Dentist 9:30" with the server's "Dentist, card" into its own event, which is
// the one conflict; "Physio" is then added to what is shown but not to that event.
INSTANTIATE_TEST_SUITE_P(shared, sync_shared_test,
                         ::testing::Values(t_shared_case{"a_phone_event_on_an_agreed_block",
                                                         true,
                                                         {},
                                                         {},
                                                         {"Physio"},
                                                         "Dentist / Physio",
                                                         "Dentist",
                                                         0},
                                           t_shared_case{"two_phone_events_on_an_empty_block",
                                                         false,
                                                         {},
                                                         {},
                                                         {"Physio", "Yoga"},
                                                         "Physio / Yoga",
                                                         std::nullopt,
                                                         0},
                                           t_shared_case{"a_change_here_goes_to_its_event",
                                                         true,
                                                         "Dentist 9:30",
                                                         {},
                                                         {"Physio"},
                                                         "Dentist 9:30 / Physio",
                                                         "Dentist 9:30",
                                                         0},
                                           t_shared_case{"a_change_on_both_sides_keeps_both",
                                                         true,
                                                         "Dentist 9:30",
                                                         "Dentist, card",
                                                         {"Physio"},
                                                         "Dentist 9:30 / Dentist, card / Physio",
                                                         "Dentist 9:30 / Dentist, card",
                                                         1},
                                           t_shared_case{
                                               "a_new_message_here_becomes_an_event_of_its_own",
                                               false,
                                               "Call Sam",
                                               {},
                                               {"Physio", "Yoga"},
                                               "Call Sam / Physio / Yoga",
                                               "Call Sam",
                                               0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(sync_run_test, a_shared_block_is_an_ordinary_message_again_once_one_event_is_left)
{
    agree_on(day, "Dentist");
    server.store("/cal/phone.ics", phone_event("phone", "Physio"));
    a.sync(server);
    b.sync(server);
    ASSERT_EQ(a.shown(day), "Dentist / Physio");

    // The phone's event goes: A's own text is back, and A's changes reach the server again.
    server.events.erase("/cal/phone.ics");
    // Erasing the event directly bypasses the log, so the href must be added by hand. Without this
    // the token would still equal the log's length and A would hear of no change.
    server.log.push_back("/cal/phone.ics");
    const t_sync_outcome back = a.sync(server);
    EXPECT_EQ(a.shown(day), "Dentist");
    EXPECT_FALSE(holds(back.read_only, day));
    a.enter(day, "Dentist 9:30");
    a.sync(server);
    b.sync(server);
    EXPECT_EQ(server.summary_of(day), "Dentist 9:30");
    EXPECT_EQ(b.shown(day), "Dentist 9:30");

    // The other way round: this program's event goes, the phone's is the block's message and
    // a change of it keeps the phone's other properties.
    server.store("/cal/phone.ics", phone_event("phone", "Physio"));
    a.sync(server);
    ASSERT_EQ(a.shown(day), "Dentist 9:30 / Physio");
    b.enter(day, ""); // B may not change it; expiry or a hand's edit of the file could
    server.events.erase("/cal/" + own_event_name(day));
    server.log.push_back("/cal/" + own_event_name(day));
    a.sync(server);
    b.sync(server);
    EXPECT_EQ(a.shown(day), "Physio");
    EXPECT_EQ(b.shown(day), "Physio");
    a.enter(day, "Physio, room 2");
    // With one event left on the block, the change goes into the phone's event under its own href.
    // The checks below make sure that its description survives and that no second event is made
    // for the block.
    EXPECT_EQ(a.sync(server).sent, 1u);
    const std::string& body = server.events["/cal/phone.ics"].body;
    EXPECT_EQ(read_remote_event(body, options).text, "Physio, room 2");
    EXPECT_NE(body.find("DESCRIPTION:Kept"), std::string::npos);
    EXPECT_EQ(server.summary_of(day), std::nullopt);
}

TEST_F(sync_run_test, a_lost_state_reads_a_shared_block_as_it_is)
{
    agree_on(day, "Dentist");
    server.store("/cal/phone.ics", phone_event("phone", "Physio"));
    b.sync(server);
    ASSERT_EQ(b.shown(day), "Dentist / Physio");
    // B still holds the joined text "Dentist / Physio" but no longer knows that it came from two
    // events. The sync must recognise it from the events themselves; taken for the user's own
    // entry, it would raise a conflict or be sent as a new text.
    b.state = {"http://127.0.0.1/cal/", "", {}};
    const int puts = server.puts;
    const t_sync_outcome outcome = b.sync(server);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.conflicts.empty());
    EXPECT_EQ(b.shown(day), "Dentist / Physio");
    EXPECT_EQ(server.puts, puts);
}

TEST_F(sync_run_test, a_write_refused_after_the_listing_is_taken_up_in_the_next_round)
{
    agree_on(day, "Dentist");
    // Between B's listing and its write, A's change lands: B's write meets 412.
    a.enter(day, "Dentist 9:30");
    b.enter(day, "Dentist, bring card");
    class t_racing_server : public t_sync_server
    {
    public:
        t_racing_server(t_memory_server& inner, t_side& other) : inner_(inner), other_(other) {}
        std::string collection_path() override { return inner_.collection_path(); }
        t_sync_listing list(const std::string& token) override
        {
            // The listing is taken before A's sync runs, so B works with an outdated picture: it
            // knows ETag "1" while A's write has already made it "2", and B's put is refused as a
            // conflict.
            t_sync_listing listing = inner_.list(token);
            if (!raced_)
            {
                // Limits the race to the first listing. The next one, within the same sync of B,
                // shows A's change, and B can fetch it and join the two texts.
                raced_ = true;
                other_.sync(inner_);
            }
            return listing;
        }
        t_sync_fetch fetch(const std::vector<std::string>& h) override { return inner_.fetch(h); }
        t_sync_answer put(const std::string& h, const std::string& b, const std::string& m) override
        {
            return inner_.put(h, b, m);
        }
        t_sync_answer remove(const std::string& h, const std::string& m) override
        {
            return inner_.remove(h, m);
        }

    private:
        t_memory_server& inner_;
        t_side& other_;
        bool raced_ = false;
    } racing(server, a);
    const t_sync_outcome outcome = b.sync(racing);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(b.shown(day), "Dentist, bring card / Dentist 9:30");
    a.sync(server);
    EXPECT_EQ(a.shown(day), "Dentist, bring card / Dentist 9:30");
}

TEST_F(sync_run_test, a_write_whose_answer_was_lost_is_not_sent_again)
{
    a.enter(day, "Dentist");
    a.enter(hour, "Team meeting");
    server.lose_next_put_answer = true;
    EXPECT_NE(a.sync(server).error, "");
    // The sync stopped at the first failed write. That event is on the server although A was told
    // otherwise; the other has not been sent.
    EXPECT_EQ(server.puts, 1);
    // The listing now shows an event with the same text that A wanted to send, so A takes it as
    // delivered and writes just the remaining one.
    EXPECT_EQ(a.sync(server).error, "");
    EXPECT_EQ(server.puts, 2); // only the one that had not gone
    EXPECT_EQ(a.sync(server).sent, 0u);
    b.sync(server);
    EXPECT_EQ(b.shown(day), "Dentist");
    EXPECT_EQ(b.shown(hour), "Team meeting");
}

TEST_F(sync_run_test, a_server_that_goes_away_mid_sync_loses_nothing)
{
    agree_on(day, "Dentist");
    for (int i = 0; i < 6; ++i)
        a.enter({2031, 4, 1 + i, -1, -1}, "Day " + std::to_string(i));
    b.enter(day, "Dentist 9:30");
    b.sync(server);
    // The sync needs at least eight requests: a listing, a fetch of B's change and six writes. So
    // the values 0 to 7 each cut it at a different point, from the very first call to the eighth.
    for (int fail_after = 0; fail_after < 8; ++fail_after)
    {
        // Side and server are both copied, so each pass starts from the same situation and leaves
        // the originals as they were for the next one.
        t_side copy = a;
        t_memory_server remote = server;
        remote.fail_from_request = fail_after;
        const t_sync_outcome cut = copy.sync(remote);
        EXPECT_NE(cut.error, "") << fail_after;
        EXPECT_TRUE(cut.unreachable) << fail_after;
        remote.fail_from_request = -1;
        EXPECT_EQ(copy.sync(remote).error, "") << fail_after;
        // The count covers the cut sync and the repeated one together. More than six would mean
        // that an entry was sent twice, fewer that one was lost.
        EXPECT_EQ(remote.puts - server.puts, 6) << fail_after; // each new day once
        EXPECT_EQ(copy.shown(day), "Dentist 9:30") << fail_after;
        t_side fresh;
        fresh.sync(remote);
        // A side that starts from nothing sees what really is on the server: the agreed day and
        // the six new ones.
        EXPECT_EQ(fresh.store.count(), 7u) << fail_after;
    }
}

TEST_F(sync_run_test, an_incremental_sync_of_one_change_takes_one_listing_and_one_write)
{
    for (int i = 1; i <= 28; ++i)
        a.enter({2031, 4, i, -1, -1}, "Day " + std::to_string(i));
    a.sync(server);
    a.enter({2031, 4, 5, -1, -1}, "Changed");
    const t_sync_outcome outcome = a.sync(server);
    EXPECT_EQ(outcome.sent, 1u);
    // One listing and one write. The 27 unchanged entries cost nothing, since the listing by token
    // does not mention them.
    EXPECT_EQ(outcome.requests, 2u);
    EXPECT_EQ(a.sync(server).requests, 1u); // in step: one listing
    a.enter({2031, 5, 1, -1, -1}, "New");
    // Listing, write and a second listing. A change to a known event, as above, gets by without
    // the last.
    EXPECT_EQ(a.sync(server).requests, 3u); // a new event: the token is taken past it
}

TEST_F(sync_run_test, a_removal_of_an_event_made_since_the_token_is_seen)
{
    // A server reports only what changed against the token's moment: an event made and
    // removed after it is no change. The listing after a write moves the token past it.
    class t_forgetful_server : public t_memory_server
    {
    public:
        t_sync_listing list(const std::string& token) override
        {
            t_sync_listing listing = t_memory_server::list(token);
            std::erase_if(listing.events,
                          [&](const t_sync_listed& l)
                          {
                              // Removals alone are filtered, and they occur only in listings by
                              // token, where the token is no longer than the log; that keeps
                              // log[i] within range. If A stayed at token "0" from before its own
                              // write, B's removal would be hidden from it; at "1", log[0] names
                              // the event and the removal is reported.
                              if (!l.removed || token.empty())
                                  return false;
                              // made after the token: not reported
                              for (std::size_t i = 0; i < std::stoul(token); ++i)
                                  if (log[i] == l.href)
                                      return false;
                              return true;
                          });
            return listing;
        }
    } forgetful;
    a.enter(hour, "Team meeting");
    a.sync(forgetful);
    b.sync(forgetful);
    b.enter(hour, "");
    b.sync(forgetful);
    a.sync(forgetful);
    EXPECT_EQ(a.shown(hour), std::nullopt);
}

TEST_F(sync_run_test, a_lost_state_costs_a_full_comparison_and_no_message)
{
    agree_on(day, "Dentist");
    agree_on(hour, "Team meeting");
    b.enter(hour, "Team meeting moved");
    b.state = {"http://127.0.0.1/cal/", "", {}};
    const t_sync_outcome outcome = b.sync(server);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(b.shown(day), "Dentist");
    // The agreed texts were matched with the server's events again, not added a second time.
    EXPECT_EQ(b.store.count(), 2u);
    // Without the state the change cannot be told from the server's text: both are kept.
    EXPECT_EQ(b.shown(hour), "Team meeting moved / Team meeting");
    a.sync(server);
    EXPECT_EQ(a.shown(hour), "Team meeting moved / Team meeting");
    EXPECT_EQ(server.events.size(), 2u);
}

TEST_F(sync_run_test, a_server_without_tokens_is_compared_by_etags)
{
    server.keeps_tokens = false;
    agree_on(day, "Dentist");
    b.enter(day, "");
    b.sync(server);
    // Each listing is complete here, so A learns of the removal because an event it knew is
    // absent, and this counts as one received change.
    EXPECT_EQ(a.sync(server).received, 1u);
    EXPECT_EQ(a.shown(day), std::nullopt);
}

TEST_F(sync_run_test, a_block_that_has_begun_is_not_removed_on_the_server)
{
    // The whole of 19 March began before the fixed clock's 20 March, which is what sets this
    // removal apart from those of the other tests.
    const t_mess_key past{2031, 3, 19, -1, -1};
    a.enter(past, "Yesterday's note");
    a.sync(server);
    a.enter(past, ""); // as expiry drops it at a start-up
    a.sync(server);
    EXPECT_EQ(server.deletes, 0);
    EXPECT_EQ(server.summary_of(past), "Yesterday's note");
    EXPECT_EQ(a.shown(past), std::nullopt);
}

TEST_F(sync_run_test, a_message_on_no_real_block_stays_here_and_holds_nothing_up)
{
    // Added to the store directly, as an edit of the file could do it. No event can be made for
    // such a date, so the message must be passed over without an error and without stopping the
    // one for "day".
    a.store.add({"Edited by hand", 2031, 2, 30, -1, -1}); // 30 February
    a.enter(day, "Dentist");
    const t_sync_outcome outcome = a.sync(server);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(server.events.size(), 1u);
    EXPECT_EQ(a.store.count(), 2u);
}

TEST_F(sync_run_test, a_change_made_here_during_the_sync_is_never_overwritten)
{
    agree_on(day, "Dentist");
    b.enter(day, "Dentist 9:30");
    b.sync(server);
    class t_busy_side : public t_side
    {
    public:
        std::vector<bool> apply(const std::vector<t_local_op>& changes,
                                const std::vector<t_sync_conflict>& conflicts) override
        {
            // This runs after the sync has worked out its changes from the old text "Dentist" and
            // before they are applied. The change for the block then no longer fits what is there
            // and must not be carried out.
            enter(day, "Dentist, typed meanwhile"); // the user's entry lands first
            return t_side::apply(changes, conflicts);
        }
    } busy;
    // The busy side takes over what A agreed on, so it starts with a common base and has just B's
    // change to receive.
    busy.store = a.store;
    busy.state = a.state;
    busy.sync(server);
    EXPECT_EQ(busy.shown(day), "Dentist, typed meanwhile");
    t_side& again = busy;
    // The override is still in force through the reference, but it enters the same text again and
    // so changes nothing. This time the sync knew of that text from the start and joins it with
    // B's instead of leaving B's out.
    again.sync(server);
    EXPECT_EQ(busy.shown(day), "Dentist, typed meanwhile / Dentist 9:30");
}
} // namespace
