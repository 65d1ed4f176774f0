#!/usr/bin/env bash
# One copy per set of files, in a real X server: a second copy on the same files (from the same
# folder, or through a link to the same data file) writes nothing, hands over to the first,
# which comes to the front and keeps working, and ends with status 0; nothing entered is lost;
# a copy started after the first was killed with kill -9 starts as usual; and when the holder
# of the lock cannot be reached, a second copy says so and ends with status 1. The lock file is
# the user's alone (0600), and the socket between the copies lies in the session's runtime
# folder; when another user has taken the program's own fallback folder, the second copy says
# so in a box instead of ending silently.
# Usage: two_copies.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool xwininfo faketime pgrep flock
source "$(dirname "$0")/support/program.bash"

start_x_server
root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')

# The files of folder DIR with their sizes and times, to show that nothing was written.
files_of() { find "$1" -maxdepth 1 -type f -printf '%f %s %T@\n' | sort; }
windows_named_horavex() { xdotool search --onlyvisible --name '^Horavex$' | wc -l; }

# Starts a second copy in folder DIR and waits for it to end; sets second_status.
second_copy_in()
{
    local dir="$1"
    (cd "$dir" && QT_QPA_PLATFORM=xcb exec ./horavex) >"$dir/second.log" 2>&1 &
    local second=$!
    for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$second" 2>/dev/null && { kill -9 "$second"; fail "the second copy did not end"; }
    second_status=0
    wait "$second" || second_status=$?
}

first="$work/first"
make_program_folder "$first"
start_in "$first"
first_pid=$pid
first_wid=$wid
enter_message "$first" ctrl+d "Before the second copy" 1
# The entry is saved about half a second after it is made (in the journal beside the data
# file): that write comes before the second copy, so that the files below change only if the
# second copy writes.
for _ in $(seq 50); do saved_holds "$first" "Before the second copy" && break; sleep 0.1; done
saved_holds "$first" "Before the second copy" || fail "the entry was not saved"

# ---- the lock file is the user's alone, and the socket is in the runtime folder
[ "$(stat -c %a "$first/horavex.lock")" = 600 ] || fail "the lock file is $(stat -c %a "$first/horavex.lock")"
compgen -G "$XDG_RUNTIME_DIR/horavex-*.socket" >/dev/null ||
    fail "no socket in the runtime folder: $(ls -la "$XDG_RUNTIME_DIR")"
[ "$(stat -c %a "$(compgen -G "$XDG_RUNTIME_DIR/horavex-*.socket" | head -n 1)")" = 700 ] ||
    fail "the socket is open to others"
pass "the lock file is 0600 and the socket lies in the runtime folder"

# ---- a second copy in the same folder: the first comes to the front, nothing is written
xdotool windowfocus "$root_window"
[ "$(xdotool getwindowfocus)" != "$first_wid" ] || fail "the focus did not move away"
# The pointer passes over the window, so that the program has seen the server's time since the
# focus moved (the X server ignores a focus request stamped before the last change of focus).
xdotool mousemove 300 200 sleep 0.1 mousemove 310 210 sleep 0.2
before=$(files_of "$first")
second_copy_in "$first"
[ "$second_status" -eq 0 ] || fail "the second copy ended with status $second_status: $(cat "$first/second.log")"
[ ! -s "$first/second.log" ] || fail "the second copy printed: $(cat "$first/second.log")"
rm "$first/second.log"
[ "$(files_of "$first")" = "$before" ] || fail "the second copy wrote: $(files_of "$first")"
for _ in $(seq 30); do [ "$(xdotool getwindowfocus)" = "$first_wid" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$first_wid" ] || fail "the first copy's window was not made active"
[ "$(windows_named_horavex)" -eq 1 ] || fail "a second window appeared"
pass "a second copy in the same folder ended with status 0 and brought the first to the front"

# ---- a second copy from another folder, whose data file is a link to the first's
other="$work/other"
make_program_folder "$other"
ln -s "$first/horavex.dat" "$other/horavex.dat"
before_other=$(files_of "$other")
second_copy_in "$other"
[ "$second_status" -eq 0 ] || fail "the copy through the link ended with status $second_status"
rm "$other/second.log"
[ "$(files_of "$other")" = "$before_other" ] || fail "the copy through the link wrote files"
pass "a copy whose data file links to the first's hands over too"

# ---- the first copy still takes entries, and keeps everything at its close
xdotool windowfocus "$first_wid"
enter_message "$first" ctrl+h "After the second copy" 2
[ -s "$first/app.log" ] && fail "the first copy printed: $(cat "$first/app.log")"
xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the first copy ended with status '$status'"
data_holds "$first" "Before the second copy" && data_holds "$first" "After the second copy" ||
    fail "messages lost: $(cat "$first/horavex.dat")"
pass "the first copy went on working and kept both messages"

# ---- after kill -9 the lock and the socket are left behind by nobody: a new copy starts
start_in "$first"
killed=$pid
kill -9 "$killed"
wait_for_end 5
start_in "$first"
[ "$pid" != "$killed" ] || fail "no new copy"
enter_message "$first" ctrl+d "After kill -9" 3
xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the copy after kill -9 ended with status '$status': $(cat "$first/app.log")"
data_holds "$first" "After kill -9" || fail "the copy after kill -9 lost its message"
pass "a copy started after kill -9 of the first starts and saves as usual"

# ---- the lock is held, but nobody answers: the second copy says so and ends with status 1
lone="$work/lone"
make_program_folder "$lone"
(exec 9>"$lone/horavex.lock" && flock -n 9 && exec sleep 30) >/dev/null 2>&1 &
holder=$!
sleep 0.3
before_lone=$(files_of "$lone")
(cd "$lone" && QT_QPA_PLATFORM=xcb exec ./horavex) >"$lone/second.log" 2>&1 &
second=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Horavex$' | head -n 1) ||
    fail "no message box from the copy that could not hand over"
expected="Horavex is already running with the messages in $lone."
grep -qxF "$expected" "$lone/second.log" || fail "the copy said: $(cat "$lone/second.log")"
xdotool windowfocus "$box"
xdotool key Return
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
second_status=0
wait "$second" || second_status=$?
kill "$holder" 2>/dev/null || true
[ "$second_status" -eq 1 ] || fail "the copy that could not hand over ended with status $second_status"
rm "$lone/second.log"
[ "$(files_of "$lone")" = "$before_lone" ] || fail "the copy that could not hand over wrote files"
pass "a copy that cannot reach the holder of the lock says so and ends with status 1"
# ---- no runtime folder, and another user has made the program's own folder for the socket
# first: neither copy uses it; the second says why in a box and ends with status 1
if [ "$(id -u)" -eq 0 ]; then
    saved_runtime=$XDG_RUNTIME_DIR
    unset XDG_RUNTIME_DIR
    export TMPDIR="$work/tmp"
    mkdir -p "$TMPDIR/horavex-$(id -u)"
    chmod 755 "$TMPDIR"
    chown 65534:65534 "$TMPDIR/horavex-$(id -u)"
    taken="$work/taken"
    make_program_folder "$taken"
    start_in "$taken"
    grep -q "^horavex: a second copy started on these files could not ask this one.*owned by another user" "$taken/app.log" ||
        fail "the first copy said: $(cat "$taken/app.log")"
    (cd "$taken" && QT_QPA_PLATFORM=xcb exec ./horavex) >"$taken/second.log" 2>&1 &
    second=$!
    box=""
    for _ in $(seq 100); do
        box=$(xdotool search --all --onlyvisible --pid "$second" --name '^Horavex$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no box from the copy that found the socket folder taken: $(cat "$taken/second.log")"
    grep -qxF "Horavex is already running with the messages in $taken." "$taken/second.log" &&
        grep -q "owned by another user" "$taken/second.log" ||
        fail "the second copy said: $(cat "$taken/second.log")"
    xdotool windowfocus "$box"
    xdotool key Return
    for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
    second_status=0
    wait "$second" || second_status=$?
    [ "$second_status" -eq 1 ] || fail "the second copy ended with status $second_status"
    [ -z "$(ls -A "$TMPDIR/horavex-$(id -u)")" ] || fail "something was put in the other user's folder"
    xdotool windowfocus "$wid"
    xdotool key ctrl+x
    wait_for_end 10
    [ "$status" = 0 ] || fail "the first copy ended with status '$status'"
    export XDG_RUNTIME_DIR=$saved_runtime
    unset TMPDIR
    pass "another user's socket folder is not used: the second copy says why in a box, status 1"
fi
echo "two copies run passed"
