#!/bin/bash
# The game as a native Wayland client against the same game through XWayland, in a headless
# compositor of its own: GNOME's mutter or sway, each on one 1280 x 1024 screen with its own
# XWayland. Not part of make bench: it measures what docs/wayland.md tells a packager.
#
# Usage: bench/wayland_compare.sh mutter|sway [TURNS] [BUILD_DIR]   (defaults: 9, build)
# Needs the game and bench/firstdrawn built in BUILD_DIR, wl-clipboard, xclip, xdotool, x11-utils
# and Debian's python3 with python3-gi. mutter's input goes through its remote desktop interface
# on a session bus of this script's own (bench/mutter_input.py). sway needs our wayland_input,
# from a build with tests (WAYLAND_INPUT says where, else BUILD_DIR/tests/e2e/wayland/
# wayland_input); under root it runs as the user lampiro-compositor (make setup makes it), as in
# scripts/private-sway.sh, and so do the X programs, since its XWayland lets no other user in.
#
# Prints, one line each:
#   start-up: TURNS starts natively and TURNS through XWayland, interleaved, the order swapped
#     every turn; for each way the median, lowest and highest time from fork to the game's first
#     frame, and the load average before and after. Natively the frame is the first commit of a
#     buffer to the window's surface in the game's own WAYLAND_DEBUG log; through XWayland it is
#     the moment the X server has seen the game's window drawn over its whole size (firstdrawn),
#     which XWayland then hands to the compositor.
#   placement: the window's top-left corner and size on the screen, both ways. On mutter the
#     native window is found by the pointer: moved to the screen's middle, the game's log says
#     where on its surface it entered. Through XWayland: the X geometry and the position the game
#     asked for.
#   paste: whether text that wl-copy copied (clipboard, and with --primary the selection)
#     reaches wl-paste and X's xclip, and whether the game's rules memo takes it, both ways: a
#     click into the memo, then Ctrl+V or the middle button, through the compositor's own input
#     (mutter's remote desktop interface, sway's virtual pointer and keyboard); the game then
#     copies its whole memo (Ctrl+A, Ctrl+C), read back with wl-paste or xclip.
set -euo pipefail

compositor=${1:-}
turns=${2:-9}
build=${3:-build}
case $compositor in
mutter | sway) ;;
*) echo "usage: $0 mutter|sway [TURNS] [BUILD_DIR]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
game=$build/src/lampiro
firstdrawn=$build/bench/firstdrawn
wayland_input=${WAYLAND_INPUT:-$build/tests/e2e/wayland/wayland_input}
for program in "$game" "$firstdrawn"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
if [ "$compositor" = sway ]; then
    [ -x "$wayland_input" ] || { echo "missing $wayland_input: build it or set WAYLAND_INPUT" >&2; exit 1; }
fi
for tool in wl-copy wl-paste xclip xdotool xwininfo xprop "$compositor"; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
# mutter's input goes over its session bus, which must be ours alone.
if [ "$compositor" = mutter ] && [ -z "${LAMPIRO_BENCH_OWN_BUS:-}" ]; then
    exec env LAMPIRO_BENCH_OWN_BUS=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
compositor_pid= input_pid= held_pid= game_pid= copy_pid= x_server_pid=
# X clients run as these, with this home: on sway under root, as sway's user, since its XWayland
# lets no other user in.
x_as=()
x_home=$work
cleanup() {
    for pid in $copy_pid $game_pid $input_pid $held_pid $compositor_pid $x_server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/compositor" "$work/client"

fail() {
    echo "$*" >&2
    [ ! -s "$work/compositor.log" ] || tail -n 20 "$work/compositor.log" >&2
    exit 1
}

# Waits up to SECONDS for COMMAND to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        [ -z "$compositor_pid" ] || kill -0 "$compositor_pid" 2>/dev/null || fail "$compositor ended"
        sleep 0.1
    done
    return 1
}

start_mutter() {
    env XDG_RUNTIME_DIR="$work/compositor" mutter --headless --wayland --virtual-monitor 1280x1024 \
        >"$work/compositor.log" 2>&1 &
    compositor_pid=$!
    wait_for 120 grep -q "Using public X11 display" "$work/compositor.log" || fail "mutter did not start"
    wait_for 30 grep -q "Using Wayland display name" "$work/compositor.log" || fail "mutter has no Wayland socket"
    WAYLAND_DISPLAY=$work/compositor/$(sed -n "s/.*Using Wayland display name '\(.*\)'.*/\1/p" "$work/compositor.log")
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/compositor.log")
    XAUTHORITY=$(ls "$work"/compositor/.mutter-Xwaylandauth.* | head -n 1)
    export WAYLAND_DISPLAY DISPLAY XAUTHORITY
    # On a busy machine X may not answer yet when mutter names its display.
    wait_for 120 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "mutter's XWayland did not start"
    mkfifo "$work/input"
    /usr/bin/python3 "$here/mutter_input.py" <"$work/input" >"$work/input.out" 2>"$work/input.err" &
    input_pid=$!
    exec {input_fd}>"$work/input"
    wait_for 30 grep -q ready "$work/input.out" || fail "no input: $(cat "$work/input.err")"
}

# sway refuses root: under root it runs as the system user lampiro-compositor, as in
# scripts/private-sway.sh, but with its XWayland started at once.
start_sway() {
    local as=()
    if [ "$(id -u)" -eq 0 ]; then
        id -u lampiro-compositor >/dev/null 2>&1 || fail "no user lampiro-compositor: make setup makes it"
        chmod 711 "$work"
        chown lampiro-compositor: "$work/compositor"
        as=(setpriv --reuid=lampiro-compositor --regid=lampiro-compositor --clear-groups --)
        x_as=("${as[@]}")
        x_home=$work/x
        mkdir -m 700 "$x_home"
        chown lampiro-compositor: "$x_home"
    fi
    printf 'output HEADLESS-1 resolution 1280x1024 position 0 0\nxwayland force\n' >"$work/compositor/config"
    chmod 644 "$work/compositor/config"
    env -i PATH="$PATH" HOME="$work/compositor" XDG_RUNTIME_DIR="$work/compositor" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway --config "$work/compositor/config" \
        >"$work/compositor.log" 2>&1 &
    compositor_pid=$!
    wait_for 60 eval 'ls "$work"/compositor/wayland-? >/dev/null 2>&1 && ls "$work"/compositor/sway-ipc.* >/dev/null 2>&1' \
        || fail "sway did not start"
    WAYLAND_DISPLAY=$(ls "$work"/compositor/wayland-? | head -n 1)
    SWAYSOCK=$(ls "$work"/compositor/sway-ipc.* | head -n 1)
    export WAYLAND_DISPLAY SWAYSOCK LAMPIRO_WAYLAND_EXTENT=1280x1024
    # wlroots holds XWayland's display by a lock file with sway's own process id.
    x_lock() {
        local lock
        for lock in /tmp/.X*-lock; do
            [ "$(tr -d ' \0\n' <"$lock" 2>/dev/null)" != "$compositor_pid" ] || { echo "$lock"; return 0; }
        done
        return 1
    }
    wait_for 60 x_lock >/dev/null || fail "sway took no X display"
    DISPLAY=:$(x_lock | sed 's/.*\.X\([0-9]*\)-lock/\1/')
    unset XAUTHORITY
    export DISPLAY
    wait_for 60 "${x_as[@]}" xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "sway's XWayland did not start"
    # wlroots starts XWayland apart from sway, and it outlives sway's end.
    x_server_pid=$(pgrep -f "^Xwayland $DISPLAY -rootless" | head -n 1)
    mkfifo "$work/held"
    XDG_RUNTIME_DIR=$work/client "$wayland_input" hold <"$work/held" >"$work/held.out" &
    held_pid=$!
    exec {held_fd}>"$work/held"
    wait_for 10 grep -q held "$work/held.out" || fail "wayland_input held no devices"
}

# input STEP...: the compositor's own pointer and keyboard, in wayland_input's words.
input() {
    if [ "$compositor" = mutter ]; then
        local before
        before=$(grep -c done "$work/input.out" || true)
        echo "$*" >&"$input_fd"
        wait_for 30 eval '[ "$(grep -c done "$work/input.out")" -gt "$before" ]' || fail "input $*: $(cat "$work/input.err")"
    else
        XDG_RUNTIME_DIR=$work/client "$wayland_input" "$@"
    fi
}

# What every start of the game gets, as from a desktop.
game_env=(env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/client" LC_ALL=C.UTF-8
          QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96)

# The first commit of a buffer to the toplevel's surface in a WAYLAND_DEBUG log, in the log's own
# microseconds (the wall clock's, modulo 2^32).
first_frame_stamp() {
    awk '
        /get_xdg_surface\(/ && !surface { match($0, /wl_surface@[0-9]+/); surface = substr($0, RSTART, RLENGTH) }
        surface && index($0, "-> " surface ".attach(wl_buffer@") { attached = 1 }
        attached && index($0, "-> " surface ".commit()") {
            stamp = substr($0, 2, index($0, "]") - 2); gsub(/ /, "", stamp); sub(/\./, "", stamp)
            print stamp; exit
        }' "$1"
}

# Starts the game natively with its Wayland log in $work/native.log; waits for its first frame
# and prints the microseconds from fork to it.
start_native() {
    local start stamp
    start=${EPOCHREALTIME/./}
    "${game_env[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$game" \
        2>"$work/native.log" &
    game_pid=$!
    wait_for 60 eval '[ -n "$(first_frame_stamp "$work/native.log")" ]' || fail "no native frame"
    stamp=$(first_frame_stamp "$work/native.log")
    echo $(((stamp - start % 4294967296 + 4294967296) % 4294967296))
}

stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

median_low_high() {
    sort -g | awk '{v[NR] = $1 / 1000} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %.0f ms (%.0f to %.0f)", m, v[1], v[NR] }'
}

case $compositor in
mutter) start_mutter; version=$(mutter --version | head -n 1) ;;
sway) start_sway; version=$(sway --version) ;;
esac
x_game=("${x_as[@]}" "${game_env[@]}" HOME="$x_home" XDG_RUNTIME_DIR="$x_home" DISPLAY="$DISPLAY"
        ${XAUTHORITY:+XAUTHORITY="$XAUTHORITY"} QT_QPA_PLATFORM=xcb)
echo "$version, Xwayland $(Xwayland -version 2>&1 | sed -n 's/.*Xwayland Version \([^ ]*\).*/\1/p'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $(nproc) CPUs, $(date -u '+%F %H:%M UTC')"

# Start-up. The first start of each way is not counted: it reads the fonts into the caches.
if [ "$turns" -gt 0 ]; then
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start_native >/dev/null; stop_game
"${x_game[@]}" "$firstdrawn" "$game" >/dev/null
: >"$work/native.times"
: >"$work/xwayland.times"
for turn in $(seq 0 $((turns - 1))); do
    cut -d' ' -f1 /proc/loadavg >>"$work/load"
    for way in native xwayland; do
        [ $((turn % 2)) -eq 0 ] || way=$([ "$way" = native ] && echo xwayland || echo native)
        if [ "$way" = native ]; then
            start_native >>"$work/native.times"
            stop_game
        else
            "${x_game[@]}" "$firstdrawn" "$game" | sed -n 's/^first_drawn_us=\([0-9]*\).*/\1/p' >>"$work/xwayland.times"
        fi
    done
done
echo "start-up, fork to first frame, $turns turns; load average before $load_before, after" \
    "$(cut -d' ' -f1-3 /proc/loadavg), over 1 minute from $(sort -g "$work/load" | head -n 1) to $(sort -g "$work/load" | tail -n 1) in the turns:"
echo "  native:   $(median_low_high <"$work/native.times")"
echo "  XWayland: $(median_low_high <"$work/xwayland.times")"
echo "  native later than XWayland in the same turn: $(paste "$work/native.times" "$work/xwayland.times" \
    | awk '{print $1 - $2}' | median_low_high)"
fi

# paste_into_memo WAY X Y: wl-copy copies one word to the clipboard and another to the
# selection; each is pasted into the memo at (X, Y) of the screen; prints what arrived.
paste_into_memo() {
    local way=$1 x=$2 y=$3 kind text memo wayland_side x_side
    for kind in clipboard primary; do
        text=$([ "$kind" = clipboard ] && echo "Lampenfieber$way" || echo "Schattenspiel$way")
        input move "$x" "$y" click 1 sleep 300
        "${game_env[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" wl-copy --foreground \
            $([ "$kind" = clipboard ] || echo --primary) "$text" 2>"$work/copy.err" &
        copy_pid=$!
        sleep 2
        kill -0 "$copy_pid" 2>/dev/null || { wait "$copy_pid" || true; copy_pid=; }
        wayland_side=$(timeout 10 "${game_env[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" wl-paste --no-newline \
            $([ "$kind" = clipboard ] || echo --primary) 2>&1 || true)
        x_side=$(timeout 10 "${x_as[@]}" xclip -o -selection "$kind" 2>&1 || true)
        echo "  wl-copy $kind: $([ -n "$copy_pid" ] && echo "owns it" || echo "failed: $(head -c 200 "$work/copy.err")");" \
            "wl-paste reads \"$(echo "$wayland_side" | head -c 60)\"; X reads \"$(echo "$x_side" | head -c 60)\""
        # Back into the memo, which wl-copy's and wl-paste's own surfaces may have taken the
        # keyboard from on mutter.
        input move "$x" "$y" click 1 sleep 300
        if [ "$kind" = clipboard ]; then
            input key ctrl+v sleep 500
        else
            input click 2 sleep 500
        fi
        input key ctrl+a key ctrl+c sleep 1000
        if [ "$way" = native ]; then
            memo=$(timeout 10 "${game_env[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" wl-paste --no-newline 2>&1 || true)
        else
            memo=$(timeout 10 "${x_as[@]}" xclip -o -selection clipboard 2>&1 || true)
        fi
        if ! grep -q "gleichen Zeile" <<<"$memo"; then
            echo "  $way game, $kind: memo not read back (\"$(echo "$memo" | head -c 60)\")"
        else
            echo "  $way game, $kind: pasted $(grep -o "$text" <<<"$memo" | wc -l) times"
        fi
        [ -z "$copy_pid" ] || { kill "$copy_pid" 2>/dev/null || true; wait "$copy_pid" 2>/dev/null || true; copy_pid=; }
    done
}

# Native placement and paste.
echo "native:"
start_native >/dev/null
sleep 2
if [ "$compositor" = mutter ]; then
    input move 640 512 sleep 500
    wait_for 10 grep -q 'wl_pointer@[0-9]*\.enter(' "$work/native.log" || fail "the pointer never entered the game"
    read -r ex ey < <(sed -n 's/.*wl_pointer@[0-9]*\.enter([0-9]*, wl_surface@[0-9]*, \([-0-9.]*\), \([-0-9.]*\)).*/\1 \2/p' \
        "$work/native.log" | head -n 1)
    read -r gx gy gw gh < <(sed -n 's/.*set_window_geometry(\([-0-9]*\), \([-0-9]*\), \([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' \
        "$work/native.log" | tail -n 1)
    left=$((640 - ${ex%.*} + gx)) top=$((512 - ${ey%.*} + gy))
    # Qt draws its own title bar into the window: the game's 904 x 689 sit at its bottom middle.
    border=$(((gw - 904) / 2))
    memo_x=$((left + border + 96)) memo_y=$((top + gh - border - 689 + 300))
else
    # sway's rect holds the window with its border, its title bar (deco_rect) stands above it;
    # window_rect is the game's own part of the rect.
    read -r left top gw gh cx cy < <(swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("app_id") == "lampiro":
        r, w, d = node["rect"], node["window_rect"], node["deco_rect"]
        print(r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"],
              r["x"] + w["x"], r["y"] + w["y"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        find(child)
find(json.load(sys.stdin))')
    memo_x=$((cx + 96)) memo_y=$((cy + 300))
fi
echo "  placement: window at $left,$top, ${gw} x ${gh} (centred would be $(((1280 - gw) / 2)),$(((1024 - gh) / 2)))"
paste_into_memo native "$memo_x" "$memo_y"
stop_game

# Placement and paste through XWayland.
echo "XWayland:"
"${x_game[@]}" "$game" &
game_pid=$!
window=$(timeout 60 "${x_as[@]}" xdotool search --sync --onlyvisible --pid "$game_pid" --name Lampiro | head -n 1)
sleep 2
geometry=$("${x_as[@]}" xwininfo -id "$window")
cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
asked=$("${x_as[@]}" xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*specified location: *//p')
extents=$("${x_as[@]}" xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
echo "  placement: game's own window at $cx,$cy ($(sed -n 's/.*Width: *//p' <<<"$geometry") x" \
    "$(sed -n 's/.*Height: *//p' <<<"$geometry")), frame extents ${extents:-none}; the game asked for ${asked:-nothing}"
paste_into_memo xwayland $((cx + 96)) $((cy + 300))
stop_game
