#!/usr/bin/env bash
# The command line without a desktop: --help and --version answer on standard output and end
# with status 0 without any display; with no display the program says in one line that it needs
# a graphical desktop and ends with status 1 (never Qt's abort); an option that is neither the
# program's nor Qt's ends with status 2 and the usage on standard error; Qt's own options still
# work. Nothing of this writes a file.
# Usage: command_line.sh PATH/TO/horavex
set -euo pipefail

bin=$(readlink -f "$1")
source "$(dirname "$0")/support/session.bash"

cp "$bin" "$work/"
cp -r "$(dirname "$bin")/translations" "$work/"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
needs_desktop="Horavex needs a graphical desktop: no display could be opened (check DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)."
needs_desktop_de="Horavex braucht eine grafische Arbeitsumgebung: Es konnte keine Anzeige geöffnet werden (prüfen Sie DISPLAY, WAYLAND_DISPLAY oder QT_QPA_PLATFORM)."
german="LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8"

# Runs the program with ENV... -- ARGS...; sets rc, out and err.
run()
{
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    rc=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${envs[@]}" \
        ./horavex "$@") >"$work/out" 2>"$work/err" </dev/null || rc=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# name | environment | arguments | status | standard output starts | standard error is
rows=(
    "--help without a display||--help|0|Usage: horavex [options]|"
    "-h without a display||-h|0|Usage: horavex [options]|"
    "--version without a display||--version|0|Horavex 1.01|"
    "--help among Qt's options||-platform xcb --help|0|Usage: horavex [options]|"
    "no display at all|||1||$needs_desktop"
    "a display nobody serves|DISPLAY=:999||1||$needs_desktop"
    "a platform that does not exist|QT_QPA_PLATFORM=nowhere||1||$needs_desktop"
    "an unknown option|QT_QPA_PLATFORM=offscreen|--bogus|2||horavex: unknown option '--bogus'"
    "an unknown option without a display||--bogus|2||horavex: unknown option '--bogus'"
    "an argument without a display||-reverse notes.txt|2||horavex: unexpected argument 'notes.txt'"
    "an argument|QT_QPA_PLATFORM=offscreen|-reverse notes.txt|2||horavex: unexpected argument 'notes.txt'"
    "--help in German|$german|--help|0|Aufruf: horavex [Optionen]|"
    "no display, in German|$german||1||$needs_desktop_de"
    "a display nobody serves, in German|$german DISPLAY=:999||1||$needs_desktop_de"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name environment arguments status output error <<<"$row"
    # shellcheck disable=SC2086 # the table's words are meant to be split
    run $environment -- $arguments
    [ "$rc" -eq "$status" ] || fail "$name: status $rc, not $status ($err)"
    [[ "$out" == "$output"* ]] || fail "$name: standard output: $out"
    [ -n "$output" ] || [ -z "$out" ] || fail "$name: printed on standard output: $out"
    if [ "$status" -eq 2 ]; then
        [ "$(head -n 1 <<<"$err")" = "$error" ] || fail "$name: standard error: $err"
        grep -q '^Usage: horavex \[options\]$' <<<"$err" || fail "$name: no usage on standard error"
    else
        [ "$err" = "$error" ] || fail "$name: standard error: $err"
    fi
    pass "$name: status $rc"
done
grep -q -- '--version' <<<"$(cd "$work" && ./horavex --help)" || fail "--help does not list --version"
[ "$(ls "$work" | tr '\n' ' ')" = "err horavex out runtime translations " ] ||
    fail "files written: $(ls "$work")"
pass "none of these wrote a file"

# Qt's options go to Qt and the program starts; a signal then ends it through its close.
(cd "$work" && exec env --default-signal=TERM QT_QPA_PLATFORM=offscreen ./horavex -reverse \
    -style fusion -qwindowgeometry 500x300+0+0) >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
for _ in $(seq 100); do [ -f "$work/horavex.lock" ] && break; sleep 0.05; done
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Qt's options stopped the program: $(cat "$work/err")"
kill -TERM "$app_pid"
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "with Qt's options the program ended with status $rc: $(cat "$work/err")"
[ -f "$work/horavex.ini" ] || fail "no settings written at the end"
pass "Qt's options taken, and SIGTERM ended the program with its settings written"
echo "command line run passed"
