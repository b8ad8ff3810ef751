#!/bin/bash
# Seeded random input to the built game in a private Xvfb, through XTEST (xdotool): presses of
# every mouse button on and off the board and on every control, the wheel, double clicks, held
# arrows, Enter with and without modifiers, Tab, typing and pasting into the memo (with owners
# of the selection that stay, owners that give it up right after listing its formats, and
# none), runs of hints, solved boards, other programs' windows that come and go over it (and
# now and then take the focus), and every box that opens closed again. Afterwards the game must
# still run, answer, and end with exit code 0 on a normal close.
#
# usage: random_input.sh GAME CLOSE_WINDOW VANISHING_OWNER PRIVATE_X_SH BOARD_POINT [SECONDS [SEED]]
# BOARD_POINT is lampiro-board-point, which says where the game's window shows the board.
# LAMPIRO_XSOAK_SECONDS and LAMPIRO_XSOAK_SEED override the last two; the same seed gives the
# same input (the game's answers still depend on timing).
set -u

game=$1
close_window=$2
vanishing_owner=$3
. "$4"
board_point=$5
seconds=${LAMPIRO_XSOAK_SECONDS:-${6:-60}}
seed=${LAMPIRO_XSOAK_SEED:-${7:-20261216}}
echo "random X input for $seconds s, seed $seed"
echo "replay: LAMPIRO_XSOAK_SEED=$seed LAMPIRO_XSOAK_SECONDS=$seconds ctest -R xsoak --output-on-failure"
RANDOM=$seed

scratch=$(mktemp -d)
owner_pids=()
visitor_pids=()
finish() {
    for pid in "${owner_pids[@]}" "${visitor_pids[@]}" $game_pid $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "FAILED: $*" >&2
    echo "--- game output" >&2
    cat "$scratch/lampiro.log" >&2
    exit 1
}

start_private_xvfb "$scratch" || exit 1
# A session bus of its own: without one, libdbus leaks a buffer in Qt's D-Bus thread at exit,
# which the leak checker of a sanitized game would report.
start_private_bus "$scratch" || exit 1
passed=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!name:-}" ] && passed+=("$name=${!name}")
done
# libxkbcommon-x11 hands strndup a name without a terminator at the end of a reply buffer, which
# strndup allows (it reads at most n bytes); the strict check would take that for an overflow.
[ -n "${ASAN_OPTIONS:-}" ] && passed+=("ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0")
start_game "$game" "$scratch" "${passed[@]}" || fail "the game did not show its window"
main=$game_window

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
x() { xdotool "$@" >/dev/null 2>&1; }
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
# Closes every other window of the game (congratulations, error boxes) as a player would.
close_boxes() {
    local window
    for window in $(xdotool search --onlyvisible --name '^Lampiro$' 2>/dev/null); do
        [ "$window" = "$main" ] && continue
        x windowfocus --sync "$window"
        case $(( RANDOM % 3 )) in
            0) x key Return ;;
            1) x key space ;;
            2) x key Escape ;;
        esac
        boxes_closed=$((boxes_closed + 1))
    done
}

# An owner that keeps the selection until dropped, or one that answers the first request (its
# formats) and gives the selection up at once, as a program that quits after copying does.
own_selection() {
    local which=$1
    if [ $(( RANDOM % 2 )) -eq 0 ]; then
        printf 'Zwischenablage %s ' "$RANDOM" | xclip -quiet -selection "$which" >/dev/null 2>&1 &
    else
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
        xmessage -geometry "+$(pick 0 1100)+$(pick 0 900)" "Fenster $RANDOM" >/dev/null 2>&1 &
        visitor_pids+=($!)
        # xmessage names no process on its window: the newest of its class is this one.
        if [ $(( RANDOM % 2 )) -eq 0 ]; then
            window=$(timeout 3 xdotool search --sync --onlyvisible --class xmessage 2>/dev/null | tail -n 1)
            [ -n "$window" ] && x windowfocus "$window"
        fi
    elif [ ${#visitor_pids[@]} -gt 0 ]; then
        last=$(( ${#visitor_pids[@]} - 1 ))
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

actions=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after $actions actions"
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
                own_selection primary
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
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after $actions actions"

# It answers: Enter starts a new game, whose clock then moves. Escape first shuts a context
# menu that a last right click may have opened.
x key Escape
close_boxes
focus_main
x key Return
sleep 0.5
clock() { import -window "$main" -crop 150x30+40+96 -depth 8 ppm:- 2>/dev/null | md5sum; }
before=$(clock)
moved=
for _ in $(seq 30); do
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
