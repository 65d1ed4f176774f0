#!/usr/bin/env bash
# The window's place under real window managers: openbox, fluxbox and icewm, each on a screen
# of 1920 x 1080 and of 1024 x 768 (a server of its own for each). On each: starts and closes
# with every core kept busy (HORAVEX_WM_STARTS a screen, 25 unless set: 50 a window manager)
# put the frame at the saved place and size every time and leave the settings as they were; a
# window the user moved and resized stays where it was left (nothing of the program moves it
# back) and comes back there; a saved place off the screen and a size far larger than the
# screen bring the window back onto the screen's free area, within it. Prints how long each
# part took. HORAVEX_WM_MANAGERS may name fewer managers, for a run by hand.
# Usage: window_manager.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool xprop xwininfo faketime pgrep \
    openbox fluxbox icewm nproc
source "$(dirname "$0")/support/program.bash"

starts="${HORAVEX_WM_STARTS:-25}"
pinned="2031-03-20 10:40:00"
dir="$work/program"
make_program_folder "$dir"
wm_home="$work/wm-home" # the window managers' own settings, made by themselves
mkdir -p "$wm_home"

wm_pid=""
busy_pids=()
stop_busy() { [ "${#busy_pids[@]}" -eq 0 ] || kill "${busy_pids[@]}" 2>/dev/null || true; busy_pids=(); }
stop_screen()
{
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
trap 'stop_busy; stop_screen; cleanup' EXIT

# Every core busy with a loop of its own, as on a loaded machine.
keep_cores_busy()
{
    local _
    for _ in $(seq "$(nproc)"); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
}

# An X server of SIZE (WIDTHxHEIGHT) and the window manager NAME on it, once it has announced
# itself on the root window.
start_screen()
{
    local size="$1" name="$2"
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    case "$name" in
    openbox) HOME="$wm_home" openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox) HOME="$wm_home" fluxbox >"$work/wm.log" 2>&1 & ;;
    icewm) HOME="$wm_home" icewm >"$work/wm.log" 2>&1 & ;;
    esac
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm_pid" 2>/dev/null || fail "$name did not start: $(cat "$work/wm.log")"
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$name did not announce itself"
    sleep 0.5 # its panels, where it has any, take their room
    # The free area the program fits into: the screen without the manager's panels.
    read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA 2>/dev/null |
        awk -F'= ' '/_NET_WORKAREA/ {split($2, v, ", "); print v[1], v[2], v[3], v[4]}')
    if [ -z "${area_w:-}" ]; then
        area_x=0 area_y=0 area_w=${size%x*} area_h=${size#*x}
    fi
}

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
# "left top width height" of the frame the window manager drew around the program's window,
# as the manager itself describes it: the window's place on the screen, read from the X
# server, grown by the manager's _NET_FRAME_EXTENTS (fluxbox's frame window reads one pixel
# off them, its X border being counted on one side only).
frame_of_window()
{
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || extents="0,0,0,0"
    xwininfo -id "$1" | awk -v e="$extents" 'BEGIN {split(e, m, ",")}
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2}
        END {print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4]}'
}

# Waits until the frame holds still for a second (four readings alike).
settled_frame()
{
    local last="" now same=0
    for _ in $(seq 60); do
        now=$(frame_of_window "$wid")
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 4 ] && { echo "$now"; return 0; }
        else
            same=0
        fi
        last=$now
        sleep 0.25
    done
    echo "$now"
}

# Starts the program and waits for its window (not waiting further: the frame is read as it
# settles).
quick_start()
{
    launch_in "$dir"
    [ -n "$pid" ] || fail "the program did not start: $(cat "$dir/app.log")"
    wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1) ||
        fail "the window did not appear: $(cat "$dir/app.log")"
}

# Ctrl+X to the window, made active first (a key sent to a window that is not active is not
# taken); once more if the first did not arrive.
close_program()
{
    local attempt
    for attempt in 1 2; do
        xdotool windowactivate --sync "$wid" 2>/dev/null ||
            xdotool windowfocus --sync "$wid" 2>/dev/null || true
        xdotool key ctrl+x
        wait_for_end 5
        [ "$status" = "still running" ] || break
    done
    [ "$status" = 0 ] || fail "the program ended with status '$status': $(cat "$dir/app.log")"
}

inside_area()
{
    read -r fx fy fw fh <<<"$1"
    [ "$fx" -ge "$area_x" ] && [ "$fy" -ge "$area_y" ] &&
        [ $((fx + fw)) -le $((area_x + area_w)) ] && [ $((fy + fh)) -le $((area_y + area_h)) ]
}

run_under()
{
    local name="$1" size="$2" began=$SECONDS
    start_screen "$size" "$name"
    local where="$name, $size"

    # ---- starts and closes with every core busy: the same frame every time
    save_place 100 80 642 446
    keep_cores_busy
    local run frame
    for run in $(seq "$starts"); do
        quick_start
        frame=$(settled_frame)
        [ "$frame" = "100 80 642 446" ] ||
            fail "$where, busy start $run: the frame is at $frame, not at 100 80 642 446"
        close_program
        [ "$(saved_place)" = "100 80 642 446" ] ||
            fail "$where, after busy start $run the settings say $(saved_place)"
    done
    stop_busy
    pass "$where: $starts starts with $(nproc) cores busy, the frame at 100 80 642 446 each time"

    # ---- a window the user moved and resized stays there and comes back there
    quick_start
    settled_frame >/dev/null
    xdotool windowmove --sync "$wid" 230 170 2>/dev/null || xdotool windowmove "$wid" 230 170
    xdotool windowsize --sync "$wid" 700 500 2>/dev/null || xdotool windowsize "$wid" 700 500
    local left_frame
    left_frame=$(settled_frame)
    sleep 3 # longer than the program waits for the manager's word on the frame
    frame=$(frame_of_window "$wid")
    [ "$frame" = "$left_frame" ] || fail "$where: the window left at $left_frame was moved to $frame"
    close_program
    read -r x y w h < <(saved_place)
    [ "$x $y $w $h" = "$left_frame" ] || fail "$where: the frame left at $left_frame was saved as $x $y $w $h"
    [ "$x $y" != "100 80" ] && [ "$w" -gt 700 ] && [ "$h" -gt 500 ] ||
        fail "$where: the move and the new size were not saved: $x $y $w $h"
    quick_start
    frame=$(settled_frame)
    [ "$frame" = "$left_frame" ] || fail "$where: the window left at $left_frame came back at $frame"
    close_program
    [ "$(saved_place)" = "$left_frame" ] || fail "$where: after the restart the settings say $(saved_place)"
    pass "$where: moved and resized to $left_frame, left there, saved and restored there"

    # ---- off the screen, and larger than the screen: back within its free area (under a
    # memory limit that a window of 32767 x 32767 pixels, at four bytes a pixel, would pass)
    local rows=(
        "off to the right and below|5000 4000 642 446|642 446"
        "off to the left and above|-3000 -2000 500 300|500 300"
        "larger than the screen|10 10 32767 32767|$area_w $area_h"
    )
    local row place want
    for row in "${rows[@]}"; do
        IFS='|' read -r what place want <<<"$row"
        save_place $place
        (ulimit -v 3000000 && quick_start && settled_frame >"$work/frame" && close_program) ||
            fail "$where, $what: the program did not start and close under the memory limit"
        frame=$(cat "$work/frame")
        inside_area "$frame" || fail "$where, $what: the frame $frame is not inside the free area $area_x $area_y $area_w $area_h"
        [ "${frame#* * }" = "$want" ] || fail "$where, $what: the frame is $frame, not of size $want"
        [ "$(saved_place)" = "$frame" ] || fail "$where, $what: the frame $frame was saved as $(saved_place)"
        pass "$where, $what ($place): on the screen at $frame"
    done
    stop_screen
    pass "$where took $((SECONDS - began)) s"
}

for manager in ${HORAVEX_WM_MANAGERS:-openbox fluxbox icewm}; do
    for size in 1920x1080 1024x768; do
        run_under "$manager" "$size"
    done
done
echo "window manager run passed in $SECONDS s"
