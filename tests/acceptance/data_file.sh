#!/usr/bin/env bash
# The data file stays the user's, in a real X server: a run with the clock far ahead asks before
# its expiry takes most messages, keeps them all on No and moves them to horavex.expired on Yes
# (the backup keeps them too); the next run with the right clock says that the clock has gone
# back; and another program's changes while the window is open (an editor saving a new file
# over it, a script appending a line) are kept with the entries made in the window.
# Usage: data_file.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool xwininfo faketime pgrep
source "$(dirname "$0")/support/program.bash"

start_x_server

# A Qt message box of the program's, once it is on screen and focused.
wait_for_box()
{
    local box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --pid "$pid" --name '^Horavex$' 2>/dev/null |
            grep -vx "${wid:-none}" | head -n 1) && [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box came: $(cat "$dir/app.log")"
    xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
    sleep 0.3
}

# Starts the program in DIR at MOMENT without waiting for its window (a box may come first).
launch_at()
{
    local moment="$1"
    (cd "$dir" && QT_QPA_PLATFORM=xcb run_at "$moment" env --default-signal=HUP,INT,QUIT,TERM \
        ./horavex) >"$dir/app.log" 2>&1 &
    runner_pid=$!
    app_pid=$runner_pid
    pid=$runner_pid
    wid=""
    for _ in $(seq 100); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = horavex ] && return 0
        sleep 0.05
    done
    fail "the program did not start: $(cat "$dir/app.log")"
}

end_program()
{
    kill -TERM "$pid"
    wait_for_end 20
    [ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$dir/app.log")"
}

messages()
{
    printf '%s\r\n' \
        '  2031   1   1  -1  -1 New year' \
        '  2031   2  14  -1  -1 Valentine' \
        '  2031   3  30  -1  -1 End of March' \
        '  2032   1  -1  -1  -1 Next year'
}

# ---- a clock far ahead: asked first; No keeps every message, Yes moves them to the archive
dir="$work/ahead"
make_program_folder "$dir"
messages >"$dir/horavex.dat"
launch_at "2040-01-01 12:00:00"
wait_for_box
[ ! -e "$dir/horavex.bak" ] || fail "the backup was written before the question was answered"
xdotool key Return # the default button: No
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1)
sleep 1
end_program
[ "$(cat "$dir/horavex.dat")" = "$(messages)" ] || fail "No did not keep every message: $(cat "$dir/horavex.dat")"
[ ! -e "$dir/horavex.expired" ] || fail "No still archived: $(cat "$dir/horavex.expired")"
pass "a clock far ahead asks first, and No keeps every message"

launch_at "2040-01-01 12:00:00"
wait_for_box
xdotool key alt+y
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1)
sleep 1
end_program
[ ! -s "$dir/horavex.dat" ] || fail "Yes kept messages in the data file: $(cat "$dir/horavex.dat")"
[ "$(cat "$dir/horavex.expired")" = "$(messages)" ] ||
    fail "the archive does not hold the expired messages: $(cat "$dir/horavex.expired" 2>/dev/null)"
[ "$(stat -c %a "$dir/horavex.expired")" = 600 ] || fail "the archive is not private"
[ "$(cat "$dir/horavex.bak")" = "$(messages)" ] || fail "the backup lost the messages"
pass "Yes moves the expired messages to horavex.expired, in the data file's format, 0600"

# The same machine with its clock set right: the data file was saved "in 2040".
touch -d "2040-01-01 12:00:00" "$dir/horavex.dat"
launch_at "$pinned"
wait_for_box
xdotool key Return
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1)
sleep 1
end_program
[ "$(cat "$dir/horavex.expired")" = "$(messages)" ] || fail "the archive changed"
[ "$(cat "$dir/horavex.bak")" = "" ] || fail "the backup is not the data file of the start"
pass "a clock set back since the last save is told at the next start"

# Bringing lines back by hand, as the help says: they are messages again at the next start.
grep 'Next year' "$dir/horavex.expired" >>"$dir/horavex.dat"
launch_at "$pinned"
wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1) ||
    fail "the window did not appear"
sleep 1
end_program
data_holds "$dir" "Next year" || fail "a line brought back from the archive did not stay"
pass "a line copied back from the archive is a message again"

# ---- another program's changes while the window is open
dir="$work/outside"
make_program_folder "$dir"
messages | tail -n 1 >"$dir/horavex.dat"
start_in "$dir"
enter_message "$dir" ctrl+d "Entered first" 1
for _ in $(seq 50); do data_holds "$dir" "Entered first" && break; sleep 0.1; done
data_holds "$dir" "Entered first" || fail "the first entry was not saved"
# An editor saves a new file over the old one.
{ cat "$dir/horavex.dat"; printf '  2031   9   9  -1  -1 Typed in an editor\r\n'; } >"$dir/horavex.dat.edit"
mv "$dir/horavex.dat.edit" "$dir/horavex.dat"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
enter_message "$dir" ctrl+d "Entered second" 2
for _ in $(seq 50); do data_holds "$dir" "Entered second" && break; sleep 0.1; done
data_holds "$dir" "Typed in an editor" || fail "the editor's line was overwritten: $(cat "$dir/horavex.dat")"
data_holds "$dir" "Entered second" || fail "the second entry was not saved"
wait_for_box # what came in is told
xdotool key Return
# A script appends a line; the close keeps it too.
printf '  2031  10  10  -1  -1 Appended by a script\r\n' >>"$dir/horavex.dat"
end_program
for text in "Next year" "Entered first" "Typed in an editor" "Entered second" "Appended by a script"; do
    data_holds "$dir" "$text" || fail "'$text' was lost: $(cat "$dir/horavex.dat")"
done
pass "an editor's save and a script's append while the window is open are both kept"
