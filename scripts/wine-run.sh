#!/bin/sh
# Runs a Windows program under Wine in a prefix of its own: no display, no dialogs, nothing
# written to the user's home. The cross build uses it to run its tests; with --display the
# program shows its windows on the X display in DISPLAY (the end-to-end cases). A prefix that
# it makes with --dpi has a screen of that many dots per inch (Wine's LogPixels; 96 is 100 %).
# Usage: wine-run.sh [--display] [--dpi N] WINE PREFIX PROGRAM.exe [ARGS...]
set -eu
display=""
dpi=96
if [ "${1:-}" = --display ]; then
    display=${DISPLAY:?"wine-run.sh: --display needs DISPLAY"}
    shift
fi
if [ "${1:-}" = --dpi ]; then
    dpi=$2
    shift 2
fi
wine=$1
prefix=$2
shift 2
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac

# Wine keeps its settings under HOME and the XDG folders; point them all into the prefix.
export WINEPREFIX="$prefix" WINEARCH=win64 HOME="$prefix/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
[ -z "$display" ] || export DISPLAY="$display"
export WINEDEBUG=-all
# No .NET and no browser engine (Wine would offer to install them), and no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
mkdir -p "$prefix/home"

# Wine's server and its services outlive the program. Started by the program they would keep
# its output open, and ctest and ninja wait for that to close; so start them here with their
# output going nowhere. The server stays 10 s after the last program, so that back-to-back
# tests each start in a fraction of a second. It exits 2 when one runs already.
server=$(dirname "$wine")/wineserver64
[ -x "$server" ] || server=$(dirname "$wine")/wineserver
started=0
if [ -x "$server" ] && "$server" -p10 </dev/null >/dev/null 2>&1; then
    started=1
fi
if [ ! -f "$prefix/.ready" ]; then
    # The first start creates the prefix; the lock keeps parallel first starts apart.
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/.ready" ] || { "$1" wineboot --init &&
        { [ "$2" = 96 ] || "$1" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$2" /f; } &&
        touch "$WINEPREFIX/.ready"; }' \
        sh "$wine" "$dpi" </dev/null >/dev/null 2>&1 \
        || { echo "wine-run.sh: Wine could not create its prefix $prefix" >&2; exit 1; }
    # The session that made it has services without a display: a program that joined them
    # would show its windows nowhere. Let it end, and start one with the display.
    if [ -n "$display" ] && [ -x "$server" ]; then
        "$server" -w
        "$server" -p10 </dev/null >/dev/null 2>&1 || true
        "$wine" wineboot </dev/null >/dev/null 2>&1 || true
    fi
elif [ "$started" = 1 ]; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
