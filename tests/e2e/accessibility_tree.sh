#!/bin/bash
# The built game with accessibility on, in a private Xvfb with a session bus and the AT-SPI
# registry of its own; accessibility_tree.py reads its tree as a screen reader would.
# usage: accessibility_tree.sh GAME PRIVATE_X_SH PYTHON AT_SPI_BUS_LAUNCHER
set -u

game=$1
. "$2"
python=$3
launcher=$4

scratch=$(mktemp -d)
bus_pid=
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
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/bus" \
    --print-address=3 3>"$scratch/bus-address" 2>"$scratch/bus.log" &
bus_pid=$!
for _ in $(seq 100); do [ -s "$scratch/bus-address" ] && break; sleep 0.05; done
[ -s "$scratch/bus-address" ] || { cat "$scratch/bus.log" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus, with the registry started on it as soon as it is up.
"$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!

start_game "$game" "$scratch" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || exit 1
# With no window manager here, the keyboard focus is given by hand; the pointer stays put.
xdotool windowfocus --sync "$game_window"
"$python" "$(dirname "$0")/accessibility_tree.py" "$game_pid"
status=$?
[ "$status" -eq 0 ] || cat "$scratch/lampiro.log" "$scratch/launcher.log" >&2
exit "$status"
