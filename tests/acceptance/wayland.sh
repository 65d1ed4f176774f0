#!/usr/bin/env bash
# Native Wayland run: starts a Wayland compositor (weston, with its X11 back end, in a window of
# an Xvfb server: the headless back end has no keyboard), starts the built program on Qt's
# Wayland plug-in with no X display to fall back to, and drives it with real key and mouse
# events sent to the compositor's window: a message typed on a future day, then Ctrl+X, and
# the message must be in the data file. Then the compositor is killed right after an entry:
# the lost display ends the program through its close, the entry and the settings written.
# Usage: wayland.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime weston import convert

# ---- a program folder of its own, with a crosshair colour no block has
cp "$bin" "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$work/"
printf '[Window]\r\nX=0\r\nY=0\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n[Options]\r\nHints=0\r\nCrosshair Colour=16711935\r\nBitmapped Background=0\r\n' \
    >"$work/horavex.ini"
magenta='#FF00FF'

start_x_server

# ---- the compositor, in a window of the X server, with a runtime folder of its own
runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket=horavex-acceptance
weston_pid=""
# At the end the program goes first, then the compositor, then the rest as in every run.
end_session()
{
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    cleanup
}
trap end_session EXIT
# No on-screen keyboard (it would take the keys typed into the edit line), no screen lock, and
# no animations: a window is drawn where it stays from the first picture on.
printf '%s\n' '[core]' 'idle-time=0' '[input-method]' 'path=' '[shell]' 'locking=false' \
    'animation=none' 'close-animation=none' 'startup-animation=none' 'focus-animation=none' \
    >"$work/weston.ini"
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" \
    --socket="$socket" --width=900 --height=700 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
[ -S "$runtime/$socket" ] || fail "weston did not start: $(tail -n 20 "$work/weston.log")"
compositor=$(timeout 20 xdotool search --sync --class 'Weston Compositor' | head -n 1) ||
    fail "weston's window did not appear: $(tail -n 20 "$work/weston.log")"
pass "weston runs in the X server"

# The pixels of the compositor's window as text lines "x,y: (...) #RRGGBB ...".
shot()
{
    import -window "$compositor" "$work/$1.png"
    convert "$work/$1.png" txt:- >"$work/$1.txt"
}
pixels_of() { { grep -i "$2" "$work/$1.txt" || true; } | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'; }
count_of() { pixels_of "$1" "$2" | wc -l; }

# ---- the program on the Wayland plug-in only: no X display it could use instead
pinned="2031-03-20 10:40:00"
(cd "$work" && run_at "$pinned" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland ./horavex) \
    >"$work/app.log" 2>&1 &
app_pid=$!
# The crosshair's middle is the calendar's middle, wherever the compositor put the window.
crosshair_middle()
{
    pixels_of "$1" "$magenta" |
        awk 'NR==1{l=r=$1;t=b=$2} {if($1<l)l=$1; if($1>r)r=$1; if($2<t)t=$2; if($2>b)b=$2}
             END{if (NR > 300) print int((l+r)/2), int((t+b)/2)}'
}
# Waits for the same crosshair in two pictures running: the window drawn and in its place.
middle="" previous=""
for _ in $(seq 60); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at once: $(cat "$work/app.log")"
    shot start
    middle=$(crosshair_middle start)
    [ -n "$middle" ] && [ "$middle" = "$previous" ] && break
    previous="$middle"
    sleep 0.5
done
[ -n "$middle" ] && [ "$middle" = "$previous" ] ||
    fail "no crosshair drawn in the compositor: $(cat "$work/app.log")"
read -r cx cy <<<"$middle"
pass "the program draws its window under Wayland, crosshair at $cx,$cy"

# ---- input through the compositor: a click in the crosshair's circle (one zoom step) gives
# the window the keyboard; Ctrl+D then picks a day under the crosshair, a future one
xdotool windowfocus "$compositor" 2>/dev/null || true
read -r wx wy < <(xdotool getwindowgeometry --shell "$compositor" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
white_before=$(count_of start "#FFFFFF")
yellow_before=$(count_of start "#FFFF00")
# weston's X11 back end follows the pointer by how far it moved since the last X event it
# saw, and may miss the first move after it starts: the pointer leaves the compositor's window
# and comes back in, which tells it where the pointer is, then rests on the circle for the
# click. The click is made again until the zoom shows (the blocks' yellow grows).
read -r ww wh < <(xdotool getwindowgeometry --shell "$compositor" |
    awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w, h}')
outside_x=$((wx + ww + 20)) outside_y=$((wy + wh + 20))
[ "$outside_x" -lt "$(xdotool getdisplaygeometry | cut -d' ' -f1)" ] ||
    fail "no room beside the compositor's window"
for _ in $(seq 10); do
    xdotool mousemove "$outside_x" "$outside_y"
    sleep 0.2
    xdotool mousemove $((wx + cx)) $((wy + cy))
    sleep 0.3
    xdotool click 1
    sleep 0.5
    shot zoomed
    [ "$(count_of zoomed "#FFFF00")" -gt $((yellow_before * 2)) ] && break
done
[ "$(count_of zoomed "#FFFF00")" -gt $((yellow_before * 2)) ] ||
    fail "the click in the crosshair's circle did not zoom: the pointer does not reach the program"
# One step left and up from the first view, whose crosshair lies on the edge between two
# blocks (where no entry is taken).
xdotool key ctrl+d shift+Left shift+Up
# Typing waits for the edit line (white, the width of the window) to be drawn and take the
# keyboard focus.
for _ in $(seq 40); do
    sleep 0.25
    shot day
    [ "$(count_of day "#FFFFFF")" -gt $((white_before + 8000)) ] && break
done
[ "$(count_of day "#FFFFFF")" -gt $((white_before + 8000)) ] ||
    fail "no edit line after Ctrl+D: the keys did not reach the program ($(cat "$work/app.log"))"
xdotool type --delay 40 "Typed under Wayland"
xdotool key Return
sleep 0.5
xdotool key ctrl+x
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+X did not close the program"
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "the program ended with status $rc: $(cat "$work/app.log")"
pass "keys reached the program; Ctrl+X closed it"

grep -Eq $'^ *203[1-4] +[0-9]+ +[0-9]+  -1  -1 Typed under Wayland\r$' "$work/horavex.dat" ||
    fail "the message is not in the data file: $(od -c "$work/horavex.dat" 2>&1 | head)"
grep -q 'Typed under Wayland' "$work/horavex.log" || fail "the message is not in the log"
pass "the message typed under Wayland is in the data file"

# ---- the compositor killed right after an entry, before the save that follows it: the
# program ends through its close without the display, with status 0, the entry saved and the
# settings written. It opens where it was left, on that day, with the edit line shown; a click
# on the edit line gives it the keyboard. A compositor of its own, started afresh.
kill "$weston_pid"
for _ in $(seq 50); do kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
rm -f "$runtime/$socket" "$runtime/$socket.lock"
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" \
    --socket="$socket" --width=900 --height=700 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
compositor=$(timeout 20 xdotool search --sync --class 'Weston Compositor' | head -n 1) ||
    fail "weston did not start again: $(tail -n 20 "$work/weston.log")"
(cd "$work" && run_at "$pinned" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland ./horavex) \
    >"$work/app.log" 2>&1 &
app_pid=$!
middle="" previous=""
for _ in $(seq 60); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at once: $(cat "$work/app.log")"
    shot again
    middle=$(crosshair_middle again)
    [ -n "$middle" ] && [ "$middle" = "$previous" ] && break
    previous="$middle"
    sleep 0.5
done
[ -n "$middle" ] && [ "$middle" = "$previous" ] || fail "no crosshair after the restart"
read -r cx cy <<<"$middle"
read -r wx wy < <(xdotool getwindowgeometry --shell "$compositor" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
# The edit line: the white row below the crosshair.
edit_y=$(pixels_of again "#FFFFFF" | awk -v cx="$cx" -v cy="$cy" '$1 == cx && $2 > cy && !found {print $2; found = 1}')
[ -n "$edit_y" ] || fail "no edit line below the crosshair after the restart"
for _ in $(seq 5); do
    xdotool mousemove "$outside_x" "$outside_y"
    sleep 0.2
    xdotool mousemove $((wx + cx)) $((wy + edit_y + 5))
    sleep 0.3
    xdotool click 1
    sleep 0.3
done
xdotool key End shift+Home BackSpace
xdotool type --delay 40 "Entered as the compositor died"
xdotool key Return
for _ in $(seq 50); do grep -q 'Entered as the compositor died' "$work/horavex.log" && break; sleep 0.05; done
grep -q 'Entered as the compositor died' "$work/horavex.log" ||
    fail "the entry after the restart was not taken: $(cat "$work/horavex.log")"
sleep 0.1
kill -KILL "$weston_pid"
weston_pid=""
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end with the compositor"
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "the program ended with status $rc: $(cat "$work/app.log")"
grep -q '^horavex: .*display' "$work/app.log" || fail "nothing said about the display: $(cat "$work/app.log")"
grep -Eq $'^ *203[1-4] +[0-9]+ +[0-9]+  -1  -1 Entered as the compositor died\r$' "$work/horavex.dat" ||
    fail "the last entry is not in the data file: $(cat "$work/horavex.dat")"
grep -q $'^Size X=4800\r$' "$work/horavex.ini" || fail "settings not written: $(cat "$work/horavex.ini")"
pass "the compositor killed right after an entry: status 0, the entry and the settings written"
echo "wayland test passed"
