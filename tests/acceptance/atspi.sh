#!/usr/bin/env bash
# A screen reader hears the calendar: in a real X server, on a session bus and an
# accessibility bus of the run's own, a listener registered for description, name, focus and
# notification events hears the calendar's description name the new block after Shift+Right
# moves the crosshair from today two days on, within ten seconds of the key. Then the find
# panel: opened again after the list had the focus, the focus is reported on its query line
# first (not on a row from before), and choosing a row announces where the calendar went.
# Needs the Debian packages at-spi2-core, python3-pyatspi, x11-utils and dbus-daemon
# (scripts/setup installs them) and Debian's own /usr/bin/python3, whichever python comes
# first on the PATH.
# Usage: atspi.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
source "$here/support/session.bash" Xvfb xdotool faketime pgrep mkfifo dbus-daemon xprop "$python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
[ -x /usr/libexec/at-spi2-registryd ] || fail "at-spi2-core is not installed"
source "$here/support/program.bash"
source "$here/support/a11y_buses.bash"

start_x_server
start_a11y_buses
# Qt joins the accessibility bus whether or not a screen reader ran before it; the words are
# the C locale's English ones.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
make_program_folder "$work/app"
printf '%s\r\n' "2031 4 2 -1 -1 Dentist" "2031 4 9 -1 -1 Dentist again" "2031 5 1 -1 -1 Party" \
    >"$work/app/horavex.dat"
start_in "$work/app"
# The day level, then today (Thursday 20 March 2031) under the crosshair: a day that has begun,
# so the calendar itself has the focus.
xdotool key ctrl+d ctrl+Home
sleep 0.5

mkfifo "$work/ready"
"$python" "$here/support/atspi_listener.py" "Saturday, 22 March 2031" 10 "$work/ready" \
    >"$work/heard.log" 2>&1 &
listener=$!
timeout 20 bash -c 'read -r _ <"$1"' _ "$work/ready" ||
    fail "the listener did not start: $(cat "$work/heard.log")"
sleep 1 # the registry tells the program of the new listener
xdotool key shift+Right
status=0
wait "$listener" || status=$?
[ "$status" -eq 0 ] || fail "the calendar was not described as Saturday 22 March 2031; heard: $(cat "$work/heard.log")"
grep "Saturday, 22 March 2031" "$work/heard.log" | sed 's/^/heard: /'
pass "a screen reader hears the calendar name the new block under the crosshair"

# The status boxes read as text: what they show.
texts=$("$python" "$here/support/atspi_texts.py" horavex Year Month Day)
for box in "Year=2031" "Month=Mar" "Day=Sat 22"; do
    grep -qxF "$box" <<<"$texts" || fail "the status boxes read \"$texts\", not $box"
done
pass "the status boxes give a screen reader what they show as their text"

# Listens for SECONDS to what a reader hears while the keys in "$@" are pressed, into FILE.
listen_to_keys()
{
    local file="$1" seconds="$2"
    shift 2
    rm -f "$work/ready"
    mkfifo "$work/ready"
    "$python" "$here/support/atspi_listener.py" - "$seconds" "$work/ready" >"$file" 2>&1 &
    local listening=$!
    timeout 20 bash -c 'read -r _ <"$1"' _ "$work/ready" || fail "the listener did not start: $(cat "$file")"
    sleep 1
    xdotool key "$@"
    wait "$listening" || fail "the listener failed: $(cat "$file")"
}

# Find, Tab into the list, Esc; then Find again: the query line has the focus, and no row.
xdotool key ctrl+f
sleep 0.5
xdotool key Down Tab Escape
sleep 0.5
listen_to_keys "$work/reopened.log" 4 ctrl+f
first_focus=$(grep -m 1 '^focus:' "$work/reopened.log" || true)
[[ "$first_focus" == "focus:: Find messages |"* ]] ||
    fail "opening find reported the focus elsewhere first: ${first_focus:-nothing}; heard: $(cat "$work/reopened.log")"
pass "opening find again reports the focus on its query line first"

# Enter chooses the first row, 2 April: the calendar goes there and says so.
listen_to_keys "$work/chosen.log" 4 Return
grep -q '^object:state-changed:showing: Wednesday, 2 April 2031, day' "$work/chosen.log" ||
    fail "choosing a find row announced nothing of 2 April; heard: $(cat "$work/chosen.log")"
grep '^object:state-changed:showing: Wednesday' "$work/chosen.log" | sed 's/^/heard: /'
pass "choosing a find row announces where the calendar went"
xdotool key Escape
sleep 0.5

xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the program ended with $status"
