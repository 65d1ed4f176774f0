#!/usr/bin/env bash
# The export for scripts: "horavex --export FILE" in a program folder of its own, the date pinned,
# no display at all (and a Qt platform that does not exist, so a window could not even start).
# The file is read back with Debian's python3-icalendar and python3-vobject, two readers that
# share nothing with the program or each other, and every message, date, time and time zone is
# checked (the hour the clocks skip in spring too); expired messages are left
# out by the settings file's expiry period; nothing but the export is written. Then the same for
# an installed copy that keeps its files in the per-user folders, standard output, and the
# failures: status 1 with the reason, and no file.
# Usage: ical_export.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
source "$(dirname "$0")/support/session.bash" faketime /usr/bin/python3

# The Debian interpreter: its icalendar module is the package's (another python on the path may
# lack it).
/usr/bin/python3 -c 'import icalendar' 2>/dev/null ||
    fail "python3-icalendar is not installed (Debian package python3-icalendar)"
/usr/bin/python3 -c 'import vobject' 2>/dev/null ||
    fail "python3-vobject is not installed (Debian package python3-vobject)"

pinned="2031-03-20 10:40:00" # a Thursday
export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config"

# A data file of every level, a block with two texts (the later one is the one shown), texts
# that iCalendar has to escape, one message older than the three days the settings keep, one
# that is not, and a line that holds no message.
data_file()
{
    printf '%s\r\n' \
        '  2032  -1  -1  -1  -1 Sabbatical year' \
        '  2031   4  -1  -1  -1 Spring cleaning' \
        '  2031   3  16  -1  -1 Four days ago' \
        '  2031   3  18  -1  -1 Two days ago' \
        '  2031   3  21   9  -1 Team meeting' \
        '  2032   3  28   2  -1 Gap hour' \
        '  2031   3  21  12  30 Lunch; with Sam, at "Café" \o/' \
        'not a message' \
        '  2031  12  31  23  45 Old text' \
        "  2031  12  31  23  45 New Year's Eve, last quarter"
}
settings_file() { printf '[Window]\r\nX=0\r\n[Options]\r\nExpiry Days=3\r\n'; }

# Runs the program at the pinned moment in zone ZONE with ARGS...; sets rc, out and err.
run_in()
{
    local dir="$1" zone="$2"
    shift 2
    rc=0
    (cd "$dir" && run_at "$pinned" \
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nowhere TZ="$zone" "$@") \
        >"$work/out" 2>"$work/err" </dev/null || rc=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# The events of an iCalendar file, one line each, sorted: summary | start | end, a time with its
# offset and zone, a date alone; then the stamp of the export in UTC.
read_back()
{
    /usr/bin/python3 - "$1" <<'EOF'
import sys
from datetime import datetime, timezone

import icalendar

calendar = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())


def text(value):
    if isinstance(value, datetime):
        zone = getattr(value.tzinfo, "zone", None) or str(value.tzinfo)
        return value.isoformat() + " " + zone
    return value.isoformat()


lines = []
stamps = set()
for event in calendar.walk("VEVENT"):
    lines.append(" | ".join([str(event["SUMMARY"]), text(event["DTSTART"].dt),
                             text(event["DTEND"].dt)]))
    stamps.add(event["DTSTAMP"].dt.astimezone(timezone.utc).isoformat())
for line in sorted(lines):
    print(line)
print("stamp " + " ".join(sorted(stamps)))
print("zones " + " ".join(str(z["TZID"]) for z in calendar.walk("VTIMEZONE")))
EOF
}

# The hour the clocks skip on 28 March 2032 (02:00 to 03:00 in Berlin) is written as the hour
# it covers: from the end of the gap, 60 minutes long.
berlin_events="Gap hour | 2032-03-28T03:00:00+02:00 Europe/Berlin | 2032-03-28T04:00:00+02:00 Europe/Berlin
Lunch; with Sam, at \"Café\" \\o/ | 2031-03-21T12:30:00+01:00 Europe/Berlin | 2031-03-21T12:45:00+01:00 Europe/Berlin
New Year's Eve, last quarter | 2031-12-31T23:45:00+01:00 Europe/Berlin | 2032-01-01T00:00:00+01:00 Europe/Berlin
Sabbatical year | 2032-01-01 | 2033-01-01
Spring cleaning | 2031-04-01 | 2031-05-01
Team meeting | 2031-03-21T09:00:00+01:00 Europe/Berlin | 2031-03-21T10:00:00+01:00 Europe/Berlin
Two days ago | 2031-03-18 | 2031-03-19
stamp 2031-03-20T09:40:00+00:00
zones Europe/Berlin"
utc_events="Gap hour | 2032-03-28T02:00:00+00:00 UTC | 2032-03-28T03:00:00+00:00 UTC
Lunch; with Sam, at \"Café\" \\o/ | 2031-03-21T12:30:00+00:00 UTC | 2031-03-21T12:45:00+00:00 UTC
New Year's Eve, last quarter | 2031-12-31T23:45:00+00:00 UTC | 2032-01-01T00:00:00+00:00 UTC
Sabbatical year | 2032-01-01 | 2033-01-01
Spring cleaning | 2031-04-01 | 2031-05-01
Team meeting | 2031-03-21T09:00:00+00:00 UTC | 2031-03-21T10:00:00+00:00 UTC
Two days ago | 2031-03-18 | 2031-03-19
stamp 2031-03-20T10:40:00+00:00
zones "
# The same events as python3-vobject reads them: summary | start | end, times with their offset.
read_back_vobject()
{
    /usr/bin/python3 - "$1" <<'EOF'
import sys

import vobject

calendar = vobject.readOne(open(sys.argv[1], encoding="utf-8").read())
lines = []
for event in calendar.vevent_list:
    start, end = event.dtstart.value, event.dtend.value
    lines.append(" | ".join([event.summary.value, start.isoformat(), end.isoformat()]))
for line in sorted(lines):
    print(line)
EOF
}
# An expected reading without the zone names, the stamp and the zones (vobject's reading).
without_zones()
{
    grep -v '^stamp \|^zones ' <<<"$1" | sed 's/ \(Europe\/Berlin\|UTC\) |/ |/; s/ \(Europe\/Berlin\|UTC\)$//'
}

bad_line_note="horavex: 1 line of $work/program/horavex.dat could not be read as messages and is not in the export."

# ---- a self-contained copy: the program beside its data file; exports are files for others,
#      made with the umask's permissions
umask 022
program="$work/program"
mkdir -p "$program" "$work/exports"
cp "$bin" "$program/"
data_file >"$program/horavex.dat"
settings_file >"$program/horavex.ini"
find "$program" -printf '%p %s %T@\n' | sort >"$work/before"

# zone | expected events
rows=("Europe/Berlin|$berlin_events" "UTC|$utc_events")
for row in "${rows[@]}"; do
    zone="${row%%|*}"
    expected="${row#*|}"
    target="$work/exports/${zone//\//-}.ics"
    run_in "$program" "$zone" ./horavex --export "$target"
    [ "$rc" -eq 0 ] || fail "$zone: status $rc: $err"
    [ "$err" = "$bad_line_note" ] || fail "$zone: standard error: $err"
    [ -z "$out" ] || fail "$zone: printed on standard output: $out"
    got=$(read_back "$target") || fail "$zone: python3-icalendar cannot read the export"
    [ "$got" = "$expected" ] || fail "$zone: the export reads back as
$got
and not as
$expected"
    got=$(read_back_vobject "$target") || fail "$zone: python3-vobject cannot read the export"
    [ "$got" = "$(without_zones "$expected")" ] || fail "$zone: python3-vobject reads the export as
$got
and not as
$(without_zones "$expected")"
    pass "$zone: every message with its dates and times, the expired one left out (two readers)"
done
find "$program" -printf '%p %s %T@\n' | sort >"$work/after"
diff "$work/before" "$work/after" >/dev/null || fail "the program folder changed: $(diff "$work/before" "$work/after")"
[ "$(ls "$work/exports")" = "$(printf 'Europe-Berlin.ics\nUTC.ics')" ] || fail "exports: $(ls "$work/exports")"
[ ! -e "$work/xdg" ] || fail "per-user folders were made: $(find "$work/xdg")"
for export in "$work/exports"/*.ics; do
    [ "$(stat -c %a "$export")" = 644 ] || fail "$export: mode $(stat -c %a "$export"), not 644"
done
pass "nothing written but the export (mode 644 under umask 022): no backup, no lock, no settings, no folder"

# ---- standard output, and a relative file name
run_in "$program" Europe/Berlin ./horavex --export -
[ "$rc" -eq 0 ] || fail "standard output: status $rc: $err"
printf '%s' "$out" >"$work/stdout.ics"
[ "$(read_back "$work/stdout.ics")" = "$berlin_events" ] || fail "standard output: $out"
run_in "$program" Europe/Berlin ./horavex --export=relative.ics
[ "$rc" -eq 0 ] || fail "relative name: status $rc: $err"
cmp -s "$program/relative.ics" "$work/exports/Europe-Berlin.ics" ||
    fail "the export to a relative name differs from the one to a full path"
rm "$program/relative.ics"
pass "to standard output with - and to a name relative to the working folder"

# ---- an installed copy: the data file and settings in the per-user folders, as they are
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/horavex" "$XDG_DATA_HOME/horavex" "$XDG_CONFIG_HOME/horavex"
cp "$bin" "$prefix/bin/"
echo '<html></html>' >"$prefix/share/horavex/horavex-help.html"
data_file >"$XDG_DATA_HOME/horavex/horavex.dat"
settings_file >"$XDG_CONFIG_HOME/horavex/horavex.ini"
find "$work/xdg" -printf '%p %s %T@\n' | sort >"$work/before"
run_in "$work" Europe/Berlin "$prefix/bin/horavex" --export "$work/installed.ics"
[ "$rc" -eq 0 ] || fail "installed copy: status $rc: $err"
[ "$(read_back "$work/installed.ics")" = "$berlin_events" ] || fail "installed copy: another export"
find "$work/xdg" -printf '%p %s %T@\n' | sort >"$work/after"
diff "$work/before" "$work/after" >/dev/null || fail "the per-user folders changed"
pass "an installed copy exports the messages of the per-user data folder and writes nothing there"

# ---- a large store: written on several threads and streamed to the file; every text comes
#      back whole (long ones folded at 75 octets, accents, what iCalendar escapes), the newest
#      of each block, in the hours around the change of the clocks in spring too
large="$work/large"
mkdir -p "$large"
cp "$bin" "$large/"
settings_file >"$large/horavex.ini"
/usr/bin/python3 - "$large/horavex.dat" "$work/large-expected" <<'EOF'
import random
import sys
from datetime import datetime, timedelta

random.seed(2031)
words = ["Zoë", "Ærø", "東京", "𝄞", "€", "car", "wash", ";", ",", "\\", ":", '"', "\t", "x" * 70]
newest = {}
with open(sys.argv[1], "w", encoding="utf-8", newline="") as data:
    start = datetime(2031, 3, 29)
    for i in range(40000):
        if i % 3 == 0:  # every quarter hour from 29 March 2031 on, the hour skipped too
            t = start + timedelta(minutes=15 * (i // 3))
            key = (t.year, t.month, t.day, t.hour, t.minute)
        else:
            key = (random.choice([2032, 2033, 2034]), random.randint(1, 12), random.randint(1, 28),
                   random.randint(0, 23), -1)
        text = "m%d " % i + " ".join(random.choice(words) for _ in range(random.randint(1, 30)))
        data.write("%6d%4d%4d%4d%4d %s\r\n" % (key + (text,)))
        newest[key] = text
with open(sys.argv[2], "w", encoding="utf-8") as out:
    for key in sorted(newest):
        out.write("%04d%02d%02d %02d:%02d %s\n" % (key[:4] + (max(key[4], 0), newest[key])))
EOF
run_in "$large" Europe/Berlin ./horavex --export "$work/large.ics"
[ "$rc" -eq 0 ] || fail "large store: status $rc: $err"
/usr/bin/python3 - "$work/large.ics" "$work/large-expected" <<'EOF' ||
import sys

import icalendar

raw = open(sys.argv[1], "rb").read()
lines = raw.split(b"\r\n")
assert lines[-1] == b"", "the file ends without CR LF"
for line in lines:
    assert len(line) <= 75, "a line of %d octets: %r" % (len(line), line)
    assert b"\r" not in line and b"\n" not in line, "a lone CR or LF: %r" % line
calendar = icalendar.Calendar.from_ical(raw)
got = []
for event in calendar.walk("VEVENT"):
    assert str(event["DTSTART"].params["TZID"]) == "Europe/Berlin"
    start = event["DTSTART"].dt
    got.append("%s %s" % (start.strftime("%Y%m%d %H:%M"), str(event["SUMMARY"])))
expected = open(sys.argv[2], encoding="utf-8").read().splitlines()
texts = lambda rows: [row.split(" ", 2)[2] for row in rows]
assert len(got) == len(expected), "%d events, %d blocks" % (len(got), len(expected))
assert texts(got) == texts(expected), "the texts differ"
# Only the hours the clocks skip in spring (02:00 in Berlin) start elsewhere: an hour later,
# where the gap ends.
moved = [(a.split(" ", 2), b.split(" ", 2)) for a, b in zip(got, expected) if a != b]
assert all(a[0] == b[0] and b[1][:3] == "02:" and a[1] == "03:" + b[1][3:] for a, b in moved), moved[:3]
assert 0 < len(moved) < 60, "%d events moved" % len(moved)
EOF
    fail "large store: the export does not read back as the store"
pass "a large store streams to the file and reads back whole with python3-icalendar"

# ---- failures: status 1 and the reason, no file
echo "a file, not a folder" >"$work/plain"
run_in "$program" UTC ./horavex --export "$work/plain/trip.ics"
[ "$rc" -eq 1 ] || fail "a target below a file: status $rc"
[[ "$(tail -n 1 <<<"$err")" == "horavex: the export could not be written to $work/plain/trip.ics ("* ]] ||
    fail "a target below a file: standard error: $err"
mkdir "$work/broken" && cp "$bin" "$work/broken/" && mkdir "$work/broken/horavex.dat"
run_in "$work/broken" UTC ./horavex --export "$work/broken.ics"
[ "$rc" -eq 1 ] || fail "an unreadable data file: status $rc"
[[ "$err" == "horavex: The message file \"$work/broken/horavex.dat\" cannot be read ("*"Nothing was exported." ]] ||
    fail "an unreadable data file: standard error: $err"
[ ! -e "$work/broken.ics" ] || fail "an unreadable data file: an export was written"
run_in "$program" UTC ./horavex --export
[ "$rc" -eq 2 ] || fail "no file named: status $rc"
[ "$(head -n 1 <<<"$err")" = "horavex: option '--export' needs a value (FILE)" ] ||
    fail "no file named: standard error: $err"
pass "failures end with status 1 (2 for no file named) and say why, writing nothing"
echo "ical export run passed"
