# Shared by the acceptance runs: the tools they need, a temporary folder removed at the end
# (kept when KEEP_WORK is set), the pass/fail lines, and an X server of their own.
# Source it with the list of tools the run needs: source session.bash tool...

# The clock is pinned with the faketime preload library, loaded directly: the faketime command
# keeps a semaphore and shared memory named after its own process id, which a run killed before
# its end leaves behind, and a later start that gets the same id then fails on them. The
# library keeps such a pair too (it takes one left behind in its stride); a process that execs
# another or is killed leaves its pair, and the clean-up removes those of ended processes.
faketime_library='/usr/$LIB/faketime/libfaketime.so.1'
for tool in "$@"; do
    if [ "$tool" = faketime ]; then
        compgen -G '/usr/lib*/faketime/libfaketime.so.1' >/dev/null ||
            compgen -G '/usr/lib/*/faketime/libfaketime.so.1' >/dev/null ||
            { echo "FAIL: the faketime library is not installed"; exit 1; }
        continue
    fi
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# Runs COMMAND... in place of the calling (sub)shell with the wall clock pinned at MOMENT
# ("2031-03-20 10:40:00"); the monotonic clock, and with it every timer, keeps real time.
run_at()
{
    local moment="$1"
    shift
    exec env LD_PRELOAD="$faketime_library" FAKETIME="@$moment" FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup()
{
    # The program still running writes its files on the way out: it has ended before its
    # folder is removed.
    if [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; then
        for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$app_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    local left
    for left in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
        [ -e "$left" ] && ! kill -0 "${left##*_}" 2>/dev/null && rm -f "$left"
    done
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; [ -n "${HORAVEX_FAIL_SHOT:-}" ] && import -window root "$HORAVEX_FAIL_SHOT" 2>/dev/null; exit 1; }
pass() { echo "ok: $*"; }

# Starts Xvfb on a display it picks itself and points DISPLAY at it.
start_x_server()
{
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
