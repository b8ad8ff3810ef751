#!/bin/bash
# Seeded random input to the built game in a private Xvfb, through XTEST (xdotool): presses of
# every mouse button on and off the board and on every control, the wheel, double clicks, held
# arrows, Enter with and without modifiers, Tab, typing and pasting into the memo (with owners
# of the selection that stay, owners that give it up right after listing its formats, and
# none), runs of hints, solved boards, other programs' windows that come and go over it (and
# now and then take the focus), and every box that opens closed again. Afterwards the game must
# still run, answer, and end with exit code 0 on a normal close. A box of the game that stays
# open however it is closed, or a window that neither the game nor a visitor opened (a crash
# report, a runtime's error box), fails the run too.
#
# usage: random_input.sh GAME CLOSE_WINDOW VANISHING_OWNER PRIVATE_X_SH BOARD_POINT [SECONDS [SEED]]
#        random_input.sh --wine WINE CLOSE_WINDOW VANISHING_OWNER PRIVATE_X_SH BOARD_POINT [SECONDS [SEED]]
# BOARD_POINT is lampiro-board-point, which says where the game's window shows the board.
# With --wine the game is the Windows build's lampiro.exe in LAMPIRO_WINDOWS_GAME, run under
# the Wine loader WINE in the prefix LAMPIRO_WINDOWS_PREFIX (scripts/wine-run.sh), as make
# windows-test names them; without them the run is skipped (exit 77).
# LAMPIRO_XSOAK_SECONDS and LAMPIRO_XSOAK_SEED override the last two; LAMPIRO_XSOAK_ACTIONS=N
# plays the seed's first N actions instead of playing for a time. The same seed gives the
# same actions (the game's answers still depend on timing); a failure prints the last of them
# and the command that plays them again.
set -u

wine=
if [ "$1" = --wine ]; then
    wine=$2
    game=${LAMPIRO_WINDOWS_GAME:-}
    shift 2
else
    game=$1
    shift
fi
close_window=$1
vanishing_owner=$2
. "$3"
wine_run=$(dirname "$3")/wine-run.sh
board_point=$4
seconds=${LAMPIRO_XSOAK_SECONDS:-${5:-60}}
seed=${LAMPIRO_XSOAK_SEED:-${6:-20261216}}
max_actions=${LAMPIRO_XSOAK_ACTIONS:-0}
replay="LAMPIRO_XSOAK_SEED=$seed"
case_name=xsoak.randomInput
if [ -n "$wine" ]; then
    prefix=${LAMPIRO_WINDOWS_PREFIX:-}
    if [ ! -f "$game" ] || [ -z "$prefix" ]; then
        echo "no Windows game given: make windows-test names one"
        exit 77
    fi
    wineserver=$(dirname "$wine")/wineserver64
    [ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
    replay="$replay LAMPIRO_WINDOWS_GAME=$game LAMPIRO_WINDOWS_PREFIX=$prefix"
    case_name=xsoak.windowsRandomInput
    echo "random input to $game under Wine for $seconds s, seed $seed"
else
    echo "random X input for $seconds s, seed $seed"
fi
[ "$max_actions" -eq 0 ] || echo "the first $max_actions actions of that seed"
# The build folder of lampiro-board-point, whose ctest has this case.
replay_at="ctest --test-dir $(cd "$(dirname "$board_point")/.." && pwd) -R '^$case_name\$' --output-on-failure"
if [ "$max_actions" -gt 0 ]; then
    echo "again: $replay LAMPIRO_XSOAK_ACTIONS=$max_actions $replay_at"
else
    echo "again: $replay LAMPIRO_XSOAK_SECONDS=$seconds $replay_at"
fi
RANDOM=$seed

scratch=$(mktemp -d)
owner_pids=()
visitor_pids=()
finish() {
    for pid in "${owner_pids[@]}" "${visitor_pids[@]}" $game_pid $bus_pid; do
        kill "$pid" 2>/dev/null
    done
    # Wine's server and the prefix's programs, before their X server goes.
    [ -z "$wine" ] || WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "FAILED: $*" >&2
    echo "--- the last actions, $actions in all (each line: action number, xdotool's words)" >&2
    tail -n 40 "$scratch/actions" >&2
    echo "--- to play them again:" >&2
    echo "$replay LAMPIRO_XSOAK_ACTIONS=$actions $replay_at" >&2
    echo "--- game output" >&2
    cat "$scratch/lampiro.log" >&2
    exit 1
}
actions=0
: >"$scratch/actions"
expect_running() {
    kill -0 "$game_pid" 2>/dev/null && return
    wait "$game_pid"
    fail "the game ended with exit status $? after $actions actions"
}

start_private_xvfb "$scratch" || exit 1
if [ -n "$wine" ]; then
    # Wine now and then fails to start a program at all: one more try, from a new server.
    for try in 1 2; do
        "$wine_run" --display "$wine" "$prefix" "$game" >"$scratch/lampiro.log" 2>&1 &
        game_pid=$!
        # The first start in a prefix reads the system's fonts into it.
        main=$(timeout 90 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Lampiro$' | head -n 1)
        [ -n "$main" ] && break
        [ "$try" = 2 ] || echo "wine start retried: the game showed no window"
        kill "$game_pid" 2>/dev/null
        WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
        wait "$game_pid" 2>/dev/null
        game_pid=
    done
    [ -n "$main" ] || fail "the game did not show its window"
else
    # A session bus of its own: without one, libdbus leaks a buffer in Qt's D-Bus thread at
    # exit, which the leak checker of a sanitized game would report.
    start_private_bus "$scratch" || exit 1
    passed=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -n "${!name:-}" ] && passed+=("$name=${!name}")
    done
    # libxkbcommon-x11 hands strndup a name without a terminator at the end of a reply buffer,
    # which strndup allows (it reads at most n bytes); the strict check would take that for an
    # overflow.
    [ -n "${ASAN_OPTIONS:-}" ] && passed+=("ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0")
    start_game "$game" "$scratch" "${passed[@]}" || fail "the game did not show its window"
    main=$game_window
fi

. "$(dirname "$0")/window_places.sh"
# point X Y W H: a random point of that rectangle, as "x y".
point() { echo "$(pick "$1" "$3") $(pick "$2" "$4")"; }
somewhere() {
    case $(( RANDOM % 20 )) in
        0) echo "screen $(pick 0 1280) $(pick 0 1024)" ;;  # anywhere, beyond the window too
        1|2|3|4|5|6|7) point ${controls[RANDOM % ${#controls[@]}]} ;;
        *) point "${board[@]}" ;;
    esac
}
x() {
    echo "$actions: $*" >>"$scratch/actions"
    xdotool "$@" >/dev/null 2>&1
}
# at "X Y" (in the window) or "screen X Y": the xdotool words that move the pointer there.
at() {
    local p
    p=($1)
    if [ "${p[0]}" = screen ]; then
        echo mousemove --screen 0 "${p[1]}" "${p[2]}"
    else
        echo mousemove --window "$main" "${p[0]}" "${p[1]}"
    fi
}
focus_main() { x windowfocus --sync "$main"; }

boxes_closed=0
declare -A close_tries=() first_seen=()
# Closes every other window of the game (congratulations, error boxes) as a player would, with
# Return, space or Escape in turn. The keys take no random draw: how many boxes are open
# depends on timing, and the seed must give the same actions whatever the timing. A box still
# there after four tries and 10 s does not close; a window that is neither the game's nor a
# visitor's is none the run should ever see.
close_boxes() {
    local window name closer=(Return space Escape)
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$window" = "$main" ] && continue
        name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        [ "$name" = xmessage ] && continue
        [ "$name" = Lampiro ] || fail "a window that is not the game's: \"$name\""
        close_tries[$window]=$(( ${close_tries[$window]:-0} + 1 ))
        first_seen[$window]=${first_seen[$window]:-$SECONDS}
        [ "${close_tries[$window]}" -le 4 ] || [ $((SECONDS - first_seen[$window])) -le 10 ] \
            || fail "a box of the game does not close"
        x windowfocus --sync "$window"
        x key "${closer[boxes_closed % 3]}"
        boxes_closed=$((boxes_closed + 1))
    done
}

# An owner that keeps the selection until dropped, or one that answers the first request (its
# formats) and gives the selection up at once, as a program that quits after copying does.
own_selection() {
    local which=$1
    if [ $(( RANDOM % 2 )) -eq 0 ]; then
        echo "$actions: xclip owns $which" >>"$scratch/actions"
        printf 'Zwischenablage %s ' "$RANDOM" | xclip -quiet -selection "$which" >/dev/null 2>&1 &
    else
        echo "$actions: a vanishing owner owns $which" >>"$scratch/actions"
        "$vanishing_owner" "${which^^}" >/dev/null 2>&1 &
    fi
    owner_pids+=($!)
}
drop_owners() {
    local pid
    for pid in "${owner_pids[@]}"; do kill "$pid" 2>/dev/null; done
    owner_pids=()
}

# Another program's window comes up somewhere, over the game or beside it, and sometimes takes
# the focus; or one of those goes away again, as its program ends.
visit() {
    local last window
    if [ ${#visitor_pids[@]} -lt 3 ] && [ $(( RANDOM % 2 )) -eq 0 ]; then
        echo "$actions: another program's window comes" >>"$scratch/actions"
        xmessage -geometry "+$(pick 0 1100)+$(pick 0 900)" "Fenster $RANDOM" >/dev/null 2>&1 &
        visitor_pids+=($!)
        # xmessage names no process on its window: the newest of its class is this one.
        if [ $(( RANDOM % 2 )) -eq 0 ]; then
            window=$(timeout 3 xdotool search --sync --onlyvisible --class xmessage 2>/dev/null | tail -n 1)
            [ -n "$window" ] && x windowfocus "$window"
        fi
    elif [ ${#visitor_pids[@]} -gt 0 ]; then
        last=$(( ${#visitor_pids[@]} - 1 ))
        echo "$actions: another program's window goes" >>"$scratch/actions"
        kill "${visitor_pids[$last]}" 2>/dev/null
        unset "visitor_pids[$last]"
    fi
}

modifiers=("" "" "" shift ctrl alt "ctrl shift")

# The middles of a 6 x 6 board's cells in the window, "X Y", column by column.
cell_middles=()
for cx in 1 2 3 4 5 6; do
    for cy in 1 2 3 4 5 6; do
        cell_middles+=("$("$board_point" 6 "$cx" "$cy")") || fail "lampiro-board-point gave no cell"
    done
done
# Runs hints, then toggles every cell of a 6 x 6 board twice: one of those toggles solves a board
# that the hints left one cell short of its solution.
solve_attempt() {
    local sweep=() cx cy
    x $(at "$(point "${down_arrow[@]}")") click --repeat 4 --delay 30 1
    x $(at "$(point "${hint_button[@]}")") click --repeat 40 --delay 15 1
    for cx in 1 2 3 4 5 6; do
        for cy in 1 2 3 4 5 6; do
            sweep+=(mousemove --window "$main" ${cell_middles[6 * (cx - 1) + cy - 1]}
                    click --repeat 2 --delay 15 1)
        done
    done
    x "${sweep[@]}"
}

end=$((SECONDS + seconds))
while if [ "$max_actions" -gt 0 ]; then [ "$actions" -lt "$max_actions" ]; else [ "$SECONDS" -lt "$end" ]; fi; do
    expect_running
    case $(( RANDOM % 25 )) in
        0|1|2|3|4|5|6)  # a press of any button, now and then with modifiers held
            buttons=(1 1 1 2 3 8 9)
            held=${modifiers[RANDOM % ${#modifiers[@]}]}
            for m in $held; do x keydown "$m"; done
            x $(at "$(somewhere)") click "${buttons[RANDOM % ${#buttons[@]}]}"
            for m in $held; do x keyup "$m"; done ;;
        7|8)
            x $(at "$(somewhere)") click --repeat 2 --delay $(pick 10 80) $(( 1 + RANDOM % 3 )) ;;
        9|10)  # the wheel over the size edit, the arrows, the board, the memo
            places=("104 32 49 22" "153 32 16 22" "${board[*]}" "${memo[*]}")
            x $(at "$(point ${places[RANDOM % 4]})") click --repeat $(pick 1 4) $(( 4 + RANDOM % 2 )) ;;
        11)  # an arrow held down
            arrow=("${up_arrow[@]}")
            [ $(( RANDOM % 2 )) -eq 0 ] && arrow=("${down_arrow[@]}")
            x $(at "$(point "${arrow[@]}")") mousedown 1
            sleep "0.$(pick 0 9)"
            x mouseup 1 ;;
        12|13|14|15)
            [ $(( RANDOM % 3 )) -eq 0 ] || focus_main
            x key "${keys[RANDOM % ${#keys[@]}]}" ;;
        16|17)  # typing into the memo
            x $(at "$(point "${memo[@]}")") click 1
            x type --delay 5 "${words[RANDOM % ${#words[@]}]}" ;;
        18|19)  # pasting into the memo, with or without an owner of the selection and the clipboard
            if [ $(( RANDOM % 2 )) -eq 0 ]; then
                # Wine reads the clipboard alone; Windows has no primary selection.
                [ -n "$wine" ] || own_selection primary
                own_selection clipboard
                sleep 0.1
            fi
            x $(at "$(point "${memo[@]}")") click 1
            case $(( RANDOM % 3 )) in
                0) x $(at "$(point "${memo[@]}")") click 2 ;;
                1) x key ctrl+v ;;
                2) x key shift+Insert ;;
            esac
            drop_owners ;;
        20|21)  # a run of hints
            x $(at "$(point "${hint_button[@]}")") click --repeat $(pick 2 30) --delay 20 1 ;;
        22)
            solve_attempt ;;
        23)
            sleep "0.$(pick 1 5)" ;;  # the clock ticks on
        24)
            visit ;;
    esac
    actions=$((actions + 1))
    close_boxes
done

# Boxes opened by the last input may still be on their way.
for _ in 1 2 3 4 5; do sleep 0.4; close_boxes; done
drop_owners
for pid in "${visitor_pids[@]}"; do kill "$pid" 2>/dev/null; done
echo "$actions actions, $boxes_closed boxes closed"
expect_running

# It answers: Enter starts a new game, whose clock then moves. Escape first shuts a context
# menu that a last right click may have opened.
x key Escape
close_boxes
focus_main
x key Return
clock() { import -window "$main" -crop 150x30+40+96 -depth 8 ppm:- 2>/dev/null | md5sum; }
before=$(clock)
moved=
# Up to 20 s: only a game that does not answer waits so long, however busy the machine.
for _ in $(seq 100); do
    sleep 0.2
    [ "$(clock)" != "$before" ] && { moved=yes; break; }
done
[ -n "$moved" ] || fail "the window does not answer: its clock stands after Enter"

# A normal close ends it with exit code 0 (and, sanitized, without a leak report).
"$close_window" "$main" || fail "could not ask the window to close"
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on closing its window"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with exit code $status"
echo "the game ran through, answered and closed with exit code 0"
