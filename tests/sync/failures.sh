#!/usr/bin/env bash
# What a sync that cannot succeed does: a wrong password, an unknown calendar, a server that
# answers 500, XML that is cut off or declares entities, a 100 MB answer, a redirect to
# another host, a password file others can read. Each ends with status 1 and a clear reason,
# and leaves the data file and the sync state exactly as they were.
# Usage: failures.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"

y=$(($(date +%Y) + 1))
start_radicale radicale
make_calendar "$radicale_url/alice/diary/" alice wonderland
new_copy A "$radicale_url/alice/diary/" alice
add_message A "$y 3 21 -1 -1" "Dentist"
sync_copy A
check "a first sync succeeds ($err)" test "$rc" = 0
add_message A "$y 3 22 -1 -1" "Not sent yet"

fingerprint() { cat "$work/A/horavex.dat" "$work/A/horavex.sync" | md5sum; }
before=$(fingerprint)

# expect_failure NAME URL PASSWORD REASON: a sync against URL fails with REASON on standard
# error and changes nothing.
expect_failure()
{
    local name="$1" url="$2" password="$3" reason="$4"
    sed -i "s|^URL=.*|URL=$url|" "$work/A/horavex.ini"
    sync_copy A "$password"
    check "$name: status 1" test "$rc" = 1
    check "$name: says '$reason' ($err)" grep -q -F -- "$reason" <<<"$err"
    check "$name: the data file and the sync state are untouched" test "$(fingerprint)" = "$before"
}

expect_failure "wrong password" "$radicale_url/alice/diary/" "not-the-password" \
    "refused the user name or password (401)"
expect_failure "unknown calendar" "$radicale_url/alice/nothing-here/" wonderland "(404)"
expect_failure "another user's calendar" "$radicale_url/bob/" wonderland "(403)"

bad_port=$(free_port)
for mode in 500 malformed entities huge redirect; do
    "$py" "$(dirname "$0")/support/bad_server.py" "$bad_port" "$mode" &
    bad_pid=$!
    server_pids+=("$bad_pid")
    wait_for_http "http://127.0.0.1:$bad_port/"
    case $mode in
    500) reason="The server answered 500 to REPORT" ;;
    malformed) reason="not valid XML" ;;
    entities) reason="declares a document type" ;;
    huge) reason="larger than 50 MB" ;;
    redirect) reason="which is not followed" ;;
    esac
    expect_failure "a server answering $mode" "http://127.0.0.1:$bad_port/cal/" wonderland "$reason"
    kill "$bad_pid"
    wait "$bad_pid" 2>/dev/null || true
done

# https with a certificate that no authority signed: refused with its reason.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
    -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1
"$py" "$(dirname "$0")/support/bad_server.py" "$bad_port" tls "$work/cert.pem" "$work/key.pem" &
bad_pid=$!
server_pids+=("$bad_pid")
for _ in $(seq 100); do
    curl -s -k -o /dev/null --max-time 1 "https://127.0.0.1:$bad_port/" && break
    sleep 0.1
done
expect_failure "a certificate no one signed" "https://127.0.0.1:$bad_port/cal/" wonderland \
    "The certificate of 127.0.0.1 does not verify: The certificate is self-signed"
kill "$bad_pid"
wait "$bad_pid" 2>/dev/null || true

sed -i "s|^URL=.*|URL=$radicale_url/alice/diary/|" "$work/A/horavex.ini"
printf 'wonderland\n' >"$work/A/open-password"
chmod 640 "$work/A/open-password"
rc=0
(cd "$work/A" && ./horavex --sync --password-file "$work/A/open-password") >"$work/A/out" \
    2>"$work/A/err" </dev/null || rc=$?
check "a password file others can read is refused" \
    test "$rc" = 1 -a -n "$(grep -F 'can be read by others' "$work/A/err")"
check "... and nothing is changed" test "$(fingerprint)" = "$before"
check "the password is in no file of the copy" \
    bash -c "! grep -r -l -F wonderland '$work/A' --exclude=password --exclude=open-password --exclude=horavex"

sync_copy A
check "with all well again the sync succeeds ($err)" test "$rc" = 0
finish
