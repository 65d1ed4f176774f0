#!/usr/bin/env bash
# Acceptance run in a real X server: starts the built program from a temporary program folder
# with the date pinned, drives it only with real input events and checks what a user sees and
# keeps: the picture, the log, the data and settings files, the backup and the restart.
# Usage: real_window.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime import convert

# ---- a program folder of its own, with a fixed window and a crosshair colour no block has
cp "$bin" "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$work/"
printf '[Window]\r\nX=0\r\nY=0\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n[Options]\r\nHints=0\r\nCrosshair Colour=16711935\r\nBitmapped Background=0\r\n' \
    >"$work/horavex.ini"

start_x_server

pinned="2031-03-20 10:40:00"
start_program()
{
    (cd "$work" && QT_QPA_PLATFORM=xcb run_at "$pinned" ./horavex) >"$work/app.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Horavex$' | head -n 1) ||
        fail "the window did not appear"
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    sleep 1
}

stop_program()
{
    xdotool key ctrl+x
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+X did not close the program"
    rc=0
    wait "$app_pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
    app_pid=""
}

# A picture of the window, and its pixels as text lines "x,y: (...) #RRGGBB ...".
shot()
{
    import -window root "$work/$1.png"
    convert "$work/$1.png" -crop 642x446+0+0 txt:- >"$work/$1.txt"
}
# Takes the picture NAME again until CHECK NAME holds, for at most about ten seconds: the
# program repaints when the event loop gets to it, which takes longer on a busy machine.
shot_until()
{
    local name="$1" check="$2"
    local i
    for i in $(seq 30); do
        sleep 0.3
        shot "$name"
        "$check" "$name" && { [ -z "${HORAVEX_TRACE:-}" ] || echo "$name after $i"; return 0; }
    done
    return 0 # the assertions that follow report what is wrong
}
crosshair_drawn() { [ "$(count_of "$1" "$magenta")" -gt 300 ]; }
block_width_between() { read -r l _ r _ < <(bbox_of "$1" "$yellow"); [ $((r - l + 1)) -ge "$2" ] && [ $((r - l + 1)) -le "$3" ]; }
at_year_size() { block_width_between "$1" 172 174; }
left_edge_is() { read -r l _ _ _ < <(bbox_of "$1" "$yellow"); [ "$l" -eq "$2" ]; }
shifted_by_40() { left_edge_is "$1" $((zl - 40)); }
shifted_a_fifth() { read -r l _ _ _ < <(bbox_of "$1" "$yellow"); [ $((sl - l)) -ge 120 ]; }
zoomed_past_400() { block_width_between "$1" 401 100000; }
covering_the_calendar() { block_width_between "$1" 630 100000; }
message_drawn() { [ "$(count_of "$1" "$blue")" -gt 20 ]; }
# Pixels of one colour as "x y" lines.
pixels_of() { grep -i "$2" "$work/$1.txt" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'; }
count_of() { pixels_of "$1" "$2" | wc -l; }
# Bounding box "left top right bottom" of one colour.
bbox_of() { pixels_of "$1" "$2" | awk 'NR==1{l=r=$1;t=b=$2} {if($1<l)l=$1; if($1>r)r=$1; if($2<t)t=$2; if($2>b)b=$2} END{print l, t, r, b}'; }

magenta='#FF00FF'
yellow='#FFFF00'
aqua='#00FFFF'
blue='#0000FF'

# ---- first start: the outermost block, 100 pixels square, centred on the crosshair
start_program
shot_until start crosshair_drawn
read -r cl ct cr cb < <(bbox_of start "$magenta")
[ $((cr - cl)) -eq 180 ] && [ $((cb - ct)) -eq 180 ] || fail "crosshair spans $cl $ct $cr $cb"
cx=$((cl + 90)); cy=$((ct + 90))
pass "crosshair at $cx,$cy"
read -r yl yt yr yb < <(bbox_of start "$yellow")
# the face inside its one-pixel outline
[ $((yr - yl + 1)) -eq 98 ] || fail "outermost block face is $((yr - yl + 1)) pixels wide"
[ "$(count_of start "$aqua")" -gt 100000 ] || fail "no background colour around the block"
pass "outermost block $yl..$yr with the background colour around it"

# ---- a press inside the circle zooms in one level step (100 -> 175)
xdotool mousemove $((cx + 7)) $((cy + 7)) click 1
shot_until zoomed at_year_size
read -r zl zt zr zb < <(bbox_of zoomed "$yellow")
[ $((zr - zl + 1)) -ge 172 ] && [ $((zr - zl + 1)) -le 174 ] || fail "zoomed block is $((zr - zl + 1)) wide"
pass "click in the circle zoomed to the year size"

# ---- a press outside the circle brings that point to the centre
xdotool mousemove $((cx + 40)) "$cy" click 1
shot_until shifted shifted_by_40
read -r sl st sr sb < <(bbox_of shifted "$yellow")
[ $((zl - sl)) -eq 40 ] && [ "$st" -eq "$zt" ] || fail "click outside moved the block from $zl to $sl"
pass "click outside the circle shifted the picture by 40 pixels"

# ---- Shift+Right shifts by a fifth of the width; Shift+Page Up zooms in
xdotool key shift+Right
shot_until shift_right shifted_a_fifth
read -r rl _ _ _ < <(bbox_of shift_right "$yellow")
moved=$((sl - rl))
[ "$moved" -ge 120 ] && [ "$moved" -le 130 ] || fail "Shift+Right moved the block by $moved"
xdotool key shift+Left
xdotool key shift+Prior
shot_until page_up zoomed_past_400
read -r pl _ pr _ < <(bbox_of page_up "$yellow")
[ $((pr - pl)) -gt 400 ] || fail "Shift+Page Up did not zoom in"
pass "Shift+arrows and Shift+Page Up"

# ---- the Level shortcut jumps to the day level; a message typed on a future day (Today, then
# one step right: two days on) is kept
xdotool key ctrl+d
shot_until day_level covering_the_calendar
xdotool key ctrl+Home shift+Right
[ "$(count_of day_level "$blue")" -eq 0 ] || fail "message colour on screen before any message"
xdotool type --delay 20 "Dentist at nine"
xdotool key Return
shot_until entered message_drawn
[ "$(count_of entered "$blue")" -gt 20 ] || fail "the entered message is not drawn"
for _ in $(seq 50); do [ -s "$work/horavex.log" ] && break; sleep 0.1; done
[ -f "$work/horavex.log" ] || fail "no log file written"
log_line=$(tr -d '\r' <"$work/horavex.log")
echo "$log_line" | grep -q '  Dentist at nine$' || fail "log line: $log_line"
read -r lyr lmth lday lhr lqtr < <(echo "$log_line" | sed 's/  Dentist at nine$//' | awk '{print $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF}')
[ "$lhr" = "-1" ] && [ "$lqtr" = "-1" ] && [ "$lday" != "-1" ] || fail "log key is not a day: $log_line"
[ "$lyr" -ge 2031 ] && [ "$lyr" -le 2034 ] || fail "log year $lyr"
pass "message entered on $lyr-$lmth-$lday and logged"

stop_program
expected=$(printf '%6d%4d%4d%4d%4d %s\r' "$lyr" "$lmth" "$lday" -1 -1 "Dentist at nine")
[ "$(cat "$work/horavex.dat")" = "$expected" ] || fail "data file: $(od -c "$work/horavex.dat" | head)"
grep -q $'^Size X=4800\r$' "$work/horavex.ini" || fail "zoom position not saved: $(cat "$work/horavex.ini")"
grep -q $'^Crosshair Colour=16711935\r$' "$work/horavex.ini" || fail "settings lost the crosshair colour"
pass "data file and settings file written at the close"

# ---- second start: the backup is the data file, and the message is drawn again
start_program
cmp -s "$work/horavex.dat" "$work/horavex.bak" || fail "backup differs from the data file"
shot_until restarted message_drawn
[ "$(count_of restarted "$blue")" -gt 20 ] || fail "the message is not drawn after the restart"
read -r rl2 rt2 rr2 rb2 < <(bbox_of restarted "$magenta")
[ "$rl2" -eq "$cl" ] && [ "$rt2" -eq "$ct" ] || fail "crosshair moved after the restart"
pass "backup written and message shown after the restart"
stop_program
echo "acceptance run passed"
