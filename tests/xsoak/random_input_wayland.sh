#!/bin/bash
# Seeded random input to the built game as a native Wayland client of a private headless sway,
# through its virtual pointer and keyboard (our wayland_input): presses of every mouse button on
# and off the board and on every control, the wheel, double clicks, held arrows, Enter, Tab and
# other keys, typing and pasting into the memo (from Wayland owners that stay, that quit after
# handing the text out once, and none), runs of hints, solved boards, and every box that opens
# closed again. Afterwards the game must still run, answer, and end with exit code 0 when sway
# asks its window to close.
#
# usage: random_input_wayland.sh GAME WAYLAND_INPUT PRIVATE_SWAY_SH BOARD_POINT [SECONDS [SEED]]
# LAMPIRO_XSOAK_SECONDS and LAMPIRO_XSOAK_SEED override the last two.
set -u

game=$1
wayland_input=$2
. "$3"
board_point=$4
seconds=${LAMPIRO_XSOAK_SECONDS:-${5:-60}}
seed=${LAMPIRO_XSOAK_SEED:-${6:-20261217}}
echo "random Wayland input for $seconds s, seed $seed"
echo "replay: LAMPIRO_XSOAK_SEED=$seed LAMPIRO_XSOAK_SECONDS=$seconds ctest -R xsoak.randomInputOnWayland --output-on-failure"
RANDOM=$seed

scratch=$(mktemp -d)
chmod 755 "$scratch"
owner_pids=()
game_pid=
finish() {
    for pid in "${owner_pids[@]}" $game_pid $held_pid $sway_pid; do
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

start_private_sway "$scratch" "$wayland_input" || exit 1
passed=()
for name in ASAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && passed+=("$name=${!name}")
done
# Qt 6.4's Wayland plugin leaves the selection offers the compositor sent it (libwayland-client's
# proxies) and the clipboard's data hanging off them undestroyed at exit, one for each paste
# offered. Leaks are left to the run on X; every other report of the sanitizers still fails this.
[ -n "${ASAN_OPTIONS:-}" ] && passed+=("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0")
env "${passed[@]}" QT_QPA_PLATFORM=wayland QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 \
    dbus-run-session -- "$game" >"$scratch/lampiro.log" 2>&1 &
game_pid=$!

# The windows titled Lampiro as "id x y bar" of their client areas, the oldest first; bar is the
# height of the title bar sway draws above.
windows() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if "pid" in node and node.get("name") == "Lampiro" and node.get("visible"):
        r, w = node["rect"], node["window_rect"]
        print(node["id"], r["x"] + w["x"], r["y"] + w["y"], node["deco_rect"]["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
# sway shows the window first without its title bar and then puts the bar above it, which moves
# the window down: its place is read once the bar stands.
bar=0
for _ in $(seq 200); do
    read -r main main_x main_y bar < <(windows)
    [ -n "${main:-}" ] && [ "${bar:-0}" -gt 0 ] && break
    sleep 0.1
done
[ -n "${main:-}" ] || fail "the game did not show its window"
[ "${bar:-0}" -gt 0 ] || fail "sway put no title bar above the window"

. "$(dirname "$0")/window_places.sh"
# point X Y W H: a random point of that rectangle, on the screen, as "x y".
point() { echo "$(( main_x + $(pick "$1" "$3") )) $(( main_y + $(pick "$2" "$4") ))"; }
somewhere() {
    case $(( RANDOM % 20 )) in
        0) echo "$(pick 0 1280) $(pick 0 1024)" ;;  # anywhere, beyond the window too
        1|2|3|4|5|6|7) point ${controls[RANDOM % ${#controls[@]}]} ;;
        *) point "${board[@]}" ;;
    esac
}
w() { "$wayland_input" "$@" >/dev/null 2>&1; }
focus() { swaymsg "[con_id=$1] focus" >/dev/null 2>&1; }

boxes_closed=0
close_boxes() {
    local window _x _y _bar
    while read -r window _x _y _bar; do
        [ "$window" = "$main" ] && continue
        focus "$window"
        case $(( RANDOM % 3 )) in
            0) w key Return ;;
            1) w key space ;;
            2) w key Escape ;;
        esac
        boxes_closed=$((boxes_closed + 1))
    done < <(windows)
}

own_selection() {
    local which=()
    [ "$1" = primary ] && which=(--primary)
    if [ $(( RANDOM % 2 )) -eq 0 ]; then
        wl-copy --foreground "${which[@]}" "Zwischenablage $RANDOM " >/dev/null 2>&1 &
    else
        wl-copy --foreground --paste-once "${which[@]}" "einmal $RANDOM " >/dev/null 2>&1 &
    fi
    owner_pids+=($!)
}
drop_owners() {
    local pid
    for pid in "${owner_pids[@]}"; do kill "$pid" 2>/dev/null; done
    owner_pids=()
}

cell_middles=()
for cx in 1 2 3 4 5 6; do
    for cy in 1 2 3 4 5 6; do
        read -r px py < <("$board_point" 6 "$cx" "$cy") || fail "lampiro-board-point gave no cell"
        cell_middles+=("$((main_x + px)) $((main_y + py))")
    done
done
solve_attempt() {
    local sweep=() middle
    w move $(point "${down_arrow[@]}") click 1 4
    w move $(point "${hint_button[@]}") click 1 40
    for middle in "${cell_middles[@]}"; do
        sweep+=(move $middle click 1 2)
    done
    w "${sweep[@]}"
}

actions=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after $actions actions"
    case $(( RANDOM % 24 )) in
        0|1|2|3|4|5|6)
            buttons=(1 1 1 2 3 8 9)
            w move $(somewhere) click "${buttons[RANDOM % ${#buttons[@]}]}" ;;
        7|8)
            w move $(somewhere) click $(( 1 + RANDOM % 3 )) 2 ;;
        9|10)
            places=("104 32 49 22" "153 32 16 22" "${board[*]}" "${memo[*]}")
            w move $(point ${places[RANDOM % 4]}) wheel $(( RANDOM % 2 ? $(pick 1 4) : -$(pick 1 4) )) ;;
        11)
            arrow=("${up_arrow[@]}")
            [ $(( RANDOM % 2 )) -eq 0 ] && arrow=("${down_arrow[@]}")
            w move $(point "${arrow[@]}") press 1 sleep $(pick 0 900) release 1 ;;
        12|13|14|15)
            [ $(( RANDOM % 3 )) -eq 0 ] || focus "$main"
            w key "${keys[RANDOM % ${#keys[@]}]}" ;;
        16|17)
            word=${words[RANDOM % ${#words[@]}]}
            typing=(move $(point "${memo[@]}") click 1)
            for (( i = 0; i < ${#word}; i++ )); do
                letter=${word:i:1}
                typing+=(key "${letter/ /space}")
            done
            w "${typing[@]}" ;;
        18|19)
            if [ $(( RANDOM % 2 )) -eq 0 ]; then
                own_selection primary
                own_selection clipboard
                sleep 0.1
            fi
            case $(( RANDOM % 3 )) in
                0) w move $(point "${memo[@]}") click 1 click 2 ;;
                1) w move $(point "${memo[@]}") click 1 key ctrl+v ;;
                2) w move $(point "${memo[@]}") click 1 key shift+Insert ;;
            esac
            drop_owners ;;
        20|21)
            w move $(point "${hint_button[@]}") click 1 $(pick 2 30) ;;
        22)
            solve_attempt ;;
        23)
            sleep "0.$(pick 1 5)" ;;
    esac
    actions=$((actions + 1))
    close_boxes
done

for _ in 1 2 3 4 5; do sleep 0.4; close_boxes; done
drop_owners
echo "$actions actions, $boxes_closed boxes closed"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after $actions actions"

# It answers: Enter starts a new game, whose clock then moves.
w key Escape
close_boxes
focus "$main"
w key Return
clock() { grim -t ppm -g "$((main_x + 40)),$((main_y + 96)) 150x30" - 2>/dev/null | md5sum; }
before=$(clock)
moved=
# Up to 20 s: only a game that does not answer waits so long, however busy the machine.
for _ in $(seq 100); do
    sleep 0.2
    [ "$(clock)" != "$before" ] && { moved=yes; break; }
done
[ -n "$moved" ] || fail "the window does not answer: its clock stands after Enter"

# sway asks the window to close, as a click on its close button would.
swaymsg "[con_id=$main] kill" >/dev/null || fail "sway could not ask the window to close"
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on closing its window"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with exit code $status"
echo "the game ran through, answered and closed with exit code 0"
