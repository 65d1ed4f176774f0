#!/usr/bin/env bash
# A real screen reader follows the crosshair while the edit line has the focus: Orca, on a
# session bus and an accessibility bus of the run's own, speaks through a speech server of
# the run's own whose one output module writes every text it is given to a file instead of
# sounding it. After Shift+Right moves the crosshair from one future day to another with the
# edit line focused, what Orca speaks holds the new day's date (as the edit line is named).
# Needs the Debian packages orca, speech-dispatcher, at-spi2-core, python3-pyatspi, x11-utils
# and dbus-daemon (scripts/setup installs them).
# Usage: orca.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/session.bash" Xvfb xdotool faketime dbus-daemon xprop orca speech-dispatcher
[ -x /usr/libexec/at-spi2-registryd ] || fail "at-spi2-core is not installed"
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || fail "speech-dispatcher's generic module is not installed"
source "$here/support/program.bash"
source "$here/support/a11y_buses.bash"

start_x_server
start_a11y_buses

# The speech server: one generic module that appends each text, one a line, to spoken.txt;
# its sound, of which there is none, goes to ALSA's null device.
spoken="$work/spoken.txt"
: >"$spoken"
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "to-file" "sd_generic" "to-file.conf"
DefaultModule "to-file"
CONF
cat >"$work/speechd/modules/to-file.conf" <<CONF
GenericExecuteSynth "printf %s \\'\$DATA\\' >>$spoken; echo >>$spoken"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "file"
CONF
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
speech-dispatcher -s -t 0 -C "$work/speechd" -c unix_socket -S "$work/speechd.sock" \
    -P "$work/speechd.pid" >"$work/speechd.log" 2>&1 &
speechd_pid=$!
a11y_bus_pids+=("$speechd_pid") # ended with the buses, whatever way the run ends
for _ in $(seq 200); do [ -S "$work/speechd.sock" ] && break; sleep 0.1; done
[ -S "$work/speechd.sock" ] || fail "the speech server did not start: $(cat "$work/speechd.log")"

# Orca with settings of its own (the defaults: speech through the speech server), started as
# its launcher does but side by side with any other Orca of the machine.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
/usr/bin/python3 "$here/support/run_orca.py" "$work/orca-debug.txt" >"$work/orca.log" 2>&1 &
orca_pid=$!
a11y_bus_pids+=("$orca_pid")
for _ in $(seq 300); do [ -s "$spoken" ] && break; sleep 0.1; done
[ -s "$spoken" ] || fail "Orca spoke nothing at its start: $(tail -n 20 "$work/orca.log")"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
make_program_folder "$work/app"
start_in "$work/app"

# "role|name" of what has the focus in the program.
focused() { /usr/bin/python3 "$here/support/atspi_focused.py" horavex; }
# Waits at most ten seconds for the edit line to have the focus with a name other than $1 and
# sets edit_name to its name.
wait_for_edit_line()
{
    local now
    for _ in $(seq 100); do
        now=$(focused)
        if [[ "$now" == "text|Message for "* && "${now#text|}" != "$1" ]]; then
            edit_name="${now#text|}"
            return 0
        fi
        sleep 0.1
    done
    fail "the edit line did not take the focus for a new block (focus: ${now:-none})"
}

# The day level, today under the crosshair, then two days on: a future day, so the edit line
# shows and takes the focus.
xdotool key ctrl+d ctrl+Home
sleep 0.5
xdotool key shift+Right
wait_for_edit_line ""
first_block="${edit_name#Message for }"
sleep 2 # Orca has spoken the focus
before=$(wc -l <"$spoken")

# With the edit line focused, the crosshair moves on: what Orca speaks names the new block.
xdotool key shift+Right
wait_for_edit_line "$edit_name"
new_block="${edit_name#Message for }"
[ "$new_block" != "$first_block" ] || fail "the crosshair did not move from $first_block"
heard=""
for _ in $(seq 100); do
    heard=$(tail -n +$((before + 1)) "$spoken")
    grep -qF "$new_block" <<<"$heard" && break
    sleep 0.1
done
echo "Orca spoke on the way to $first_block:"
head -n "$before" "$spoken" | sed 's/^/  /'
echo "and after Shift+Right with the edit line focused:"
sed 's/^/  /' <<<"$heard"
grep -qF "$new_block" <<<"$heard" ||
    fail "Orca did not speak the new block ($new_block) after Shift+Right in the edit line"
pass "Orca speaks the new block ($new_block) when the crosshair moves while the edit line has the focus"

xdotool key ctrl+x
wait_for_end 10
[ "$status" = 0 ] || fail "the program ended with $status"
