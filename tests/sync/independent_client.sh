#!/usr/bin/env bash
# An independent CalDAV client, vdirsyncer, reads the calendar after a copy of the program
# synced into it, and finds every message as an event at the right time: a year, a month and
# a day as all-day events over the block, an hour and a quarter hour as timed events in the
# local zone. What vdirsyncer then changes there comes back to the program.
# Usage: independent_client.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"
command -v vdirsyncer >/dev/null || { echo "FAIL: vdirsyncer is not installed"; exit 1; }

y=$(($(date +%Y) + 1))
start_radicale radicale
make_calendar "$radicale_url/alice/diary/" alice wonderland
new_copy A "$radicale_url/alice/diary/" alice
add_message A "$y -1 -1 -1 -1" "The whole year"
add_message A "$y 4 -1 -1 -1" "All of April"
add_message A "$y 4 7 -1 -1" "A day in April"
add_message A "$y 4 7 9 -1" "Nine o'clock"
add_message A "$y 7 1 23 45" "The last quarter of a summer day"
sync_copy A
check "the program's sync succeeds ($err)" test "$rc" = 0

cat >"$work/vdirsyncer.conf" <<CONF
[general]
status_path = "$work/vdirsyncer-status/"

[pair diary]
a = "server"
b = "folder"
collections = null
conflict_resolution = "a wins"

[storage server]
type = "caldav"
url = "$radicale_url/alice/diary/"
username = "alice"
password = "wonderland"

[storage folder]
type = "filesystem"
path = "$work/vdir/"
fileext = ".ics"
CONF
mkdir -p "$work/vdir"
vdir() { HOME="$work" /usr/bin/python3 /usr/bin/vdirsyncer --config "$work/vdirsyncer.conf" "$@" >>"$work/vdirsyncer.log" 2>&1 </dev/null; }
check "vdirsyncer discovers the calendar" vdir discover
check "vdirsyncer syncs it" vdir sync

# Every event as "summary|start|end", the times as the file gives them.
events=$(/usr/bin/python3 - "$work/vdir" <<'PY'
import pathlib, sys, icalendar
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.ics")):
    cal = icalendar.Calendar.from_ical(path.read_bytes())
    for ev in cal.walk("VEVENT"):
        start, end = ev.decoded("DTSTART"), ev.decoded("DTEND")
        zone = getattr(getattr(start, "tzinfo", None), "zone", None) or str(getattr(start, "tzinfo", ""))
        print("%s|%s|%s|%s" % (ev["SUMMARY"], start.isoformat(), end.isoformat(), zone))
PY
)
expect()
{
    check "vdirsyncer finds \"$1\" at $2" grep -q -F -- "$1|$2" <<<"$events"
}
expect "The whole year" "$y-01-01|$((y + 1))-01-01"
expect "All of April" "$y-04-01|$y-05-01"
expect "A day in April" "$y-04-07|$y-04-08"
expect "Nine o'clock" "$y-04-07T09:00:00+02:00|$y-04-07T10:00:00+02:00|Europe/Berlin"
expect "The last quarter of a summer day" "$y-07-01T23:45:00+02:00|$y-07-02T00:00:00+02:00|Europe/Berlin"
check "and nothing else" test "$(grep -c . <<<"$events")" = 5

# vdirsyncer's own change comes back.
file=$(grep -l "SUMMARY:A day in April" "$work"/vdir/*.ics)
sed -i 's/^SUMMARY:A day in April/SUMMARY:A day in April (changed elsewhere)/' "$file"
check "vdirsyncer sends a change" vdir sync
sync_copy A
check "the program takes it ($err)" test "$(shown A "$y 4 7 -1 -1")" = "A day in April (changed elsewhere)"
finish
