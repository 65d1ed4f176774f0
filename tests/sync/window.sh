#!/usr/bin/env bash
# The real window syncs: Options > Sync... driven through its fields (the password typed,
# the calendars found from the server's address alone, the sync switched on, Sync now), with
# no secret store on this desktop so that the password is kept for this run only; the
# window's messages reach the calendar and another copy's reach the window; and
# horavex --sync on the same files while the window runs asks the window to sync.
# Usage: window.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/servers.bash"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

y=$(($(date +%Y) + 1))
start_radicale radicale
make_calendar "$radicale_url/alice/diary/" alice wonderland
new_copy W "$radicale_url/" alice
cp "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$work/W/"
printf '[Window]\r\nX=0\r\nY=0\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n[Options]\r\nHints=0\r\n[Sync]\r\nURL=%s/\r\nUser=alice\r\nEnabled=0\r\n' \
    "$radicale_url" >"$work/W/horavex.ini"
add_message W "$y 3 21 -1 -1" "Dentist, from the window"
new_copy B "$radicale_url/alice/diary/" alice
add_message B "$y 4 2 -1 -1" "Choir, from another copy"
sync_copy B
check "the other copy's first sync succeeds ($err)" test "$rc" = 0

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -m 700 -p "$work/W/run"
# No secret store on this desktop: a session bus that is not there.
session=(HOME="$work/W/home" XDG_RUNTIME_DIR="$work/W/run" XDG_CONFIG_HOME="$work/W/home/config"
    XDG_DATA_HOME="$work/W/home/data" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    TZ=Europe/Berlin QT_QPA_PLATFORM=xcb)
(cd "$work/W" && exec env "${session[@]}" ./horavex) >"$work/W/app.log" 2>&1 &
app=$!
server_pids+=("$app")
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$app" --name '^Horavex$' | head -n 1)
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 1

shot() { import -window root "$work/$1.png" 2>/dev/null || true; }
xdotool key alt+o
sleep 0.5
xdotool key s
dialog=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$app" --name '^Sync' | head -n 1)
check "Options > Sync... opens the Sync dialog" test -n "$dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key alt+p
xdotool type --delay 10 "wonderland"
xdotool key alt+f
sleep 3
shot dialog-found
xdotool key alt+s alt+n
for _ in $(seq 100); do
    [ -n "$(ls "$work/radicale/collections/collection-root/alice/diary/" | grep -F "$y-03-21@horavex")" ] &&
        break
    sleep 0.2
done
sleep 1
shot dialog-synced
xdotool key Return
sleep 1
shot window-synced
check "the password is not in the settings" bash -c "! grep -q wonderland '$work/W/horavex.ini'"
check "Sync now sent the window's message" \
    test -n "$(ls "$work/radicale/collections/collection-root/alice/diary/" | grep -F "$y-03-21@horavex")"
# The other copy's message is in the window's store; it is written to the data file soon.
for _ in $(seq 50); do
    [ "$(shown W "$y 4 2 -1 -1")" = "Choir, from another copy" ] && break
    sleep 0.2
done
check "the other copy's message reached the window" \
    test "$(shown W "$y 4 2 -1 -1")" = "Choir, from another copy"

# The command line on the same files while the window runs: the window syncs.
add_message B "$y 4 3 -1 -1" "Practice, later"
sync_copy B
rc=0
(cd "$work/W" && env "${session[@]}" timeout 60 ./horavex --sync) >"$work/W/out" 2>"$work/W/err" \
    </dev/null || rc=$?
check "horavex --sync beside the window asks the window ($(cat "$work/W/err"))" \
    bash -c "test $rc = 0 && grep -q 'running window' '$work/W/out'"
for _ in $(seq 50); do
    [ "$(shown W "$y 4 3 -1 -1")" = "Practice, later" ] && break
    sleep 0.2
done
check "... which took the newest change" test "$(shown W "$y 4 3 -1 -1")" = "Practice, later"

# A server that stops answering does not hold the close up: it waits five seconds at most.
kill -STOP "$radicale_pid"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
closing=$(date +%s%N)
xdotool key ctrl+x
for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
closed=$(( ($(date +%s%N) - closing) / 1000000 ))
kill -CONT "$radicale_pid"
check "the window closes" bash -c "! kill -0 $app 2>/dev/null"
check "... within the close's bound while the server hangs (${closed} ms)" test "$closed" -lt 8000
check "the settings keep the chosen calendar and switched the sync on" \
    bash -c "tr -d '\r' <'$work/W/horavex.ini' | grep -q -x 'URL=$radicale_url/alice/diary/' && tr -d '\r' <'$work/W/horavex.ini' | grep -q -x 'Enabled=1'"
finish
