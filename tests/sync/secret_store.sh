#!/usr/bin/env bash
# The sync's password in the desktop's secret store: a private session bus of this test
# (its configuration lists no service folder, so nothing is started on it but what the test
# starts) with gnome-keyring's secret service, unlocked. A password stored there under the
# program's key is what horavex --sync uses; without a secret store the command says so
# and syncs nothing; the password is never in the settings, the log or the state.
# Usage: secret_store.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"
for tool in dbus-daemon gnome-keyring-daemon secret-tool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

y=$(($(date +%Y) + 1))
start_radicale radicale
make_calendar "$radicale_url/alice/diary/" alice wonderland
new_copy A "$radicale_url/alice/diary/" alice
add_message A "$y 3 21 -1 -1" "Dentist"

home="$work/A/home"
mkdir -p -m 700 "$home/run" "$home/config" "$home/data"
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >"$work/bus.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
bus="unix:path=$work/bus"
in_session() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_RUNTIME_DIR="$home/run" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" DBUS_SESSION_BUS_ADDRESS="$bus" "$@"; }
printf 'keyring-password' | in_session gnome-keyring-daemon --foreground --unlock \
    --components=secrets >"$work/keyring.log" 2>&1 &
server_pids+=($!)
for _ in $(seq 100); do
    in_session dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q true && break
    sleep 0.1
done

# The program's key for this account: "sync", its origin and the user.
key="sync $radicale_url alice"
printf 'wonderland' | in_session secret-tool store --label="Horavex sync" \
    xdg:schema org.qt.keychain user "$key" server horavex type plaintext
check "the password is in the secret store" \
    test "$(in_session secret-tool lookup user "$key" server horavex)" = wonderland

sync_with_store()
{
    rc=0
    (cd "$work/A" && in_session TZ=Europe/Berlin timeout 60 ./horavex --sync) >"$work/A/out" \
        2>"$work/A/err" </dev/null || rc=$?
    err=$(cat "$work/A/err")
}
sync_with_store
check "horavex --sync takes the password from the secret store ($err)" test "$rc" = 0
new_copy B "$radicale_url/alice/diary/" alice
sync_copy B
check "... and the message reached the calendar" test "$(shown B "$y 3 21 -1 -1")" = Dentist

in_session secret-tool clear user "$key" server horavex
sync_with_store
check "without a password in the store the sync fails with a reason" \
    test "$rc" = 1 -a -n "$(grep -F 'no password' "$work/A/err")"
check "the password is in none of the program's files" \
    bash -c "! grep -s -l -F wonderland '$work/A/horavex.ini' '$work/A/horavex.sync' '$work/A/horavex.log' '$work/A/horavex.dat'"
finish
