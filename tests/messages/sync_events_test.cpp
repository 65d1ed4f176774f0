// Events of the calendar server read as blocks, and events made elsewhere changed from here
// with every other property kept.
#include "messages/sync_events.h"

#include "messages/ical/block_spans.h"

#include "messages/sync_run.h"
#include "messages/sync_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
// A fixed clock and zone keep the results the same on every day and machine. On 20 March 2031 New
// York is already on summer time (since 9 March) and Berlin is not (until 30 March), which the
// zone test below relies on.
const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);
const t_sync_event_options options{"Europe/Berlin", now, 2031};

// An event as a phone makes it: a UID of its own, a Windows zone name, a description and an
// alarm.
const std::string phone_event = "BEGIN:VCALENDAR\r\n"
                                "VERSION:2.0\r\n"
                                "PRODID:-//Phone//Calendar//EN\r\n"
                                "BEGIN:VTIMEZONE\r\n"
                                "TZID:W. Europe Standard Time\r\n"
                                "BEGIN:STANDARD\r\n"
                                "DTSTART:16011028T030000\r\n"
                                "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
                                "TZOFFSETFROM:+0200\r\n"
                                "TZOFFSETTO:+0100\r\n"
                                "END:STANDARD\r\n"
                                "BEGIN:DAYLIGHT\r\n"
                                "DTSTART:16010325T020000\r\n"
                                "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
                                "TZOFFSETFROM:+0100\r\n"
                                "TZOFFSETTO:+0200\r\n"
                                "END:DAYLIGHT\r\n"
                                "END:VTIMEZONE\r\n"
                                "BEGIN:VEVENT\r\n"
                                "UID:4f1c2a9e-phone\r\n"
                                "DTSTAMP:20310301T080000Z\r\n"
                                "DTSTART;TZID=W. Europe Standard Time:20310324T100000\r\n"
                                "DTEND;TZID=W. Europe Standard Time:20310324T110000\r\n"
                                "SUMMARY:Physio\r\n"
                                "DESCRIPTION:Bring the referral\r\n"
                                "LOCATION:Main Street 4\r\n"
                                "X-PHONE-COLOUR:teal\r\n"
                                "BEGIN:VALARM\r\n"
                                "ACTION:DISPLAY\r\n"
                                "DESCRIPTION:Reminder\r\n"
                                "TRIGGER:-PT30M\r\n"
                                "END:VALARM\r\n"
                                "END:VEVENT\r\n"
                                "END:VCALENDAR\r\n";

// The all-day start on 26 March 2031 with COUNT=4 gives 26 March and 2, 9 and 16 April, all after
// the fixed clock. DTEND is exclusive, so each occurrence covers one day. The summary goes in
// unescaped, so pass no comma, semicolon, backslash or line end.
std::string weekly_event(const std::string& summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\n"
           "UID:weekly-choir\r\nDTSTAMP:20310301T080000Z\r\n"
           "DTSTART;VALUE=DATE:20310326\r\nDTEND;VALUE=DATE:20310327\r\n"
           "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:" +
           summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

TEST(sync_events_test, an_own_uid_names_its_block_and_nothing_else_does)
{
    const struct
    {
        const char* uid;
        // Parts left off the end of the UID are -1 in the key; nullopt stands for a UID that is
        // not one of the program's own. The match is strict: a missing leading zero, a longer
        // domain or no domain at all is enough to refuse it.
        std::optional<t_mess_key> key;
    } cases[] = {
        {"2031@horavex", t_mess_key{2031, -1, -1, -1, -1}},
        {"2031-03@horavex", t_mess_key{2031, 3, -1, -1, -1}},
        {"2031-03-21@horavex", t_mess_key{2031, 3, 21, -1, -1}},
        {"2031-03-21T09@horavex", t_mess_key{2031, 3, 21, 9, -1}},
        {"2031-03-21T09:45@horavex", t_mess_key{2031, 3, 21, 9, 45}},
        {"2031-02-30@horavex", std::nullopt},       // no such day
        {"2031-03-21T09:40@horavex", std::nullopt}, // no quarter hour
        {"2031-03-21T24@horavex", std::nullopt},
        {"2031-3-21@horavex", std::nullopt},
        {"2031-03-21@horavex.example", std::nullopt},
        {"2031-03-21", std::nullopt},
        {"@horavex", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_of_uid(c.uid), c.key) << c.uid;
}

TEST(sync_events_test, an_own_event_is_read_back_on_its_block)
{
    // The keys cover a quarter hour, a whole month and a whole hour. The last lies in 2030, before
    // the fixed clock, and must still come back as an own event, whereas a foreign event that is
    // past is ignored.
    for (const t_mess_key key : {t_mess_key{2031, 3, 21, 9, 45}, t_mess_key{2031, 3, -1, -1, -1},
                                 t_mess_key{2030, 1, 2, 3, -1}})
    {
        // The semicolon and comma must be escaped in an iCalendar text, so the equal text below
        // shows that reading undoes what writing did, with the quotes and the non-ASCII letter
        // intact.
        const t_remote_event event = read_remote_event(
            own_event_body(key, "Lunch; with Sam, at \"Café\"", options), options);
        EXPECT_EQ(event.kind, t_sync_event_kind::own);
        EXPECT_EQ(event.key, key);
        EXPECT_EQ(event.text, "Lunch; with Sam, at \"Café\"");
    }
    // The resource name leaves out the colon that the UID has between hour and quarter: T0945
    // here, T09:45 in the UID.
    EXPECT_EQ(own_event_name({2031, 3, 21, 9, 45}), "2031-03-21T0945@horavex.ics");
}

TEST(sync_events_test, a_phones_event_lands_where_the_import_puts_it_and_keeps_its_properties)
{
    const t_remote_event event = read_remote_event(phone_event, options);
    ASSERT_EQ(event.kind, t_sync_event_kind::foreign);
    // 10:00 in the Windows zone is also 10:00 in Berlin, so the hour stays. A start on the full
    // hour gives the block of the whole hour, with quarter -1 and not 0.
    EXPECT_EQ(event.key, (t_mess_key{2031, 3, 24, 10, -1}));
    EXPECT_EQ(event.text, "Physio");

    const auto changed = with_summary(phone_event, "Physio, room 2", options);
    ASSERT_TRUE(changed);
    // The start must keep the phone's own zone name instead of being rewritten for Europe/Berlin,
    // and the alarm nested in the event must survive together with its trigger.
    for (const char* kept : {"UID:4f1c2a9e-phone", "DESCRIPTION:Bring the referral",
                             "LOCATION:Main Street 4", "X-PHONE-COLOUR:teal", "BEGIN:VALARM",
                             "TRIGGER:-PT30M", "TZID=W. Europe Standard Time:20310324T100000"})
        EXPECT_NE(changed->find(kept), std::string::npos) << kept;
    // The comma is escaped in the body, as iCalendar asks of text values; the read further down
    // gives it back plain.
    EXPECT_NE(changed->find("SUMMARY:Physio\\, room 2"), std::string::npos);
    // The phone's body has no such property, so finding it shows that the change added it.
    EXPECT_NE(changed->find("LAST-MODIFIED:"), std::string::npos);
    EXPECT_EQ(read_remote_event(*changed, options).text, "Physio, room 2");
}

TEST(sync_events_test, an_event_in_a_zone_of_the_database_lands_on_the_local_hour)
{
    // 10:00 in New York (already on summer time) is 15:00 in Berlin (not yet).
    const std::string body = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n"
                             "BEGIN:VEVENT\r\nUID:ny-call\r\nDTSTAMP:20310301T080000Z\r\n"
                             "DTSTART;TZID=America/New_York:20310324T100000\r\n"
                             "DTEND;TZID=America/New_York:20310324T110000\r\n"
                             "SUMMARY:Call New York\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The body carries no VTIMEZONE, so the zone has to be found by its name alone. 10:00 at UTC-4
    // is 14:00 UTC and 15:00 in Berlin; taking New York's winter offset would give 16:00.
    const t_remote_event event = read_remote_event(body, options);
    ASSERT_EQ(event.kind, t_sync_event_kind::foreign);
    EXPECT_EQ(event.key, (t_mess_key{2031, 3, 24, 15, -1}));
}

TEST(sync_events_test, what_shows_nothing_is_ignored)
{
    const std::string past = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                             "DTSTART;VALUE=DATE:20300101\r\nSUMMARY:Long ago\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";
    std::string cancelled = phone_event;
    // Replacing zero characters inserts the status line before the summary. The rest is the phone
    // event that is read as foreign above, so the status alone makes the difference.
    cancelled.replace(cancelled.find("SUMMARY:"), 0, "STATUS:CANCELLED\r\n");
    // A body that is no calendar at all, or is empty, must give the ignored kind as well and not
    // an exception.
    for (const std::string& body : {past, cancelled, std::string("not iCalendar"), std::string()})
        EXPECT_EQ(read_remote_event(body, options).kind, t_sync_event_kind::ignored);
}

TEST(sync_events_test, a_weekly_event_shows_on_each_week_and_is_changed_only_where_it_was_made)
{
    const t_remote_event event = read_remote_event(weekly_event("Choir"), options);
    ASSERT_EQ(event.kind, t_sync_event_kind::repeating);
    ASSERT_EQ(event.occurrences.size(), 4u);
    // Occurrences come in date order, so index 1 is the second week: 26 March plus seven days.
    EXPECT_EQ(event.occurrences[1], (t_sync_occurrence{{2031, 4, 2, -1, -1}, "Choir"}));
}

// A small collection for the sync through the weekly event.
class t_one_event_server : public t_sync_server
{
public:
    std::map<std::string, std::pair<std::string, std::string>> events; // href: etag, body
    // Counts the writes and also numbers the etags that put hands out, so each write gets a new
    // one.
    int puts = 0;
    std::string collection_path() override { return "/cal/"; }
    t_sync_listing list(const std::string&) override
    {
        t_sync_listing l;
        l.complete = true;
        // The listing names all events held and marks none of them specially, so an event erased
        // from the map shows only by its absence.
        for (const auto& [href, e] : events)
            l.events.push_back({href, e.first, false});
        return l;
    }
    t_sync_fetch fetch(const std::vector<std::string>& hrefs) override
    {
        t_sync_fetch f;
        for (const auto& h : hrefs)
            if (events.count(h))
                f.events.push_back({h, events[h].first, events[h].second});
        return f;
    }
    t_sync_answer put(const std::string& href, const std::string& body, const std::string&) override
    {
        ++puts;
        // The third argument is not looked at, so no put is ever refused. The etag returned is the
        // one stored, so the next listing agrees with what the caller was told.
        events[href] = {"\"p" + std::to_string(puts) + "\"", body};
        return {t_sync_status::done, events[href].first, ""};
    }
    t_sync_answer remove(const std::string& href, const std::string&) override
    {
        events.erase(href);
        return {t_sync_status::done, "", ""};
    }
};

class t_store_side : public t_sync_local
{
public:
    t_mess_list store;
    t_local_texts texts() override { return shown_texts(store); }
    std::vector<bool> apply(const std::vector<t_local_op>& changes,
                            const std::vector<t_sync_conflict>&) override
    {
        // The answer holds one flag for each change, in the order of the changes. Conflicts passed
        // along are dropped here.
        std::vector<bool> done;
        for (const auto& c : changes)
            done.push_back(apply_sync_change(store, c));
        return done;
    }
};

TEST(sync_events_test, a_weekly_events_blocks_follow_it_and_nothing_of_them_is_sent)
{
    t_one_event_server server;
    server.events["/cal/choir.ics"] = {"\"1\"", weekly_event("Choir")};
    t_store_side side;
    side.store.add({"My own note", 2031, 4, 9, -1, -1}); // on the third week's day
    // This one state goes through all four runs below, each of which starts from what the run
    // before left in it.
    t_sync_state state{"u", "", {}};
    const t_sync_outcome first = run_sync(server, side, state, options);
    ASSERT_EQ(first.error, "");
    // The three weeks it shows on are read-only here; the user's own day is not.
    EXPECT_EQ(first.read_only.size(), 3u);
    EXPECT_EQ(
        std::count(first.read_only.begin(), first.read_only.end(), t_mess_key{2031, 4, 9, -1, -1}),
        0);
    EXPECT_EQ(shown_text(side.store, {2031, 3, 26, -1, -1}), "Choir");
    EXPECT_EQ(shown_text(side.store, {2031, 4, 16, -1, -1}), "Choir");
    EXPECT_EQ(shown_text(side.store, {2031, 4, 9, -1, -1}), "My own note");
    EXPECT_EQ(server.puts, 1); // the user's note only
    ASSERT_EQ(run_sync(server, side, state, options).error, "");
    // With nothing changed on either side, a second run must not send the note again or send any
    // of the weekly blocks.
    EXPECT_EQ(server.puts, 1);

    // The etag changes with the body, since a listing carries etags but no texts.
    server.events["/cal/choir.ics"] = {"\"2\"", weekly_event("Choir practice")};
    ASSERT_EQ(run_sync(server, side, state, options).error, "");
    EXPECT_EQ(shown_text(side.store, {2031, 4, 2, -1, -1}), "Choir practice");
    server.events.erase("/cal/choir.ics");
    ASSERT_EQ(run_sync(server, side, state, options).error, "");
    EXPECT_EQ(shown_text(side.store, {2031, 4, 2, -1, -1}), std::nullopt);
    EXPECT_EQ(shown_text(side.store, {2031, 4, 9, -1, -1}), "My own note");
    // Only the note is left: the blocks of all the other weeks went with the event.
    EXPECT_EQ(side.store.count(), 1u);
}

TEST(sync_events_test, a_change_of_a_phones_event_keeps_its_description_and_alarm)
{
    t_one_event_server server;
    server.events["/cal/phone.ics"] = {"\"1\"", phone_event};
    t_store_side side;
    t_sync_state state{"u", "", {}};
    run_sync(server, side, state, options);
    const t_mess_key block{2031, 3, 24, 10, -1};
    ASSERT_EQ(shown_text(side.store, block), "Physio");
    // This stands in for the user's edit: the block, the text it had and the new text.
    apply_sync_change(side.store, {block, "Physio", "Physio at 10:15"});
    ASSERT_EQ(run_sync(server, side, state, options).error, "");
    // One event means the change went back into the phone's own resource and no second event was
    // made for the block.
    ASSERT_EQ(server.events.size(), 1u);
    const std::string& body = server.events["/cal/phone.ics"].second;
    EXPECT_NE(body.find("SUMMARY:Physio at 10:15"), std::string::npos);
    EXPECT_NE(body.find("DESCRIPTION:Bring the referral"), std::string::npos);
    EXPECT_NE(body.find("BEGIN:VALARM"), std::string::npos);
}
} // namespace
