# Sourced by scripts that show the game in a headless sway of their own, never the user's.
# The caller kills $sway_pid and $held_pid when it is done (each empty until started).

sway_pid=
held_pid=

# start_private_sway DIR WAYLAND_INPUT: starts sway headless on one 1280 x 1024 output with its
# runtime folder in DIR/sway, and holds a virtual pointer and keyboard in it; exports
# WAYLAND_DISPLAY (a full path), SWAYSOCK and LAMPIRO_WAYLAND_EXTENT for the clients, whose own
# runtime folder is DIR/client. sway refuses root: under root it runs as the system user
# lampiro-compositor (made by `make setup`), through setpriv.
start_private_sway() {
    local runtime=$1/sway as=()
    mkdir -m 700 "$runtime" "$1/client" || return 1
    if [ "$(id -u)" -eq 0 ]; then
        id -u lampiro-compositor >/dev/null 2>&1 || { echo "no user lampiro-compositor: make setup makes it" >&2; return 1; }
        chown lampiro-compositor: "$runtime"
        as=(setpriv --reuid=lampiro-compositor --regid=lampiro-compositor --clear-groups --)
    fi
    printf 'output HEADLESS-1 resolution 1280x1024 position 0 0\nxwayland disable\n' > "$runtime/config"
    chmod 644 "$runtime/config"
    env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway --config "$runtime/config" \
        >"$1/sway.log" 2>&1 &
    sway_pid=$!
    for _ in $(seq 150); do
        WAYLAND_DISPLAY=$(ls "$runtime"/wayland-? 2>/dev/null | head -n 1)
        SWAYSOCK=$(ls "$runtime"/sway-ipc.* 2>/dev/null | head -n 1)
        [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && break
        sleep 0.1
    done
    export WAYLAND_DISPLAY SWAYSOCK XDG_RUNTIME_DIR="$1/client" LAMPIRO_WAYLAND_EXTENT=1280x1024
    unset DISPLAY
    until swaymsg -t get_outputs 2>/dev/null | grep -q '"width": 1280'; do
        kill -0 "$sway_pid" 2>/dev/null || { cat "$1/sway.log" >&2; echo "sway did not start" >&2; return 1; }
        sleep 0.1
    done
    # Held for the whole run, so that the seat never loses its pointer or keyboard.
    mkfifo "$1/held"
    "$2" hold <"$1/held" >"$1/held.out" &
    held_pid=$!
    exec {held_fd}>"$1/held"
    for _ in $(seq 100); do grep -q held "$1/held.out" && return 0; sleep 0.05; done
    echo "wayland_input held no devices" >&2
    return 1
}
