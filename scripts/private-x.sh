# Sourced by scripts that show the game in an X server of their own, never the user's.
# The caller kills $xvfb_pid, $bus_pid and $game_pid when it is done (each empty until started).

xvfb_pid=
bus_pid=
game_pid=

# start_private_xvfb DIR: starts Xvfb on a free display, logging to DIR; exports DISPLAY.
start_private_xvfb() {
    # -displayfd: Xvfb picks a free display and writes its number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    tries=0
    until grep -q '^[0-9]\+$' "$1/display" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 150 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            cat "$1/xvfb.log" >&2
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$1/display")
    export DISPLAY
    # Now and then, with other servers starting beside it, a client is refused right after the
    # number came: wait until one gets in, as long as the server runs.
    tries=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            cat "$1/xvfb.log" >&2
            echo "Xvfb on $DISPLAY takes no client" >&2
            return 1
        fi
        sleep 0.1
    done
    [ "$tries" -eq 0 ] || echo "Xvfb on $DISPLAY took its first client after $tries refusals" >&2
}

# start_private_bus DIR: starts a D-Bus session bus of its own, logging to DIR; exports
# DBUS_SESSION_BUS_ADDRESS.
start_private_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$1/bus" \
        --print-address=3 3>"$1/bus-address" 2>"$1/bus.log" &
    bus_pid=$!
    for _ in $(seq 100); do [ -s "$1/bus-address" ] && break; sleep 0.05; done
    if [ ! -s "$1/bus-address" ]; then
        cat "$1/bus.log" >&2
        echo "the session bus did not start" >&2
        return 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$1/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_game BINARY DIR [VAR=VALUE...]: starts the game on $DISPLAY in a clean environment at
# pixel ratio 1, with the given variables besides, logging to DIR; sets game_window once its
# window is shown (fails after 20 s).
start_game() {
    game_binary_=$1
    game_dir_=$2
    shift 2
    mkdir -p -m 700 "$game_dir_/run"
    env -i PATH="$PATH" HOME="$game_dir_" XDG_RUNTIME_DIR="$game_dir_/run" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
        QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96 "$@" \
        "$game_binary_" >"$game_dir_/lampiro.log" 2>&1 &
    game_pid=$!
    game_window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Lampiro$' | head -n 1)
    [ -n "$game_window" ] || { cat "$game_dir_/lampiro.log" >&2; return 1; }
}
