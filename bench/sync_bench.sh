#!/usr/bin/env bash
# The sync's benchmark against Radicale on 127.0.0.1, run by hand (it takes minutes):
#   first   the first sync of N messages (default 10 000) into an empty calendar, by
#           horavex --sync, side by side with vdirsyncer uploading the same N events into
#           another calendar of the same server
#   change  an incremental sync of one changed message over a calendar of N, with the
#           requests it sent counted in the server's log, side by side with one bare PUT by
#           curl of a new event into the same calendar of N (the median of 21)
# Goals: the incremental sync sends one PUT and at most two other requests and takes at most
# 3 times the bare PUT; the first sync takes at most 2 times vdirsyncer's upload.
# Usage: bench/sync_bench.sh build/horavex [N]
# With BENCH_ONLY_OURS=1 the vdirsyncer half is left out (for quicker looks at our own part).
set -euo pipefail
bin=$(readlink -f "$1")
n="${2:-10000}"
SYNC_TIMEOUT=7200
source "$(dirname "$0")/../tests/sync/support/servers.bash"
command -v vdirsyncer >/dev/null || { echo "vdirsyncer is not installed"; exit 1; }

seconds() { date +%s.%N; }
elapsed() { /usr/bin/python3 -c "print('%.3f' % ($2 - $1))"; }

start_radicale radicale
sed -i 's/^level = warning/level = info/' "$work/radicale/config"
kill "$radicale_pid"
wait "$radicale_pid" 2>/dev/null || true
"$py" /usr/bin/radicale --config "$work/radicale/config" >"$work/radicale/log" 2>&1 &
radicale_pid=$!
server_pids+=("$radicale_pid")
wait_for_http "$radicale_url/"
make_calendar "$radicale_url/alice/horavex/" alice wonderland
make_calendar "$radicale_url/alice/vdirsyncer/" alice wonderland

y=$(($(date +%Y) + 1))
new_copy A "$radicale_url/alice/horavex/" alice
"$py" - "$work/A/horavex.dat" "$y" "$n" <<'PY'
import sys
path, year, n = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "w", newline="") as f:
    i = 0
    for m in range(1, 13):
        for d in range(1, 29):
            for h in range(24):
                for q in (0, 15, 30, 45):
                    if i == n:
                        sys.exit(0)
                    f.write("%6d%4d%4d%4d%4d %s\r\n" % (year, m, d, h, q, "Message %d of the benchmark" % i))
                    i += 1
PY

# The same events for vdirsyncer: one file each in a vdir.
mkdir -p "$work/vdir"
(cd "$work/A" && ./horavex --export "$work/all.ics")
"$py" - "$work/all.ics" "$work/vdir" <<'PY'
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
zones = [c for c in cal.walk("VTIMEZONE")]
for ev in cal.walk("VEVENT"):
    one = icalendar.Calendar()
    one.add("version", "2.0")
    one.add("prodid", "-//bench//EN")
    for z in zones:
        one.add_component(z)
    one.add_component(ev)
    name = str(ev["UID"]).replace(":", "").replace("@", "_")
    open("%s/%s.ics" % (sys.argv[2], name), "wb").write(one.to_ical())
PY
cat >"$work/vdirsyncer.conf" <<CONF
[general]
status_path = "$work/vdirsyncer-status/"
[pair bench]
a = "folder"
b = "server"
collections = null
[storage folder]
type = "filesystem"
path = "$work/vdir/"
fileext = ".ics"
[storage server]
type = "caldav"
url = "$radicale_url/alice/vdirsyncer/"
username = "alice"
password = "wonderland"
CONF
vdir() { HOME="$work" "$py" /usr/bin/vdirsyncer --config "$work/vdirsyncer.conf" "$@" >>"$work/vdirsyncer.log" 2>&1 </dev/null; }
vdir discover

start=$(seconds)
sync_copy A
ours=$(elapsed "$start" "$(seconds)")
[ "$rc" = 0 ] || { echo "the first sync failed: $err"; exit 1; }
if [ -n "${BENCH_ONLY_OURS:-}" ]; then
    echo "first sync of $n messages: horavex --sync ${ours} s (vdirsyncer left out)"
else
    start=$(seconds)
    vdir sync
    theirs=$(elapsed "$start" "$(seconds)")
    uploaded=$(ls "$work/radicale/collections/collection-root/alice/vdirsyncer/" | grep -c '\.ics$')
    echo "first sync of $n messages: horavex --sync ${ours} s, vdirsyncer ${theirs} s ($uploaded events), ratio $("$py" -c "print('%.2f' % ($ours / $theirs))") (goal <= 2)"
fi

# One change over the calendar of N.
printf '%6d%4d%4d%4d%4d %s\r\n' "$y" 1 1 0 0 "Changed for the benchmark" >>"$work/A/horavex.dat"
lines_before=$(wc -l <"$work/radicale/log")
start=$(seconds)
QT_LOGGING_RULES="horavex.sync.debug=true" sync_copy A
change=$(elapsed "$start" "$(seconds)")
[ "$rc" = 0 ] || { echo "the change sync failed: $err"; exit 1; }
# Where the time went: the program's own steps and requests, and the server's time for each.
echo "$err" | sed 's/^/  /'
tail -n +$((lines_before + 1)) "$work/radicale/log" | grep -o -E '[A-Z]+ response status .* in [0-9.]+ seconds' |
    sed 's/^/  server: /' || true
requests=$(tail -n +$((lines_before + 1)) "$work/radicale/log" |
    grep -o -E '(PUT|REPORT|PROPFIND|DELETE|GET|MKCALENDAR) request' | sort | uniq -c |
    tr -s ' \n' ' ' || true)
times=()
for i in $(seq 21); do
    sed "s/^UID:.*/UID:bare-$i/" "$(ls "$work"/vdir/*.ics | head -1)" >"$work/bare.ics"
    start=$(seconds)
    curl -s -f -o /dev/null -u alice:wonderland -X PUT -H 'Content-Type: text/calendar' \
        -H 'If-None-Match: *' --data-binary @"$work/bare.ics" "$radicale_url/alice/horavex/bare-$i.ics"
    times+=("$(elapsed "$start" "$(seconds)")")
done
bare=$(printf '%s\n' "${times[@]:1}" | sort -n | sed -n 10p)
echo "incremental sync of one change over $n: ${change} s, requests: $requests; bare PUT by curl ${bare} s (median), ratio $("$py" -c "print('%.2f' % ($change / $bare))") (goal <= 3)"
echo "(the program's time includes its start, the data file's read and write, and the state file)"
