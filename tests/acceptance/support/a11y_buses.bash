# Shared by the screen-reader runs: a session bus and an accessibility bus of the run's own,
# each a dbus-daemon with a configuration written here that lists only the services the run
# provides (the accessibility registry on the accessibility bus; on the session bus, started
# by the run itself, the service that hands out the accessibility bus and says it is on), so
# nothing of the machine's own desktop services is started or reached. Both buses end with
# the run. Needs dbus-daemon, xprop, at-spi2-core and python3-gi. Source it after session.bash, then call start_a11y_buses once the X server runs
# (the registry takes the keys of the X server it is started with).

a11y_bus_pids=()
a11y_cleanup()
{
    local p
    for p in "${a11y_bus_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    cleanup
}
trap a11y_cleanup EXIT

# Writes a bus configuration: a11y_bus_config FILE TYPE SOCKET SERVICE_DIR
a11y_bus_config()
{
    cat >"$1" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$2</type>
  <listen>unix:path=$3</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$4</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
}

# Starts a bus: start_a11y_bus CONFIG [NAME=VALUE...] (the setting of the services it starts);
# its pid is kept for the clean-up.
start_a11y_bus()
{
    local config="$1"
    shift
    env "$@" dbus-daemon --config-file="$config" --fork --print-pid=3 3>"$config.pid" >/dev/null ||
        fail "the bus of $1 did not start"
    a11y_bus_pids+=("$(cat "$config.pid")")
}

start_a11y_buses()
{
    local dir="$work/buses"
    mkdir -p "$dir/session-services" "$dir/a11y-services"
    printf '[D-BUS Service]\nName=org.a11y.atspi.Registry\nExec=/usr/libexec/at-spi2-registryd\n' \
        >"$dir/a11y-services/org.a11y.atspi.Registry.service"
    a11y_bus_config "$dir/session.conf" session "$dir/session" "$dir/session-services"
    a11y_bus_config "$dir/a11y.conf" accessibility "$dir/a11y" "$dir/a11y-services"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/session"
    a11y_bus_address="unix:path=$dir/a11y"
    start_a11y_bus "$dir/session.conf"
    # The registry, started by the bus, takes the address and the display from its setting.
    # Programs find the address as on a desktop, on the X server and from the session bus:
    # Qt 6.4 named it in AT_SPI_BUS_ADDRESS stays off the accessibility bus.
    start_a11y_bus "$dir/a11y.conf" AT_SPI_BUS_ADDRESS="$a11y_bus_address"
    # Where programs look for the accessibility bus on X, as the desktop's launcher sets it.
    xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$a11y_bus_address" ||
        fail "the accessibility bus could not be named on the X server"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y_bus_service.py" "$a11y_bus_address" \
        "$dir/service-ready" >"$dir/service.log" 2>&1 &
    a11y_bus_pids+=($!)
    for _ in $(seq 100); do [ -s "$dir/service-ready" ] && break; sleep 0.1; done
    [ -s "$dir/service-ready" ] || fail "the accessibility bus service did not start: $(cat "$dir/service.log")"
    # No settings service on the bus: the desktop settings stay in memory.
    export GSETTINGS_BACKEND=memory
}
