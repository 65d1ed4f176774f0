#!/usr/bin/env bash
# Every ending goes through the window's close: in a real X server, each way of ending the
# program after messages were entered must end it with status 0, with every message in the data
# file and the settings written after them.
# Usage: endings.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime pgrep
source "$(dirname "$0")/support/program.bash"

start_x_server

# ---- the ways to end: each a function run once the messages are in
by_exit_shortcut() { xdotool key ctrl+x; }
by_signal() { kill -"$1" "$pid"; }
# The Expiry Days box of the Options menu, reached with the keys, is open when the signal comes.
open_expiry_days()
{
    xdotool key alt+o
    sleep 0.3
    xdotool key e
    timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Expiry Days$' >/dev/null ||
        fail "the Expiry Days box did not open"
}
with_expiry_days_open() { open_expiry_days; kill -TERM "$pid"; }
# A number out of range was refused: the refusal is on screen, and the box would come again.
with_refusal_open()
{
    open_expiry_days
    xdotool key ctrl+a
    xdotool type --delay 10 "99"
    xdotool key Return
    sleep 0.5
    [ "$(xdotool search --all --onlyvisible --pid "$pid" --name '' | wc -l)" -ge 2 ] ||
        fail "no refusal shown for 99"
    xdotool search --all --onlyvisible --pid "$pid" --name '^Expiry Days$' >/dev/null &&
        fail "the Expiry Days box is still open after 99"
    kill -TERM "$pid"
}

# name | how it ends
rows=(
    "Ctrl+X|by_exit_shortcut"
    "SIGTERM|by_signal TERM"
    "SIGHUP|by_signal HUP"
    "SIGINT|by_signal INT"
    "SIGQUIT|by_signal QUIT"
    "SIGTERM with the Expiry Days box open|with_expiry_days_open"
    "SIGTERM with the refusal of a bad number open|with_refusal_open"
)

n=0
for row in "${rows[@]}"; do
    name="${row%%|*}"
    action="${row#*|}"
    n=$((n + 1))
    dir="$work/row$n"
    make_program_folder "$dir"
    start_in "$dir"
    enter_message "$dir" ctrl+d "Day note $n" 1
    enter_message "$dir" ctrl+h "Hour note $n" 2
    $action
    wait_for_end 10
    [ "$status" = 0 ] || fail "$name: the program ended with status '$status': $(cat "$dir/app.log")"
    data_holds "$dir" "Day note $n" && data_holds "$dir" "Hour note $n" ||
        fail "$name: messages lost; data file: $(cat "$dir/horavex.dat" 2>/dev/null)"
    [ "$(wc -l <"$dir/horavex.dat")" -eq 2 ] || fail "$name: data file: $(cat "$dir/horavex.dat")"
    grep -q $'^Size X=26600\r$' "$dir/horavex.ini" ||
        fail "$name: settings not written: $(cat "$dir/horavex.ini")"
    grep -q $'^Expiry Days=7\r$' "$dir/horavex.ini" ||
        fail "$name: the expiry period changed: $(cat "$dir/horavex.ini")"
    pass "$name: status 0, both messages and the settings kept"
done
echo "endings run passed"
