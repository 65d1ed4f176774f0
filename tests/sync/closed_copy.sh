#!/usr/bin/env bash
# horavex --sync of a folder whose window was killed: the entries the window had only in the
# journal beside the data file reach the calendar (a new one, a change and a removal), once,
# and what the sync writes back leaves the data file and the journal in step, so that a window
# started afterwards shows each message once.
# Usage: closed_copy.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/servers.bash"
for tool in Xvfb stat; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

y=$(($(date +%Y) + 1))
start_radicale radicale
url="$radicale_url/alice/diary/"
make_calendar "$url" alice wonderland
calendar="$work/radicale/collections/collection-root/alice/diary"

key() { printf '%6d%4d%4d%4d%4d' $1; }
# summary FILE-NAME-PART: the summary of the one event whose resource name holds it.
summary()
{
    local files
    files=$(ls "$calendar" | grep -F "$1" || true)
    [ "$(wc -w <<<"$files")" = 1 ] || { echo "(${files:-none})"; return; }
    tr -d '\r' <"$calendar/$files" | sed -n 's/^SUMMARY://p'
}

new_copy J "$url" alice
add_message J "$y 3 21 -1 -1" "Dentist"
add_message J "$y 3 22 -1 -1" "Parcel"
sync_copy J
check "the first sync succeeds ($err)" test "$rc" = 0

# Another copy adds a message, so that J's sync brings one in and writes its data file.
new_copy B "$url" alice
add_message B "$y 4 2 -1 -1" "Choir"
sync_copy B

# J's window was killed after three entries that only its journal holds: a new hour, a change
# of the day and the removal of the parcel. The journal names the data file as it is.
dat="$work/J/horavex.dat"
{
    printf '#horavex journal %s\r\n' "$(stat -c '%d %i %s' "$dat") $(stat -c '%.9Y' "$dat" | tr -d .)"
    printf '%s %s\r\n' "$(key "$y 3 21 9 -1")" "Team meeting"
    printf '%s %s\r\n' "$(key "$y 3 21 -1 -1")" "Dentist at 9:30"
    printf '%s\r\n' "$(key "$y 3 22 -1 -1")"
} >"$dat.journal"
sync_copy J
check "the closed copy's sync succeeds ($err)" test "$rc" = 0
check "... the journal's new entry is on the server" test "$(summary "$y-03-21T09@")" = "Team meeting"
check "... and its change" test "$(summary "$y-03-21@")" = "Dentist at 9:30"
check "... and its removal" test -z "$(ls "$calendar" | grep -F "$y-03-22@" || true)"
check "... and the other copy's message came in" test "$(shown J "$y 4 2 -1 -1")" = "Choir"
# once FILE "YR MTH DAY HR QTR" TEXT: the file holds that message in one line.
once() { test "$(grep -a -c -x -F -- "$(key "$2") $3"$'\r' "$1")" = 1; }
# (A change entered in the window is a newer message of its block; the block shows it.)
messages=("$y 3 21 -1 -1|Dentist" "$y 3 21 -1 -1|Dentist at 9:30" "$y 3 21 9 -1|Team meeting"
    "$y 4 2 -1 -1|Choir")
check "the data file took the journal's changes and the journal went" \
    bash -c "! test -e '$dat.journal' && test \$(grep -c . '$dat') = 4"
for m in "${messages[@]}"; do
    check "the data file holds ${m#*|} once" once "$dat" "${m%|*}" "${m#*|}"
done

sync_copy J
check "a second sync sends nothing again ($out)" grep -q "0 sent, 0 received" <<<"$out"
sync_copy B
check "another copy gets each entry once" \
    bash -c "test \"\$(grep -c . '$work/B/horavex.dat')\" = 3 && test '$(shown B "$y 3 21 -1 -1")' = 'Dentist at 9:30'"

# A journal the sync did not need to write over (nothing came in): it stays, and is the
# window's to read.
printf '%s %s\r\n' "$(key "$y 5 -1 -1 -1")" "May Day" >>"$dat.journal.tmp"
{
    printf '#horavex journal %s\r\n' "$(stat -c '%d %i %s' "$dat") $(stat -c '%.9Y' "$dat" | tr -d .)"
    cat "$dat.journal.tmp"
} >"$dat.journal"
rm "$dat.journal.tmp"
sync_copy J
check "a journal's entry goes when nothing comes in ($out)" \
    bash -c "grep -q '1 sent, 0 received' <<<'$out' && test '$(summary "$y-05@")' = 'May Day'"

# The window started afterwards, then closed: every message once.
cp "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$work/J/"
printf '[Sync]\r\nURL=%s\r\nUser=alice\r\nEnabled=0\r\n' "$url" >"$work/J/horavex.ini"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
mkdir -m 700 -p "$work/J/run"
(cd "$work/J" && exec env HOME="$work/J/home" XDG_RUNTIME_DIR="$work/J/run" \
    XDG_CONFIG_HOME="$work/J/home/config" XDG_DATA_HOME="$work/J/home/data" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" TZ=Europe/Berlin QT_QPA_PLATFORM=xcb \
    DISPLAY=":$(head -n 1 "$work/display")" ./horavex) >"$work/J/app.log" 2>&1 &
app=$!
server_pids+=("$app")
sleep 3
kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
check "the window closed" bash -c "! kill -0 $app 2>/dev/null"
check "the window's close left no journal" test ! -e "$dat.journal"
for m in "${messages[@]}" "$y 5 -1 -1 -1|May Day"; do
    check "the window keeps ${m#*|} once" once "$dat" "${m%|*}" "${m#*|}"
done
check "... and nothing else" test "$(grep -c . "$dat")" = 5
finish
