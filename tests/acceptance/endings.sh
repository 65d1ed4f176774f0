#!/usr/bin/env bash
# No message is lost however the program ends: in a real X server, each way of ending it after
# messages were entered (the exit command and the signals go through the window's close and end
# with status 0 and the settings written; kill -9 and a lost X server find the messages saved
# already) leaves every message in the data file. A data file that could not be read is left as
# it is, the messages going to a recovery file; and when the data file cannot be written, a
# signal still ends the program, with the settings written, the reason on standard error and
# status 1. A lost display (the X server killed right after an entry) ends through the same
# close. Without its lock the program does not run: a box says why and what to do, and it ends
# with status 1, having written nothing. Text typed but not entered is kept as a draft for its
# block through every ending, and is back in the edit line, unentered, at the next start. A run
# that changed nothing never rewrites the data file.
# Usage: endings.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime pgrep
source "$(dirname "$0")/support/program.bash"

start_x_server
# A new X server once the last one was killed. The display file is emptied first: the new
# server's number is read from it, and the last one's must not be taken for it.
restart_x_server()
{
    rm -f "$work/display"
    start_x_server
}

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
    "the X server killed|after_the_save_delay kill_x_server|0|yes"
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
    kill -0 "$xvfb_pid" 2>/dev/null || restart_x_server
    pass "$name: status $status, both messages kept"

done

# ---- the X server killed soon after an entry, before the save that follows it: the lost
# display ends the program through the same close as a signal, less what needs the display,
# so the entry is written, and the settings too
delays=(0.05 0.08 0.1 0.12 0.15 0.18 0.2 0.22 0.25 0.3)
for delay in "${delays[@]}"; do
    dir="$work/x-killed-$delay"
    make_program_folder "$dir"
    start_in "$dir"
    enter_message "$dir" ctrl+d "Day note at $delay" 1
    enter_message "$dir" ctrl+h "Hour note at $delay" 2
    sleep "$delay"
    kill -KILL "$xvfb_pid"
    wait_for_end 10
    [ "$status" = 0 ] ||
        fail "X killed $delay s after an entry: status '$status': $(cat "$dir/app.log")"
    data_holds "$dir" "Day note at $delay" && data_holds "$dir" "Hour note at $delay" ||
        fail "X killed $delay s after an entry: messages lost; data file: $(cat "$dir/horavex.dat" 2>/dev/null)"
    grep -q $'^Size X=26600\r$' "$dir/horavex.ini" ||
        fail "X killed $delay s after an entry: settings not written: $(cat "$dir/horavex.ini")"
    grep -q '^horavex: .*display' "$dir/app.log" ||
        fail "X killed $delay s after an entry: nothing said about the display: $(cat "$dir/app.log")"
    restart_x_server
done
pass "X killed soon after an entry (${delays[*]} s, ${#delays[@]} times): status 0, both messages and the settings written"

# ---- typed but not entered: the text is kept as its block's draft in the settings file, not
# entered and not logged; at the next start it is back in the edit line (the window opens where
# it was left), and only the user's Enter enters it
draft_endings=(
    "Ctrl+X|by_exit_shortcut"
    "SIGTERM|by_signal TERM"
    "the X server killed|kill_x_server"
)
for row in "${draft_endings[@]}"; do
    IFS='|' read -r name action <<<"$row"
    dir="$work/draft-$n"
    n=$((n + 1))
    make_program_folder "$dir"
    start_in "$dir"
    enter_message "$dir" ctrl+d "Entered before the draft" 1
    xdotool key ctrl+h shift+Left shift+Up
    sleep 0.5
    xdotool type --delay 10 "Typed, not entered $n"
    sleep 0.1
    $action
    wait_for_end 10
    [ "$status" = 0 ] || fail "draft, $name: status '$status': $(cat "$dir/app.log")"
    grep -q $'^\[Drafts\]\r$' "$dir/horavex.ini" &&
        grep -q "^2031-[0-9-]* [0-9][0-9]=Typed, not entered $n"$'\r$' "$dir/horavex.ini" ||
        fail "draft, $name: not kept: $(cat "$dir/horavex.ini")"
    ! grep -q "Typed, not entered" "$dir/horavex.dat" "$dir/horavex.log" ||
        fail "draft, $name: entered or logged: $(cat "$dir/horavex.dat" "$dir/horavex.log")"
    kill -0 "$xvfb_pid" 2>/dev/null || restart_x_server
    start_in "$dir"
    sleep 1
    ! grep -q "Typed, not entered" "$dir/horavex.dat" "$dir/horavex.log" ||
        fail "draft, $name: entered at the start: $(cat "$dir/horavex.dat" "$dir/horavex.log")"
    xdotool key Return
    for _ in $(seq 50); do [ "$(wc -l <"$dir/horavex.log")" -ge 2 ] && break; sleep 0.1; done
    grep -q "  Typed, not entered $n"$'\r$' "$dir/horavex.log" ||
        fail "draft, $name: not back in the edit line: $(cat "$dir/horavex.log")"
    xdotool key ctrl+x
    wait_for_end 10
    data_holds "$dir" "Typed, not entered $n" && data_holds "$dir" "Entered before the draft" ||
        fail "draft, $name: data file: $(cat "$dir/horavex.dat")"
    ! grep -q '^\[Drafts\]' "$dir/horavex.ini" || fail "draft, $name: still a draft once entered"
    pass "typed, not entered, then $name: kept as a draft, back in the edit line, entered only by Enter"
done

# ---- an unusable lock: the lock file is a folder, a link to nowhere, or in a folder that is
# missing (the data file links into it). A box says why and what to do; the program ends with
# status 1 and writes nothing, whatever two such copies would have done.
files_of() { find "$1" -mindepth 1 -printf '%P %y %s %T@\n' | sort; }
unusable_lock_rows=(
    "the lock file is a folder|mkdir \"\$dir/horavex.lock\"|horavex.lock is a folder"
    "the lock file is a link to nowhere|ln -s \"\$dir/nowhere\" \"\$dir/horavex.lock\"|horavex.lock is a symbolic link"
    "the data file links into a missing folder|ln -s \"\$dir/gone/horavex.dat\" \"\$dir/horavex.dat\"|gone does not exist"
)
for row in "${unusable_lock_rows[@]}"; do
    IFS='|' read -r name make said <<<"$row"
    dir="$work/lock-$n"
    n=$((n + 1))
    make_program_folder "$dir"
    printf '  2031   3  21  -1  -1 Kept as it was\r\n' >"$dir/horavex.dat.keep"
    eval "$make"
    [ -L "$dir/horavex.dat" ] || cp "$dir/horavex.dat.keep" "$dir/horavex.dat"
    before=$(files_of "$dir")
    launch_in "$dir"
    [ -n "$pid" ] || fail "$name: the program did not start: $(cat "$dir/app.log")"
    box=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1) ||
        fail "$name: no box"
    grep -q "^Horavex cannot lock its files in " "$dir/app.log" && grep -qF "$said" "$dir/app.log" ||
        fail "$name: the program said: $(cat "$dir/app.log")"
    [ "$(xdotool search --all --onlyvisible --pid "$pid" --name '' | wc -l)" -eq 1 ] ||
        fail "$name: a window besides the box"
    xdotool windowfocus "$box"
    xdotool key Return
    wait_for_end 10
    [ "$status" = 1 ] || fail "$name: status '$status': $(cat "$dir/app.log")"
    rm "$dir/app.log"
    [ "$(files_of "$dir")" = "$(echo "$before" | grep -v '^app.log ')" ] ||
        fail "$name: files changed: $(files_of "$dir")"
    pass "unusable lock, $name: a box said why, status 1, nothing written"
done

# ---- nothing changed in this run: the close leaves the data file as it finds it, even when
# another program has replaced it meanwhile
dir="$work/unchanged"
make_program_folder "$dir"
printf '  2031   8  30  -1  -1 Read at the start\r\n' >"$dir/horavex.dat"
start_in "$dir"
printf '  2031   8  31  -1  -1 Written by another program\r\n' >"$dir/horavex.dat.new"
mv "$dir/horavex.dat.new" "$dir/horavex.dat"
xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "unchanged store: status '$status': $(cat "$dir/app.log")"
[ "$(cat "$dir/horavex.dat")" = $'  2031   8  31  -1  -1 Written by another program\r' ] ||
    fail "unchanged store: the data file was rewritten: $(cat "$dir/horavex.dat")"
pass "a run that changed nothing left the data file as another program wrote it"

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
