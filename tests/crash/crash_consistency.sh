#!/usr/bin/env bash
# Crash consistency of the data file and its backup: a data file of a million lines is saved
# (and read, which rewrites the backup) by the program's own code in save_driver, which is
# killed with SIGKILL at a random moment of its work, over and over. After every run each file
# must be exactly the whole old or the whole new file, never a mixture, a part or nothing; a
# run that was not killed must leave the new one. At the end the temporaries of the killed
# saves must have been cleared away by the next start.
# Then entries: the driver enters messages one at a time into the journal beside the data file,
# which it rewrites whole in the background whenever the journal has grown, and closes as the
# program does; it is killed at random moments of that, during appends and during rewrites.
# After every run a start-up must read the million messages and every entry that was on the
# disk, each exactly once and in order.
# A kill cannot show a missing flush to the disk (the system still writes out what it holds);
# the unit tests check the order of those steps.
# Usage: crash_consistency.sh PATH/TO/save_driver [RUNS] [LINES]    (defaults 200, 1000000)
set -euo pipefail

driver=$(readlink -f "${1:?usage: crash_consistency.sh PATH/TO/save_driver [RUNS] [LINES]}")
runs="${2:-200}"
lines="${3:-1000000}"
work=$(mktemp -d "${TMPDIR:-/tmp}/horavex-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/horavex.dat"
backup="$work/horavex.bak"

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# The file's version: 0 or 1 when it equals one of the two whole files, "torn" otherwise.
version_of()
{
    if cmp -s "$1" "$work/version0"; then
        echo 0
    elif cmp -s "$1" "$work/version1"; then
        echo 1
    else
        echo torn
    fi
}

now_ms() { date +%s%3N; }

# Starts the driver with the given arguments and waits for it to say it is ready; pid is its
# process.
start_driver()
{
    coproc RUN { exec "$driver" "$@"; }
    pid=$RUN_PID
    local ready
    read -r ready <&"${RUN[0]}" || fail "the driver did not start"
    [ "$ready" = ready ] || fail "the driver said '$ready'"
}

# Waits for the driver; status is how it ended (137 when killed). The shell's note about the
# killed process goes nowhere.
end_driver()
{
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
}

# The two whole files, and how long the file work of an uncut save and load takes.
for v in 1 0; do
    start_driver save "$data" "$backup" "$v" "$lines"
    start=$(now_ms)
    end_driver
    save_ms=$(($(now_ms) - start))
    [ "$status" -eq 0 ] || fail "an uncut save failed"
    cp "$data" "$work/version$v"
done
start_driver load "$data" "$backup"
start=$(now_ms)
end_driver
load_ms=$(($(now_ms) - start))
[ "$status" -eq 0 ] || fail "an uncut load failed"
[ "$(version_of "$backup")" = 0 ] || fail "an uncut load did not copy the data file to the backup"
echo "the file work of a save of $lines lines takes ${save_ms} ms, of a load ${load_ms} ms;" \
    "$runs runs"

killed=0 completed=0 old_kept=0 new_written=0 leftovers=0
for run in $(seq "$runs"); do
    before=$(version_of "$data")
    backup_before=$(version_of "$backup")
    [ "$before" != torn ] || fail "run $run: the data file is torn before the run"
    if [ $((RANDOM % 4)) -eq 0 ]; then
        mode=load
        duration=$load_ms
        start_driver load "$data" "$backup"
    else
        mode=save
        duration=$save_ms
        start_driver save "$data" "$backup" $((1 - before)) "$lines"
    fi
    # A moment within the file work, or a little after it.
    delay=$(awk -v r="$RANDOM" -v d="$duration" 'BEGIN { printf "%.3f", r / 32768 * d * 1.1 / 1000 }')
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    end_driver
    [ "$status" -eq 0 ] || [ "$status" -eq 137 ] || fail "run $run: the driver failed ($status)"

    after=$(version_of "$data")
    backup_after=$(version_of "$backup")
    [ "$after" != torn ] || fail "run $run ($mode, killed after ${delay} s): the data file is torn"
    [ "$backup_after" != torn ] ||
        fail "run $run ($mode, killed after ${delay} s): the backup is torn"
    if [ "$mode" = load ]; then
        [ "$after" = "$before" ] || fail "run $run: a load changed the data file"
        [ "$backup_after" = "$backup_before" ] || [ "$backup_after" = "$before" ] ||
            fail "run $run: the backup is neither the old one nor a copy of the data file"
    fi
    if [ "$status" -eq 0 ]; then
        completed=$((completed + 1))
        if [ "$mode" = save ]; then
            [ "$after" != "$before" ] || fail "run $run: a finished save left the old file"
        else
            [ "$backup_after" = "$before" ] || fail "run $run: a finished load left the old backup"
        fi
    else
        killed=$((killed + 1))
        if [ "$mode" = save ] && [ "$after" = "$before" ]; then
            old_kept=$((old_kept + 1))
        elif [ "$mode" = save ]; then
            new_written=$((new_written + 1))
        fi
    fi
    n=$(find "$work" -maxdepth 1 -name '.horavex.*.tmp' | wc -l)
    [ "$n" -le 1 ] || fail "run $run: $n temporaries, but each start clears the earlier ones"
    leftovers=$((leftovers + n))
done

# The next start clears what the last killed save left.
"$driver" load "$data" "$backup" >/dev/null
[ -z "$(find "$work" -maxdepth 1 -name '.horavex.*.tmp')" ] || fail "temporaries were left"
echo "$runs runs: $killed killed ($old_kept saves left the old file, $new_written the new one)," \
    "$completed finished; $leftovers temporaries of killed saves were cleared at the next start;" \
    "every file was always whole"

# ---- entries into the journal, and the rewrites of the data file beside them
start_driver save "$data" "$backup" 0 "$lines"
end_driver
[ "$status" -eq 0 ] || fail "an uncut save failed"
acks="$work/acks"
rewrites="$work/rewrites"
: >"$acks"
entry_count=3000
start_driver entries "$data" "$backup" "$entry_count" "$acks" "$rewrites"
start=$(now_ms)
end_driver
entry_ms=$(($(now_ms) - start))
[ "$status" -eq 0 ] || fail "an uncut entry run failed"
entries=$("$driver" check "$data" "$backup" "$lines") || fail "an uncut entry run is not read back"
[ "$entries" -eq "$entry_count" ] || fail "an uncut entry run read back $entries entries"
echo "$entry_count entries and the close take ${entry_ms} ms"
entry_runs=$(((runs + 3) / 4))
killed=0 completed=0 in_rewrite=0
for run in $(seq "$entry_runs"); do
    : >"$rewrites"
    start_driver entries "$data" "$backup" "$entry_count" "$acks" "$rewrites"
    delay=$(awk -v r="$RANDOM" -v d="$entry_ms" 'BEGIN { printf "%.3f", r / 32768 * d * 1.1 / 1000 }')
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    end_driver
    [ "$status" -eq 0 ] || [ "$status" -eq 137 ] || fail "entry run $run: the driver failed ($status)"
    if [ "$status" -eq 0 ]; then
        completed=$((completed + 1))
        [ ! -e "$data.journal" ] || fail "entry run $run: the close left the journal"
    else
        killed=$((killed + 1))
        [ "$(tail -n 1 "$rewrites")" != begins ] || in_rewrite=$((in_rewrite + 1))
    fi
    acked=$(tail -n 1 "$acks")
    acked=${acked:--1}
    found=$("$driver" check "$data" "$backup" "$lines") ||
        fail "entry run $run (killed after ${delay} s): the start-up read is broken"
    [ "$found" -gt "$acked" ] ||
        fail "entry run $run: entries up to $acked were on the disk, a start-up read $found"
    entries=$found
done
echo "$entry_runs entry runs: $killed killed ($in_rewrite during a rewrite of the data file)," \
    "$completed closed; $entries entries, every one on the disk read back once and in order"
