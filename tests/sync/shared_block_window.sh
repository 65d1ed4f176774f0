#!/usr/bin/env bash
# A phone's event on a day that the window's own event already shows, in the real window: the
# day shows both texts, find finds it there, and the edit line takes no entry on it, also
# before the window's first sync (here the sync is switched off and no password is known).
# Usage: shared_block_window.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/servers.bash"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

y=$(($(date +%Y) + 1))
start_radicale radicale
url="$radicale_url/alice/diary/"
make_calendar "$url" alice wonderland
new_copy W "$url" alice
add_message W "$y 3 21 -1 -1" "Dentist"
add_message W "$y 3 22 -1 -1" "Choir"
sync_copy W
curl -s -f -o /dev/null -u alice:wonderland -X PUT -H 'Content-Type: text/calendar' \
    --data-binary @- "${url}phone-physio.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar 7.1//EN
BEGIN:VEVENT
UID:physio-on-the-21st
DTSTAMP:${y}0301T080000Z
DTSTART;VALUE=DATE:${y}0321
DTEND;VALUE=DATE:${y}0322
SUMMARY:Physio
END:VEVENT
END:VCALENDAR
ICS
sync_copy W
check "the day shows both events ($err)" test "$(shown W "$y 3 21 -1 -1")" = "Dentist / Physio"

cp "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$work/W/"
printf '[Window]\r\nX=0\r\nY=0\r\nSize X=800\r\nSize Y=560\r\nState=0\r\n[Sync]\r\nURL=%s\r\nUser=alice\r\nEnabled=0\r\n' \
    "$url" >"$work/W/horavex.ini"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
mkdir -m 700 -p "$work/W/run"
(cd "$work/W" && exec env HOME="$work/W/home" XDG_RUNTIME_DIR="$work/W/run" \
    XDG_CONFIG_HOME="$work/W/home/config" XDG_DATA_HOME="$work/W/home/data" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" TZ=Europe/Berlin QT_QPA_PLATFORM=xcb \
    ./horavex) >"$work/W/app.log" 2>&1 &
app=$!
server_pids+=("$app")
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$app" --name '^Horavex$' | head -n 1)
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 1
# The edit line, below the calendar of this window's size while the find panel is open (the
# check on the ordinary day below shows that the click reaches it).
click_edit_line() { xdotool mousemove --window "$wid" 400 371 click 1; sleep 0.3; }
# Find brings the day under the crosshair; the edit line then shows its text, and an entry
# there changes nothing.
xdotool key ctrl+f
sleep 0.5
xdotool type --delay 20 "Physio"
sleep 1
xdotool key Return
sleep 1
click_edit_line
xdotool key End
xdotool type --delay 20 " and more"
xdotool key Return
sleep 2
check "an entry on the day changes nothing" \
    bash -c "test \"\$(cat '$work/W/horavex.dat' '$work/W/horavex.dat.journal' 2>/dev/null | grep -a -c 'and more')\" = 0"
# The same on an ordinary day: the entry is taken (so the one above was refused, not lost).
xdotool key ctrl+f
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "Choir"
sleep 1
xdotool key Return
sleep 1
click_edit_line
xdotool key End
xdotool type --delay 20 " and more"
xdotool key Return
sleep 2
check "an entry on an ordinary day is taken" \
    bash -c "cat '$work/W/horavex.dat' '$work/W/horavex.dat.journal' 2>/dev/null | grep -a -q 'Choir and more'"
kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
check "the window closed, the day as it was" \
    bash -c "! kill -0 $app 2>/dev/null && grep -q 'Dentist / Physio' '$work/W/horavex.dat'"
finish
