#!/usr/bin/env bash
# The sync's request log (QT_LOGGING_RULES="horavex.sync.debug=true"): each request of a
# horavex --sync with its method, path and status, never the password or a message's text;
# nothing of it without the rule. Read from that log: one changed message over a calendar
# costs one listing and one PUT, and a sync with nothing to do a listing alone.
# Usage: request_log.sh PATH/TO/horavex
set -euo pipefail
bin=$(readlink -f "$1")
source "$(dirname "$0")/support/servers.bash"

y=$(($(date +%Y) + 1))
start_radicale radicale
url="$radicale_url/alice/diary/"
make_calendar "$url" alice wonderland

new_copy A "$url" alice
for d in 1 2 3 4 5 6; do
    add_message A "$y 5 $d -1 -1" "Secret plan $d"
done

# requests: the log's request lines of the last sync, as "METHOD STATUS", one a line.
requests() { grep -E '^horavex\.sync: [A-Z]+ /' <<<"$err" | awk '{print $2, $4}' || true; }

sync_copy A
check "without the rule the sync logs nothing ($err)" test -z "$err"
check "the first sync succeeds" test "$rc" = 0

add_message A "$y 5 3 -1 -1" "Secret plan changed"
QT_LOGGING_RULES="horavex.sync.debug=true" sync_copy A
check "the change sync succeeds ($rc)" test "$rc" = 0
check "one change: a listing and one PUT, nothing else ($(requests | tr '\n' ','))" \
    test "$(requests | sort | tr '\n' ',')" = "PUT 201,REPORT 207,"
check "each request is logged with its path and time" \
    grep -q -E "^horavex\.sync: PUT /alice/diary/[^ ]+\.ics 201 [0-9]+ bytes [0-9]+ ms$" <<<"$err"
check "each step is timed" grep -q -E '^horavex\.sync: sync: 2 requests, [0-9]+ ms' <<<"$err"
basic=$(printf 'alice:wonderland' | base64)
check "the log holds neither the password nor its Basic form" \
    bash -c '! grep -q -F -e wonderland -e "$1" -e Authorization <<<"$2"' _ "$basic" "$err"
check "the log holds no message's text" bash -c '! grep -q -F "Secret plan" <<<"$1"' _ "$err"

QT_LOGGING_RULES="horavex.sync.debug=true" sync_copy A
check "in step: a listing alone ($(requests | tr '\n' ','))" test "$(requests | tr '\n' ',')" = "REPORT 207,"
finish
