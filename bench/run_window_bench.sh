#!/bin/bash
# Start-up time and peak memory of the game window against a bare Qt window, in a private Xvfb.
#
# Usage: bench/run_window_bench.sh [BUILD_DIR] [RUNS]    (defaults: build, 30)
# Start-up: wall time from process start to the first shown paint of the board (the bare
# window: of itself), the median of RUNS runs after one warm-up run each, the two programs
# taking turns. Memory: "Maximum resident set size" from /usr/bin/time -v of a game that starts,
# takes 50 clicks on the board and closes (the bare window: the same clicks), median of 5.
set -euo pipefail

build=${1:-build}
runs=${2:-30}
memoryRuns=5
for program in game_startup bare_startup game_clicks bare_clicks; do
    [ -x "$build/bench/$program" ] || { echo "missing $build/bench/$program: build first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
. "$(dirname "$0")/../tools/private-x.sh"
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb "$work"

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The same pixels everywhere: no scaling from the developer's settings.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_ENABLE_HIGHDPI_SCALING=0

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Milliseconds from fork to exit of one run; fails the script if the program fails.
timeOne() {
    local start end
    start=$(date +%s%N)
    timeout 30 "$build/bench/$1" >/dev/null 2>"$work/$1.err" || { echo "$1 failed:" >&2; cat "$work/$1.err" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# Peak resident set size of one run in kilobytes.
peakOne() {
    timeout 30 /usr/bin/time -v "$build/bench/$1" >/dev/null 2>"$work/$1.time" \
        || { echo "$1 failed:" >&2; cat "$work/$1.time" >&2; exit 1; }
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$1.time"
}

echo "display $DISPLAY, $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"

timeOne game_startup >/dev/null
timeOne bare_startup >/dev/null
: >"$work/game.us"
: >"$work/bare.us"
for _ in $(seq "$runs"); do
    timeOne game_startup >>"$work/game.us"
    timeOne bare_startup >>"$work/bare.us"
done
for kind in game bare; do
    printf 'start-up %s window: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n' "$kind" \
        "$(median <"$work/$kind.us" | awk '{print $1 / 1000}')" \
        "$(sort -n "$work/$kind.us" | head -n1 | awk '{print $1 / 1000}')" \
        "$(sort -n "$work/$kind.us" | tail -n1 | awk '{print $1 / 1000}')" "$runs"
done

: >"$work/game.kb"
: >"$work/bare.kb"
for _ in $(seq "$memoryRuns"); do
    peakOne game_clicks >>"$work/game.kb"
    peakOne bare_clicks >>"$work/bare.kb"
done
for kind in game bare; do
    printf 'peak memory %s window, 50 clicks: median %.1f MB (%d kB) over %d runs\n' "$kind" \
        "$(median <"$work/$kind.kb" | awk '{print $1 / 1024}')" "$(median <"$work/$kind.kb")" "$memoryRuns"
done
