#!/usr/bin/env bash
# Two copies of the program, A and B, each in a folder of its own, sync through one calendar
# of a real CalDAV server started here (Radicale with htpasswd users, then Xandikos): an entry
# made in A appears in B, B's change and removal reach A, a change on both sides keeps both
# texts, a removal never wins over a change, an event a phone puts there appears on its block
# and keeps its other properties when A changes it, a weekly event shows on each week's block
# and is never sent back, a second event on a block shows beside the first, and a server
# stopped in the middle of a sync loses nothing and gets nothing twice.
# Usage: two_servers.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"

y=$(($(date +%Y) + 1))

# scenarios KIND URL USER PASSWORD: every case on the calendar at URL.
scenarios()
{
    local kind="$1" url="$2" user="$3" password="$4"
    local a="$kind-A" b="$kind-B"
    new_copy "$a" "$url" "$user"
    new_copy "$b" "$url" "$user"

    add_message "$a" "$y 3 21 -1 -1" "Dentist"
    add_message "$a" "$y 3 21 9 -1" "Team meeting"
    add_message "$a" "$y 5 -1 -1 -1" "Spring cleaning; with Sam, at \"Café\""
    sync_copy "$a" "$password"
    check "$kind: A's first sync succeeds ($err)" test "$rc" = 0
    sync_copy "$b" "$password"
    check "$kind: B's first sync succeeds ($err)" test "$rc" = 0
    check "$kind: A's entries appear in B" test "$(shown "$b" "$y 3 21 -1 -1")" = "Dentist"
    check "$kind: text with quotes and a semicolon arrives whole" \
        test "$(shown "$b" "$y 5 -1 -1 -1")" = "Spring cleaning; with Sam, at \"Café\""

    # B changes the day and removes the hour; A takes both.
    add_message "$b" "$y 3 21 -1 -1" "Dentist at 9:30"
    grep -v -F "$(printf '%6d%4d%4d%4d%4d ' "$y" 3 21 9 -1)" "$work/$b/horavex.dat" \
        >"$work/$b/dat.new" && mv "$work/$b/dat.new" "$work/$b/horavex.dat"
    sync_copy "$b" "$password"
    sync_copy "$a" "$password"
    check "$kind: B's change reaches A" test "$(shown "$a" "$y 3 21 -1 -1")" = "Dentist at 9:30"
    check "$kind: B's removal reaches A" test -z "$(shown "$a" "$y 3 21 9 -1")"

    # Both change the same block: both texts stay, on both sides.
    add_message "$a" "$y 3 21 -1 -1" "Dentist, bring the card"
    add_message "$b" "$y 3 21 -1 -1" "Dentist moved to 10:00"
    sync_copy "$a" "$password"
    sync_copy "$b" "$password"
    check "$kind: B is told of the conflict" grep -q "both kept" "$work/$b/err"
    sync_copy "$a" "$password"
    local both="Dentist moved to 10:00 / Dentist, bring the card"
    check "$kind: both texts are kept in B" test "$(shown "$b" "$y 3 21 -1 -1")" = "$both"
    check "$kind: both texts are kept in A" test "$(shown "$a" "$y 3 21 -1 -1")" = "$both"
    check "$kind: both texts are in B's log" \
        bash -c "grep -q 'Dentist moved to 10:00\$' '$work/$b/horavex.log' || grep -q 'Dentist moved to 10:00' '$work/$b/horavex.log'"

    # A removes a block while B changes it: B's change survives on both sides.
    grep -v -F "$(printf '%6d%4d%4d%4d%4d ' "$y" 5 -1 -1 -1)" "$work/$a/horavex.dat" \
        >"$work/$a/dat.new" && mv "$work/$a/dat.new" "$work/$a/horavex.dat"
    add_message "$b" "$y 5 -1 -1 -1" "Spring cleaning, the attic too"
    sync_copy "$a" "$password"
    sync_copy "$b" "$password"
    sync_copy "$a" "$password"
    check "$kind: a removal in A does not win over B's change (B)" \
        test "$(shown "$b" "$y 5 -1 -1 -1")" = "Spring cleaning, the attic too"
    check "$kind: ... and the change is back in A" \
        test "$(shown "$a" "$y 5 -1 -1 -1")" = "Spring cleaning, the attic too"

    # An event a phone puts there, with a Windows zone name, a description and an alarm.
    local auth=()
    [ -n "$user" ] && auth=(-u "$user:$password")
    curl -s -f -o /dev/null "${auth[@]}" -X PUT -H 'Content-Type: text/calendar' \
        -H 'If-None-Match: *' --data-binary @- "${url}phone-4f1c.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar 7.1//EN
BEGIN:VTIMEZONE
TZID:W. Europe Standard Time
BEGIN:STANDARD
DTSTART:16011028T030000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010325T020000
RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:4f1c2a9e-7b7d-4c51-phone
DTSTAMP:${y}0301T080000Z
DTSTART;TZID=W. Europe Standard Time:${y}0624T100000
DTEND;TZID=W. Europe Standard Time:${y}0624T110000
SUMMARY:Physio
DESCRIPTION:Bring the referral
LOCATION:Main Street 4
X-PHONE-COLOUR:teal
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Reminder
TRIGGER:-PT30M
END:VALARM
END:VEVENT
END:VCALENDAR
ICS
    sync_copy "$a" "$password"
    check "$kind: the phone's event appears on its hour in A" \
        test "$(shown "$a" "$y 6 24 10 -1")" = "Physio"
    add_message "$a" "$y 6 24 10 -1" "Physio, room 2"
    sync_copy "$a" "$password"
    local phone
    phone=$(curl -s "${auth[@]}" "${url}phone-4f1c.ics" | tr -d '\r')
    check "$kind: A's change of it reaches the server" grep -q "SUMMARY:Physio\\\\, room 2" <<<"$phone"
    check "$kind: ... which keeps its description, place, alarm and own property" \
        bash -c "grep -q 'DESCRIPTION:Bring the referral' <<<'$phone' && grep -q 'LOCATION:Main Street 4' <<<'$phone' && grep -q 'BEGIN:VALARM' <<<'$phone' && grep -q 'X-PHONE-COLOUR:teal' <<<'$phone' && grep -q 'UID:4f1c2a9e-7b7d-4c51-phone' <<<'$phone'"
    sync_copy "$b" "$password"
    check "$kind: ... and reaches B" test "$(shown "$b" "$y 6 24 10 -1")" = "Physio, room 2"

    # A weekly event: on each week's block, and never sent back.
    curl -s -f -o /dev/null "${auth[@]}" -X PUT -H 'Content-Type: text/calendar' \
        --data-binary @- "${url}choir.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar 7.1//EN
BEGIN:VEVENT
UID:choir-weekly
DTSTAMP:${y}0301T080000Z
DTSTART;VALUE=DATE:${y}0902
DTEND;VALUE=DATE:${y}0903
RRULE:FREQ=WEEKLY;COUNT=4
SUMMARY:Choir
END:VEVENT
END:VCALENDAR
ICS
    local etag_before
    etag_before=$(curl -s -I "${auth[@]}" "${url}choir.ics" | grep -i '^etag' || true)
    sync_copy "$a" "$password"
    local weeks=0 d
    for d in 2 9 16 23; do
        [ "$(shown "$a" "$y 9 $d -1 -1")" = "Choir" ] && weeks=$((weeks + 1))
    done
    check "$kind: the weekly event shows on each of its four weeks" test "$weeks" = 4
    sync_copy "$a" "$password"
    check "$kind: ... and is never written back" \
        test "$(curl -s -I "${auth[@]}" "${url}choir.ics" | grep -i '^etag' || true)" = "$etag_before"

    # A phone's event on a day that A's event already shows: both texts, on both sides, and
    # neither event written; once the phone's event goes, the day is A's message again.
    add_message "$a" "$y 7 1 -1 -1" "Dentist"
    sync_copy "$a" "$password"
    curl -s -f -o /dev/null "${auth[@]}" -X PUT -H 'Content-Type: text/calendar' \
        --data-binary @- "${url}phone-physio.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar 7.1//EN
BEGIN:VEVENT
UID:physio-on-the-first
DTSTAMP:${y}0301T080000Z
DTSTART;VALUE=DATE:${y}0701
DTEND;VALUE=DATE:${y}0702
SUMMARY:Physio
END:VEVENT
END:VCALENDAR
ICS
    local tags_before
    tags_before=$(curl -s -I "${auth[@]}" "${url}phone-physio.ics" | grep -i '^etag' || true)
    sync_copy "$a" "$password"
    sync_copy "$b" "$password"
    sync_copy "$a" "$password"
    check "$kind: a second event on a day shows both texts in A" \
        test "$(shown "$a" "$y 7 1 -1 -1")" = "Dentist / Physio"
    check "$kind: ... and in B" test "$(shown "$b" "$y 7 1 -1 -1")" = "Dentist / Physio"
    check "$kind: ... and neither event is written" bash -c "test \"\$(curl -s -I ${auth[*]} '${url}phone-physio.ics' | grep -i '^etag' || true)\" = '$tags_before' && curl -s ${auth[*]} '${url}$y-07-01@horavex.ics' | tr -d '\r' | grep -q -x 'SUMMARY:Dentist'"
    curl -s -f -o /dev/null "${auth[@]}" -X DELETE "${url}phone-physio.ics"
    sync_copy "$a" "$password"
    sync_copy "$b" "$password"
    check "$kind: once the phone's event goes, A shows its own message again" \
        test "$(shown "$a" "$y 7 1 -1 -1")" = "Dentist"
    check "$kind: ... and so does B" test "$(shown "$b" "$y 7 1 -1 -1")" = "Dentist"
}

# The server stopped in the middle of a first sync of many messages, then started again.
stopped_mid_sync()
{
    local url="$1"
    new_copy stop-A "$url" alice
    local i
    for i in $(seq 1 28); do
        for h in 8 9 10 11 12 13 14 15 16 17; do
            add_message stop-A "$y 10 $i $h -1" "Hour $h of day $i"
        done
    done
    (sleep 0.4 && kill -STOP "$radicale_pid" && sleep 3 && kill "$radicale_pid" && kill -CONT "$radicale_pid") &
    local killer=$!
    sync_copy stop-A
    wait "$killer" || true
    wait "$radicale_pid" 2>/dev/null || true
    check "cut short: the sync fails with a reason ($err)" test "$rc" = 1 -a -n "$err"
    "$py" /usr/bin/radicale --config "$work/radicale/config" >>"$work/radicale/log" 2>&1 &
    radicale_pid=$!
    server_pids+=("$radicale_pid")
    wait_for_http "$radicale_url/"
    sync_copy stop-A
    check "cut short: the next sync completes ($err)" test "$rc" = 0
    check "cut short: nothing lost here" test "$(lines stop-A)" = 280
    local on_server
    on_server=$(ls "$work/radicale/collections/collection-root/alice/stop/" | grep -c '\.ics$' || true)
    check "cut short: every message once on the server ($on_server)" test "$on_server" = 280
    new_copy stop-B "$url" alice
    sync_copy stop-B
    check "cut short: another copy gets each once" test "$(lines stop-B)" = 280
}

start_radicale radicale
make_calendar "$radicale_url/alice/diary/" alice wonderland
scenarios radicale "$radicale_url/alice/diary/" alice wonderland
make_calendar "$radicale_url/alice/stop/" alice wonderland
stopped_mid_sync "$radicale_url/alice/stop/"

start_xandikos xandikos
scenarios xandikos "$xandikos_calendar" "" ""
finish
