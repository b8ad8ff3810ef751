#!/bin/bash
# Start-up and peak memory of the game against two yardsticks, seen from outside, in one
# private Xvfb: a bare Qt window of the game's size that fills itself white, and the same with
# one label "00:00:00".
#
# Usage: bench/run_window_bench.sh [BUILD_DIR] [TURNS] [GAME]   (defaults: build, 15, the built game)
# Each turn starts the game and both yardsticks once, one after the other. bench/firstdrawn
# times each from fork until the X server has seen its window mapped and drawn over its whole
# size, then plays 50 clicks on the board and a press on "Hilfe geben" (the yardsticks get the
# same presses), then reads the peak resident set (VmHWM) before ending the program.
# Prints the medians, the ratios and whether the goals hold; fails when one does not.
# LAMPIRO_BENCH_SMAPS=DIR keeps each program's smaps at its peak (last turn) in DIR.
set -euo pipefail

build=${1:-build}
turns=${2:-15}
game=${3:-$build/src/lampiro}
board_point=$build/tools/lampiro-board-point
for program in "$build/bench/firstdrawn" "$build/bench/yardstick" "$board_point" "$game"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }

work=$(mktemp -d)
. "$(dirname "$0")/../tools/private-x.sh"
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb "$work"
mkdir -m 700 "$work/run"

# The 10 x 10 board the game opens with, its cells placed by the game's own layout.
# 50 presses on cell middles in a fixed scatter, then "Hilfe geben".
player="xdotool"
for i in $(seq 0 49); do
    k=$((i * 37 % 100))
    point=$("$board_point" 10 $((k % 10 + 1)) $((k / 10 + 1)))
    player="$player mousemove --window \$WINDOW $point click 1 sleep 0.02"
done
player="$player mousemove --window \$WINDOW 96 464 click 1 sleep 0.05"

# One run of a program in the same clean environment the game gets from a desktop.
measure() {
    local name=$1 smaps=()
    shift
    [ -z "${LAMPIRO_BENCH_SMAPS:-}" ] || smaps=(--smaps "$LAMPIRO_BENCH_SMAPS/$name.smaps")
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/run" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
        QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96 \
        "$build/bench/firstdrawn" --then "$player" "${smaps[@]}" "$@" >"$work/out" 2>"$work/err" \
        || { echo "$name failed:" >&2; cat "$work/err" "$work/out" >&2; exit 1; }
    sed -n 's/^first_drawn_us=\([0-9]*\) peak_kb=\([0-9]*\)$/\1 \2/p' "$work/out" >>"$work/$name"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "$(nproc) CPUs ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)), load $(cut -d' ' -f1-3 /proc/loadavg), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $turns turns"
: >"$work/game"; : >"$work/bare"; : >"$work/label"
measure warmup "$game"
for _ in $(seq "$turns"); do
    measure game "$game"
    measure bare "$build/bench/yardstick"
    measure label "$build/bench/yardstick" label
done

for name in game bare label; do
    eval "${name}_ms=$(cut -d' ' -f1 "$work/$name" | median | awk '{printf "%.1f", $1 / 1000}')"
    eval "${name}_mb=$(cut -d' ' -f2 "$work/$name" | median | awk '{printf "%.1f", $1 / 1024}')"
done
printf '%-44s %10s %10s\n' program "first drawn" "peak RSS"
printf '%-44s %7s ms %7s MB\n' "lampiro" "$game_ms" "$game_mb" \
    "bare Qt window, 904 x 689, filled white" "$bare_ms" "$bare_mb" \
    "the same with one QLabel \"00:00:00\"" "$label_ms" "$label_mb"

ratio=$(awk -v g="$game_ms" -v l="$label_ms" 'BEGIN {printf "%.3f", g / l}')
extra=$(awk -v g="$game_mb" -v l="$label_mb" 'BEGIN {printf "%.1f", g - l}')
echo "game / label window, first drawn: ${ratio}x (bare window: $(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN {printf "%.3f", g / b}')x)"
echo "game - label window, peak RSS: ${extra} MB (bare window: $(awk -v g="$game_mb" -v b="$bare_mb" 'BEGIN {printf "%.1f", g - b}') MB)"
met=0
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.05)}' && echo "goal first drawn <= 1.05x the label window: met" \
    || { echo "goal first drawn <= 1.05x the label window: MISSED"; met=1; }
awk -v e="$extra" 'BEGIN {exit !(e <= 1.5)}' && echo "goal peak RSS <= label window + 1.5 MB: met" \
    || { echo "goal peak RSS <= label window + 1.5 MB: MISSED"; met=1; }
exit "$met"
