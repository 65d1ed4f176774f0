#!/usr/bin/env bash
# The block under the crosshair in a real X server, the date pinned at Thursday 20 March 2031,
# 10:40, driven only by real keys: where the crosshair is on no block of the level shown (the
# first-run view between the years; the year size, then Today and zooms in, which end on the
# present hour, a block that has begun) a typed text and Enter write nothing anywhere; two days
# on from Today the same keys write under Saturday 22 March and nothing else; and out from a
# quarter hour the hour is the one that holds it, which an entry then goes to.
# Usage: crosshair.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime
source "$(dirname "$0")/support/program.bash"

start_x_server
dir="$work/app"
make_program_folder "$dir"
start_in "$dir"

# Types TEXT in place of what the edit line holds and presses Enter, whether or not the line
# is shown: the keys go to whatever has the focus.
type_and_enter()
{
    xdotool key End shift+Home
    xdotool type --delay 10 "$1"
    xdotool key Return
    sleep 0.7
}
log_lines() { [ -f "$dir/horavex.log" ] && wc -l <"$dir/horavex.log" || echo 0; }
# The key of the last log line: "yr mth day hr qtr_hr".
last_key() { tr -d '\r' <"$dir/horavex.log" | tail -n 1 | awk '{print $5, $6, $7, $8, $9}'; }

xdotool key ctrl+d
sleep 0.5
type_and_enter "Between the years"
[ "$(log_lines)" -eq 0 ] || fail "an entry between the years went to $(last_key)"
pass "between the years nothing is written"

xdotool key ctrl+y ctrl+Home shift+Prior shift+Prior shift+Prior
sleep 0.5
type_and_enter "Not for June"
[ "$(log_lines)" -eq 0 ] || fail "an entry on the present hour went to $(last_key)"
pass "Today from the year size and three steps in: the present hour, which takes no entry"

xdotool key ctrl+d ctrl+Home shift+Right
sleep 0.5
type_and_enter "Saturday"
[ "$(log_lines)" -eq 1 ] || fail "the entry two days on was not taken: $(log_lines) log lines"
[ "$(last_key)" = "2031 3 22 -1 -1" ] || fail "the entry two days on went to $(last_key)"
pass "two days on from Today the entry goes to Saturday 22 March"

# The hour level twelve hours on (22:00 today), in to its quarter hour and out again: the
# entry goes to the hour that holds the quarter hour.
xdotool key ctrl+h ctrl+Home shift+Down shift+Prior shift+Next
sleep 0.5
type_and_enter "Late"
[ "$(log_lines)" -eq 2 ] || fail "the entry at the hour was not taken: $(log_lines) log lines"
[ "$(last_key)" = "2031 3 20 22 -1" ] || fail "the entry at the hour went to $(last_key)"
pass "in to a quarter hour and out: the entry goes to the hour that holds it"

xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the program ended with $status"
