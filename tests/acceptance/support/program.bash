# Shared by the runs that end the program and start copies of it: a program folder of its own,
# the program started in it with the date pinned, messages typed into it, and its ending.
# Source it after session.bash, with bin (the program) and build_dir (its folder) set.

pinned="2031-03-20 10:40:00"
# A runtime folder of the session's own, as a desktop session has, so Qt prints nothing about it.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
runner_pid="" # the background job that becomes the program; waited for its status
pid=""        # the program's own, for signals: the same process once it runs the program
wid=""        # its window

# A program folder DIR with the program, its files and a fixed window.
make_program_folder()
{
    mkdir -p "$1"
    cp "$bin" "$build_dir/jade.bmp" "$build_dir/horavex-help.html" "$1/"
    printf '[Window]\r\nX=0\r\nY=0\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n[Options]\r\nHints=0\r\nBitmapped Background=0\r\n' \
        >"$1/horavex.ini"
}

# Starts the program in folder DIR, its output in DIR/app.log. The ending signals are set to
# their default first, as a desktop or a terminal starts a program: a script's background job
# would otherwise have SIGINT and SIGQUIT ignored, and the program leaves ignored signals alone.
launch_in()
{
    local dir="$1"
    (cd "$dir" && QT_QPA_PLATFORM=xcb \
        run_at "$pinned" env --default-signal=HUP,INT,QUIT,TERM ./horavex) \
        >"$dir/app.log" 2>&1 &
    runner_pid=$!
    app_pid=$runner_pid # for session.bash's clean-up
    pid=""
    for _ in $(seq 100); do
        [ "$(cat "/proc/$runner_pid/comm" 2>/dev/null)" = horavex ] && { pid=$runner_pid; break; }
        kill -0 "$runner_pid" 2>/dev/null || break
        sleep 0.05
    done
}

# Starts the program in folder DIR and waits for its window, focused.
start_in()
{
    launch_in "$1"
    [ -n "$pid" ] || fail "the program did not start: $(cat "$1/app.log")"
    wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Horavex$' | head -n 1) ||
        fail "the window did not appear"
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    sleep 1
}

# Goes to a level with its shortcut (ctrl+d or ctrl+h), brings the present moment under the
# crosshair (Today: a block that has begun, where no entry is taken), moves on to a future block
# of that level (two days on at the day level, twelve hours on at the hour level), and enters
# TEXT there in place of what the block held; waits until the log in DIR has COUNT lines.
enter_message()
{
    local dir="$1" level="$2" text="$3" count="$4"
    local onwards=shift+Right
    [ "$level" = ctrl+h ] && onwards=shift+Down
    xdotool key "$level" ctrl+Home "$onwards"
    sleep 0.5
    # The text typed takes the place of a message the block holds already.
    xdotool key End shift+Home
    xdotool type --delay 10 "$text"
    xdotool key Return
    for _ in $(seq 50); do
        [ -f "$dir/horavex.log" ] && [ "$(wc -l <"$dir/horavex.log")" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "the message '$text' was not taken (log: $(cat "$dir/horavex.log" 2>/dev/null))"
}

# Waits at most SECONDS for the program to end and sets status to its exit status.
wait_for_end()
{
    local seconds="$1"
    for _ in $(seq $((seconds * 10))); do kill -0 "$runner_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$runner_pid" 2>/dev/null; then
        status="still running"
        return
    fi
    status=0
    wait "$runner_pid" || status=$?
    runner_pid=""
    app_pid=""
}

# The data file in DIR holds a message with TEXT.
data_holds() { grep -q "  *-\{0,1\}[0-9]* $2"$'\r$' "$1/horavex.dat" 2>/dev/null; }
