#!/usr/bin/env bash
# A screen reader hears the calendar: in a real X server, on a session bus and an
# accessibility bus of the run's own, a listener registered for description, name, focus and
# notification events hears the calendar's description name the new block after Shift+Right
# moves the crosshair from today two days on, within ten seconds of the key.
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

xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the program ended with $status"
