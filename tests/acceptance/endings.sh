#!/usr/bin/env bash
# No message is lost however the program ends: in a real X server, each way of ending it after
# messages were entered (the exit command and the signals go through the window's close and end
# with status 0 and the settings written; kill -9 and a lost X server find the messages saved
# already) leaves every message in the data file. A data file that could not be read is left as
# it is, the messages going to a recovery file; and when the data file cannot be written, a
# signal still ends the program, with the settings written, the reason on standard error and
# status 1.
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

# Endings that no program code sees: the messages are on disk already, since each change is
# written to the journal beside the data file about half a second after it is made; the next
# start reads them from there, and its close writes them into the data file.
after_the_save_delay() { sleep 1.5; "$@"; }
kill_x_server() { kill -KILL "$xvfb_pid"; }

# name | how it ends | the status it ends with (* any: a kill is reported as the shell sees it)
# | settings written
rows=(
    "Ctrl+X|by_exit_shortcut|0|yes"
    "SIGTERM|by_signal TERM|0|yes"
    "SIGHUP|by_signal HUP|0|yes"
    "SIGINT|by_signal INT|0|yes"
    "SIGQUIT|by_signal QUIT|0|yes"
    "SIGTERM with the Expiry Days box open|with_expiry_days_open|0|yes"
    "SIGTERM with the refusal of a bad number open|with_refusal_open|0|yes"
    "kill -9|after_the_save_delay by_signal KILL|*|no"
    "the X server killed|after_the_save_delay kill_x_server|*|no"
)

n=0
for row in "${rows[@]}"; do
    IFS='|' read -r name action expected settings <<<"$row"
    n=$((n + 1))
    dir="$work/row$n"
    make_program_folder "$dir"
    start_in "$dir"
    enter_message "$dir" ctrl+d "Day note $n" 1
    enter_message "$dir" ctrl+h "Hour note $n" 2
    $action
    wait_for_end 10
    [ "$status" != "still running" ] && { [ "$expected" = "*" ] || [ "$status" = "$expected" ]; } ||
        fail "$name: the program ended with status '$status': $(cat "$dir/app.log")"
    if [ "$settings" = no ]; then
        saved_holds "$dir" "Day note $n" && saved_holds "$dir" "Hour note $n" ||
            fail "$name: messages not on the disk: $(cat "$dir"/horavex.dat* 2>/dev/null)"
        kill -0 "$xvfb_pid" 2>/dev/null || start_x_server
        start_in "$dir"
        kill -TERM "$pid"
        wait_for_end 10
        [ "$status" = 0 ] || fail "$name: the start after it ended with status '$status'"
        [ ! -e "$dir/horavex.dat.journal" ] || fail "$name: the close left the journal"
    fi
    data_holds "$dir" "Day note $n" && data_holds "$dir" "Hour note $n" ||
        fail "$name: messages lost; data file: $(cat "$dir/horavex.dat" 2>/dev/null)"
    [ "$(wc -l <"$dir/horavex.dat")" -eq 2 ] || fail "$name: data file: $(cat "$dir/horavex.dat")"
    if [ "$settings" = yes ]; then
        grep -q $'^Size X=26600\r$' "$dir/horavex.ini" ||
            fail "$name: settings not written: $(cat "$dir/horavex.ini")"
        grep -q $'^Expiry Days=7\r$' "$dir/horavex.ini" ||
            fail "$name: the expiry period changed: $(cat "$dir/horavex.ini")"
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || start_x_server
    pass "$name: status $status, both messages kept"

done

# ---- the data file could not be read at the start (it is a folder): it is left as it is, and
# the messages entered go to a recovery file beside it
dir="$work/unreadable"
make_program_folder "$dir"
mkdir "$dir/horavex.dat"
start_in "$dir"
# The window says at the start that the data file cannot be read; the box is answered.
box=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' |
    grep -vx "$wid" | head -n 1) || fail "no report that the data file cannot be read"
xdotool windowfocus "$box"
xdotool key Return
sleep 0.5
xdotool windowfocus "$wid"
enter_message "$dir" ctrl+d "Kept aside" 1
kill -TERM "$pid"
wait_for_end 10
[ "$status" = 0 ] || fail "unreadable data file: status '$status': $(cat "$dir/app.log")"
[ -d "$dir/horavex.dat" ] || fail "the data file's folder was replaced"
recovered=$(ls "$dir"/horavex.dat.recovered-* 2>/dev/null | head -n 1)
[ -n "$recovered" ] && grep -q ' Kept aside'$'\r$' "$recovered" ||
    fail "no recovery file with the message: $(ls "$dir")"
grep -q "^horavex: .*$recovered" "$dir/app.log" || fail "the recovery file was not named: $(cat "$dir/app.log")"
pass "unreadable data file: left as it is, the message in $(basename "$recovered")"

# ---- the data file cannot be written at the end (a folder took its place): the signal still
# ends the program, with status 1, the reason on standard error and the settings written
dir="$work/unwritable"
make_program_folder "$dir"
start_in "$dir"
enter_message "$dir" ctrl+d "Cannot be kept" 1
sleep 1.5 # the save after the entry
rm -f "$dir/horavex.dat" # the journal holds the entry; the data file may not be there yet
mkdir "$dir/horavex.dat"
kill -TERM "$pid"
wait_for_end 10
[ "$status" = 1 ] || fail "unwritable data file: status '$status': $(cat "$dir/app.log")"
grep -q "^horavex: .*$dir/horavex.dat" "$dir/app.log" ||
    fail "no reason on standard error: $(cat "$dir/app.log")"
grep -q $'^Size X=4800\r$' "$dir/horavex.ini" || fail "settings not written: $(cat "$dir/horavex.ini")"
[ -d "$dir/horavex.dat" ] || fail "the data file's folder was replaced"
pass "unwritable data file: status 1, the reason on standard error, the settings written"
echo "endings run passed"
