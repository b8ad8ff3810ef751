#!/bin/bash
# The built game with accessibility on, in a private Xvfb with a session bus and the AT-SPI
# registry of its own; accessibility_tree.py (or the script given, with its arguments after the
# game's process id) reads its tree as a screen reader would.
# usage: accessibility_tree.sh GAME PRIVATE_X_SH PYTHON AT_SPI_BUS_LAUNCHER [SCRIPT [ARG...]]
set -u

game=$1
. "$2"
python=$3
launcher=$4
shift 4
script=${1:-$(dirname "$0")/accessibility_tree.py}
shift $(($# > 0 ? 1 : 0))

scratch=$(mktemp -d)
launcher_pid=
finish() {
    for pid in $game_pid $launcher_pid $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT

start_private_xvfb "$scratch" || exit 1
start_private_bus "$scratch" || exit 1

# The accessibility bus, with the registry started on it as soon as it is up.
"$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!

start_game "$game" "$scratch" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || exit 1
# With no window manager here, the keyboard focus is given by hand; the pointer stays put.
xdotool windowfocus --sync "$game_window"
"$python" "$script" "$game_pid" "$@"
status=$?
[ "$status" -eq 0 ] || cat "$scratch/lampiro.log" "$scratch/launcher.log" >&2
exit "$status"
