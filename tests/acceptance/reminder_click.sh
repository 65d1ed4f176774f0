#!/usr/bin/env bash
# Acceptance run of a reminder with a real notification daemon (dunst) on a session bus of the
# run's own: the reminder of a quarter hour appears as it begins, and a click on it, by the
# daemon's action or by a middle click on the bubble lying over the calendar, brings that
# quarter hour under the crosshair, a block that has just begun. The window's place comes back
# in the settings file at the end: both ways must leave the same one, that of the block.
# Usage: reminder_click.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool dbus-daemon dunst dunstctl
source "$(dirname "$0")/support/program.bash"

# A bus that knows no service folder: the only notification service on it is the dunst below.
cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --fork --print-address=3 --print-pid=4 \
    3>"$work/bus.address" 4>"$work/bus.pid"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
bus_pid=$(head -n 1 "$work/bus.pid")

# The bubble stays until it is acted on, and lies over the calendar's upper left part.
cat >"$work/dunstrc" <<CONF
[global]
    origin = top-left
    offset = 60x80
    width = 300
    mouse_middle_click = do_action, close_current
[urgency_normal]
    timeout = 0
CONF

start_x_server
dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
dunst_pid=$!
trap 'kill "$dunst_pid" "$bus_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do dunstctl count displayed >/dev/null 2>&1 && break; sleep 0.1; done
dunstctl count displayed >/dev/null 2>&1 || fail "dunst did not start: $(cat "$work/dunst.log")"

# The quarter hour that begins five seconds after the start.
pinned="2031-03-20 10:44:55"
bubble_shown()
{
    for _ in $(seq 100); do
        [ "$(dunstctl count displayed 2>/dev/null || echo 0)" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "no reminder was shown (dunst: $(cat "$work/dunst.log"))"
}

# One run in folder DIR: the reminder clicked by HOW (action or middle), then the end; the
# place of the outermost block is left in DIR/place.
run_with()
{
    local dir="$1" how="$2"
    dunstctl close-all # nothing left of an earlier run
    make_program_folder "$dir"
    printf '  2031   3  20  10  45 Call the garage\r\n' >"$dir/horavex.dat"
    start_in "$dir"
    bubble_shown
    case "$how" in
    action) dunstctl action 0 ;;
    middle)
        xdotool mousemove 120 110 click 2
        ;;
    esac
    sleep 1.5
    kill -TERM "$pid"
    wait_for_end 10
    [ "$status" = 0 ] || fail "the program ended with status $status ($(cat "$dir/app.log"))"
    sed -n '/^\[Top Block\]/,/^\[/p' "$dir/horavex.ini" | tr -d '\r' | grep -E '^(Pos|Size)' >"$dir/place"
}

run_with "$work/by-action" action
size=$(sed -n 's/^Size X=//p' "$work/by-action/place")
[ "${size%.*}" -ge 95000 ] ||
    fail "the daemon's action did not zoom to the quarter hour: $(tr '\n' ' ' <"$work/by-action/place")"
pass "the daemon's action brings the quarter hour that has just begun under the crosshair"

run_with "$work/by-middle-click" middle
diff -u "$work/by-action/place" "$work/by-middle-click/place" >&2 ||
    fail "a middle click on the bubble left another place than the daemon's action"
pass "a middle click on the bubble over the calendar lands on the same block, not on the calendar"
