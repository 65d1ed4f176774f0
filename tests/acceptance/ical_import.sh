#!/usr/bin/env bash
# The import in a real window: File > Import iCalendar... (reached with its access letters)
# takes a large file off the window's thread, so the window shows a progress dialog and keeps
# answering; SIGTERM in the middle of it ends the program at once, through the normal close,
# with the message entered before kept and nothing of the half-read file; and the same file,
# left to run, comes in whole and says so.
# Usage: ical_import.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" Xvfb xdotool faketime pgrep
source "$(dirname "$0")/support/program.bash"

pinned="2031-03-20 10:40:00"
start_x_server

# A calendar of many one-time events in 2032, large enough to take the import a few seconds.
big="$work/big.ics"
/usr/bin/python3 - "$big" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as out:
    out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Big//EN\r\n")
    for i in range(400000):
        out.write("BEGIN:VEVENT\r\nUID:big-%d@example.org\r\nDTSTART:2032%02d%02dT0%d0000Z\r\n"
                  "SUMMARY:Event %d\r\nEND:VEVENT\r\n" % (i, 1 + i % 9, 1 + i % 28, i % 10, i))
    out.write("END:VCALENDAR\r\n")
PY

# Opens File > Import iCalendar... and picks FILE in the file dialog.
import_file()
{
    xdotool key alt+f
    sleep 0.3
    xdotool key i
    local dialog
    dialog=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Open$' | head -n 1) ||
        fail "the file dialog did not open"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.3
    xdotool type --delay 5 "$1"
    xdotool key Return
}

# Waits for the progress dialog; sets progress to its window.
wait_for_progress()
{
    progress=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Import iCalendar$' | head -n 1) ||
        fail "no progress dialog while the file is imported"
}

# ---- SIGTERM at once after the file was picked, before the progress dialog shows
dir="$work/early"
make_program_folder "$dir"
start_in "$dir"
enter_message "$dir" ctrl+d "Before an early end" 1
import_file "$big"
sleep 0.1
kill -TERM "$pid"
wait_for_end 5
[ "$status" = 0 ] || fail "SIGTERM as the import begins: status '$status': $(cat "$dir/app.log")"
data_holds "$dir" "Before an early end" && [ "$(wc -l <"$dir/horavex.dat")" -eq 1 ] ||
    fail "SIGTERM as the import begins: data file: $(head -c 300 "$dir/horavex.dat")"
pass "SIGTERM as the import begins: status 0, the message kept, nothing imported"

# ---- SIGTERM while the import runs
dir="$work/ended"
make_program_folder "$dir"
start_in "$dir"
enter_message "$dir" ctrl+d "Before the import" 1
import_file "$big"
wait_for_progress
[ -n "${HORAVEX_SHOT_DIR:-}" ] && import -window root "$HORAVEX_SHOT_DIR/import-progress.png"
kill -TERM "$pid"
started=$(date +%s%N)
wait_for_end 5
ended=$(date +%s%N)
[ "$status" = 0 ] || fail "SIGTERM during the import: status '$status': $(cat "$dir/app.log")"
data_holds "$dir" "Before the import" || fail "the message entered before was lost: $(cat "$dir/horavex.dat")"
[ "$(wc -l <"$dir/horavex.dat")" -eq 1 ] || fail "a half-read import reached the data file: $(wc -l <"$dir/horavex.dat") lines"
grep -q $'^Size X=' "$dir/horavex.ini" || fail "the settings were not written"
pass "SIGTERM during the import: status 0 after $(((ended - started) / 1000000)) ms, the message kept, nothing imported"

# ---- the same file left to run: every block that is not yet there comes in, and the summary
# is shown; the window answered all along
dir="$work/whole"
make_program_folder "$dir"
start_in "$dir"
import_file "$big"
wait_for_progress
summary=""
for _ in $(seq 600); do
    summary=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Horavex$' | grep -vx "$wid" | head -n 1) || true
    [ -n "$summary" ] && break
    sleep 0.1
done
[ -n "$summary" ] || fail "no summary after the import"
[ -n "${HORAVEX_SHOT_DIR:-}" ] && import -window root "$HORAVEX_SHOT_DIR/import-summary.png"
xdotool windowfocus "$summary"
xdotool key Return
sleep 1
kill -TERM "$pid"
wait_for_end 10
[ "$status" = 0 ] || fail "after the import: status '$status': $(cat "$dir/app.log")"
lines=$(wc -l <"$dir/horavex.dat")
[ "$lines" -eq 400000 ] || fail "the data file holds $lines lines, not 400000"
pass "the whole file: 400000 messages in the data file"
echo "ical import run passed"
