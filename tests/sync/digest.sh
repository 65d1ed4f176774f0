#!/usr/bin/env bash
# A calendar server that takes Digest authentication and no Basic (a proxy of the test's own,
# support/digest_proxy.py, in front of Xandikos): horavex --sync answers its challenge and
# syncs; a wrong password is refused with a clear reason after one answer, not a loop; and a
# request sent on to another origin is not followed, so that no password reaches it.
# Usage: digest.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"

y=$(($(date +%Y) + 1))
start_xandikos xandikos
log="$work/proxy.log"
: >"$log"
"$py" "$(dirname "$0")/support/digest_proxy.py" "$work/proxy.port" \
    "http://127.0.0.1:$xandikos_port" carol 's3cret "digest"' "$log" "$work/other.port" \
    >"$work/proxy.out" 2>&1 &
server_pids+=($!)
for _ in $(seq 100); do [ -s "$work/proxy.port" ] && [ -s "$work/other.port" ] && break; sleep 0.1; done
proxy="http://127.0.0.1:$(cat "$work/proxy.port")"
wait_for_http "$proxy/"
url="$proxy${xandikos_calendar#http://127.0.0.1:$xandikos_port}"
count() { grep -c -- "$1" "$log" || true; }

new_copy D "$url" carol
add_message D "$y 3 21 -1 -1" "Dentist"
add_message D "$y 3 21 9 -1" "Team meeting"
sync_copy D 's3cret "digest"'
check "a sync with a Digest server succeeds ($err)" test "$rc" = 0
check "... its messages are on the server" bash -c \
    "curl -s -f --digest -u 'carol:s3cret \"digest\"' '$url$y-03-21@horavex.ics' | tr -d '\r' | grep -q -x 'SUMMARY:Dentist'"
check "... every request it let through answered the challenge" test "$(count ' digest-bad$')" = 0
check "... and Basic was tried once only ($(count ' digest-ok$') answered, $(count ' none$') without)" \
    test "$(count ' basic$')" = 1
add_message D "$y 3 21 9 -1" "Team meeting in room 4"
sync_copy D 's3cret "digest"'
check "a change goes too ($out)" grep -q "1 sent" <<<"$out"

: >"$log"
sync_copy D 'wrong'
check "a wrong password fails with status 1" test "$rc" = 1
check "... and says so ($err)" grep -q "refused the user name or password" <<<"$err"
# (Basic once, the challenge fetched, then one answer to it.)
check "... after one answer to the challenge ($(tr '\n' ';' <"$log"))" \
    test "$(count ' digest-bad$')" = 1 -a "$(count ' basic$')" = 1 -a "$(wc -l <"$log")" = 3

# Sent on to another origin: not followed, and no password goes there.
: >"$log"
new_copy E "$proxy/elsewhere/calendar/" carol
add_message E "$y 4 2 -1 -1" "Choir"
sync_copy E 's3cret "digest"'
check "a request sent on to another origin fails ($err)" \
    bash -c "test $rc = 1 && grep -q 'another address' <<<'$err'"
check "... and nothing reached that origin" test "$(count '^elsewhere ')" = 0
finish
