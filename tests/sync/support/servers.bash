# Shared by the sync tests: a private folder removed at the end (kept when KEEP_WORK is set),
# the pass/fail lines, calendar servers of their own on 127.0.0.1 at a free port (Radicale
# with htpasswd users, Xandikos), and copies of the program, each in a folder of its own.
# Source it after setting bin to the program's path.
# Debian's servers run on Debian's own Python, whatever else is first on the PATH.
py=/usr/bin/python3
for tool in radicale xandikos htpasswd curl "$py"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
server_pids=()
failures=0
cleanup()
{
    local pid
    for pid in "${server_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${server_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

pass() { echo "PASS: $*"; }
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() # NAME COMMAND...: passes when the command succeeds
{
    local name="$1"
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
finish()
{
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

free_port()
{
    "$py" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until something answers HTTP at URL (any status), at most 20 s.
wait_for_http()
{
    local i
    for i in $(seq 200); do
        curl -s -o /dev/null --max-time 1 "$1" && return 0
        sleep 0.1
    done
    echo "FAIL: no server answered at $1"
    exit 1
}

# start_radicale NAME: Radicale in $work/NAME with the users alice (password "wonderland")
# and bob ("builder"); sets radicale_url (the server's root), radicale_pid.
start_radicale()
{
    local dir="$work/$1"
    mkdir -p "$dir/collections"
    htpasswd -c -b -m "$dir/users" alice wonderland 2>/dev/null
    htpasswd -b -m "$dir/users" bob builder 2>/dev/null
    radicale_port=$(free_port)
    cat >"$dir/config" <<CONFIG
[server]
hosts = 127.0.0.1:$radicale_port
[auth]
type = htpasswd
htpasswd_filename = $dir/users
htpasswd_encryption = md5
delay = 0
[storage]
filesystem_folder = $dir/collections
[rights]
type = owner_only
[web]
type = none
[logging]
level = warning
CONFIG
    "$py" /usr/bin/radicale --config "$dir/config" >"$dir/log" 2>&1 &
    radicale_pid=$!
    server_pids+=("$radicale_pid")
    radicale_url="http://127.0.0.1:$radicale_port"
    wait_for_http "$radicale_url/"
}

# make_calendar URL USER PASSWORD: a calendar collection for events at URL (ending in /).
make_calendar()
{
    curl -s -f -o /dev/null -u "$2:$3" -X MKCALENDAR -H 'Content-Type: application/xml' \
        --data '<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop><d:displayname>Diary</d:displayname><c:supported-calendar-component-set><c:comp name="VEVENT"/></c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>' \
        "$1"
}

# start_xandikos NAME: Xandikos in $work/NAME with a calendar "diary" of its default user;
# sets xandikos_calendar (the calendar's URL), xandikos_pid. Xandikos asks for no password.
start_xandikos()
{
    local dir="$work/$1"
    mkdir -p "$dir"
    xandikos_port=$(free_port)
    "$py" /usr/bin/xandikos --defaults -d "$dir/data" -l 127.0.0.1 -p "$xandikos_port" \
        >"$dir/log" 2>&1 &
    xandikos_pid=$!
    server_pids+=("$xandikos_pid")
    wait_for_http "http://127.0.0.1:$xandikos_port/"
    xandikos_calendar="http://127.0.0.1:$xandikos_port/user/calendars/calendar/"
}

# new_copy NAME URL USER: a copy of the program in $work/NAME (its own settings, data and
# log beside it) set up to sync with the calendar at URL as USER.
new_copy()
{
    local dir="$work/$1"
    mkdir -p "$dir/home"
    cp "$bin" "$dir/horavex"
    [ -d "$(dirname "$bin")/translations" ] && cp -r "$(dirname "$bin")/translations" "$dir/"
    cat >"$dir/horavex.ini" <<INI
[Sync]
URL=$2
User=$3
Enabled=1
Allow Unencrypted=0
INI
    : >"$dir/horavex.dat"
}

# sync_copy NAME [PASSWORD]: horavex --sync in that copy's folder with the password from a
# private file; sets rc, out and err.
sync_copy()
{
    local dir="$work/$1"
    printf '%s\n' "${2:-wonderland}" >"$dir/password"
    chmod 600 "$dir/password"
    rc=0
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dir/home" \
        XDG_CONFIG_HOME="$dir/home/config" XDG_DATA_HOME="$dir/home/data" \
        XDG_RUNTIME_DIR="$dir/home" TZ=Europe/Berlin \
        timeout "${SYNC_TIMEOUT:-120}" ./horavex --sync --password-file "$dir/password") \
        >"$dir/out" 2>"$dir/err" </dev/null || rc=$?
    out=$(cat "$dir/out")
    err=$(cat "$dir/err")
}

# add_message NAME "YR MTH DAY HR QTR" TEXT: a line of that copy's data file.
add_message()
{
    local y m d h q
    read -r y m d h q <<<"$2"
    printf '%6d%4d%4d%4d%4d %s\r\n' "$y" "$m" "$d" "$h" "$q" "$3" >>"$work/$1/horavex.dat"
}

# shown NAME "YR MTH DAY HR QTR": the text that block shows in that copy (its last line).
shown()
{
    local y m d h q
    read -r y m d h q <<<"$2"
    local key
    key=$(printf '%6d%4d%4d%4d%4d ' "$y" "$m" "$d" "$h" "$q")
    # A running copy keeps its latest entries in the journal beside the data file, whose lines
    # come after the data file's (a removal there is the key alone).
    cat "$work/$1/horavex.dat" "$work/$1/horavex.dat.journal" 2>/dev/null |
        grep -a -F -- "$key" | tail -n 1 | cut -c24- | tr -d '\r'
}

# lines NAME: the number of messages in that copy's data file.
lines()
{
    grep -c . "$work/$1/horavex.dat" || true
}
