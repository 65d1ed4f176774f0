#!/usr/bin/env bash
# The window's place under a real window manager (openbox on a server of its own): five starts
# and closes leave the saved place and size as they were; a window the user moved and resized
# comes back where it was left; a saved place off the screen and a size far larger than the
# screen bring the window back onto the screen, within it; and each placed window's frame is
# where the settings file says.
# Usage: window_manager.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool xprop xwininfo faketime pgrep openbox
source "$(dirname "$0")/support/program.bash"

start_x_server
screen_width=1024
screen_height=768

# ---- the window manager, running once it has announced itself on the root window
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not announce itself"
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
pass "openbox runs"

dir="$work/program"
make_program_folder "$dir"

# "X Y Size X Size Y" of the Window section of the settings file.
saved_place() { tr -d '\r' <"$dir/horavex.ini" | awk -F= '
    /^\[/ { in_window = ($0 == "[Window]") }
    in_window && $1 == "X" { x = $2 } in_window && $1 == "Y" { y = $2 }
    in_window && $1 == "Size X" { w = $2 } in_window && $1 == "Size Y" { h = $2 }
    END { print x, y, w, h }'; }
# Sets the Window section's place and size, keeping the rest of the file.
save_place()
{
    printf '[Window]\r\nX=%s\r\nY=%s\r\nSize X=%s\r\nSize Y=%s\r\nState=0\r\n[Options]\r\nHints=0\r\nBitmapped Background=0\r\n' \
        "$1" "$2" "$3" "$4" >"$dir/horavex.ini"
}
# "left top width height" of the frame openbox drew around the program's window, read from
# the X server: the frame is the root's child that holds the window.
frame_of_window()
{
    local frame="$1" parent
    while parent=$(xwininfo -children -id "$frame" | awk '/Parent window id:/ {print $4}') &&
        [ -n "$parent" ] && [ "$parent" != "$root_window" ]; do
        frame=$parent
    done
    xwininfo -id "$frame" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')

# Waits until the frame holds still (the program sets it once more when it learns the frame).
settled_frame()
{
    local last="" now
    for _ in $(seq 40); do
        now=$(frame_of_window "$wid")
        [ "$now" = "$last" ] && { echo "$now"; return 0; }
        last=$now
        sleep 0.25
    done
    echo "$now"
}

close_program()
{
    xdotool key ctrl+x
    wait_for_end 10
    [ "$status" = 0 ] || fail "the program ended with status '$status': $(cat "$dir/app.log")"
}

# ---- five starts and closes: what was saved is what comes back, and is saved again
save_place 100 80 642 446
for run in 1 2 3 4 5; do
    start_in "$dir"
    frame=$(settled_frame)
    [ "$frame" = "100 80 642 446" ] || fail "start $run: the frame is at $frame, not at 100 80 642 446"
    close_program
    [ "$(saved_place)" = "100 80 642 446" ] || fail "after start $run the settings say $(saved_place)"
done
pass "five starts and closes under openbox left X, Y, Size X and Size Y at 100 80 642 446"

# ---- a window the user moved and resized comes back where it was left
start_in "$dir"
settled_frame >/dev/null
xdotool windowmove --sync "$wid" 230 170 2>/dev/null || xdotool windowmove "$wid" 230 170
xdotool windowsize --sync "$wid" 700 500 2>/dev/null || xdotool windowsize "$wid" 700 500
left_frame=$(settled_frame)
close_program
read -r x y w h < <(saved_place)
[ "$x $y $w $h" = "$left_frame" ] || fail "the frame left at $left_frame was saved as $x $y $w $h"
[ "$x $y" != "100 80" ] && [ "$w" -gt 700 ] && [ "$h" -gt 500 ] ||
    fail "the move and the new size were not saved: $x $y $w $h"
start_in "$dir"
frame=$(settled_frame)
[ "$frame" = "$left_frame" ] || fail "the window left at $left_frame came back at $frame"
close_program
[ "$(saved_place)" = "$left_frame" ] || fail "after the restart the settings say $(saved_place)"
pass "moved and resized to $left_frame, saved and restored there"

# ---- off the screen, and larger than the screen: back within it (under a memory limit that a
# window of 32767 x 32767 pixels, at four bytes a pixel, would pass)
inside_screen()
{
    read -r fx fy fw fh <<<"$1"
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$screen_width" ] &&
        [ $((fy + fh)) -le "$screen_height" ]
}
rows=(
    "off to the right and below|5000 4000 642 446|642 446"
    "off to the left and above|-3000 -2000 500 300|500 300"
    "larger than the screen|10 10 32767 32767|$screen_width $screen_height"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name place size <<<"$row"
    save_place $place
    (ulimit -v 3000000 && start_in "$dir" && settled_frame >"$work/frame" && close_program) ||
        fail "$name: the program did not start and close under the memory limit"
    frame=$(cat "$work/frame")
    inside_screen "$frame" || fail "$name: the frame $frame is not on the screen"
    [ "${frame#* * }" = "$size" ] || fail "$name: the frame is $frame, not of size $size"
    [ "$(saved_place)" = "$frame" ] || fail "$name: the frame $frame was saved as $(saved_place)"
    pass "$name ($place): on the screen at $frame"
done
echo "window manager run passed"
