#!/bin/bash
# Start-up and peak memory of the game against two yardsticks, seen from outside, in one
# private Xvfb: a bare Qt window of the game's size that fills itself white, and the same with
# one label "00:00:00".
#
# Usage: bench/run_window_bench.sh [BUILD_DIR] [TURNS] [GAME]   (defaults: build, 41, the built game)
#        bench/run_window_bench.sh --windows WINDOWS_DIR [BUILD_DIR] [TURNS]   (defaults: build, 21)
# Each turn starts the game, the game as a launcher with startup notification starts it (with
# DESKTOP_STARTUP_ID set) and both yardsticks once, one after the other, the order rotating
# from turn to turn. bench/firstdrawn times each from fork until the X server has seen its
# window mapped and drawn over its whole size. In the first 5 turns it then plays 50 clicks on
# the board and a press on "Hilfe geben" (the yardsticks get the same presses) and reads the
# peak resident set (VmHWM) before ending the program; the other turns end it after the first
# frame, so that many cheap turns can steady the start-up figure.
# With --windows it measures the Windows build's lampiro.exe against its own yardstick.exe,
# built with the same Qt for Windows, each started under Wine (scripts/wine-run.sh, WINE the
# loader) in a prefix kept in WINDOWS_DIR/wine-bench; there is no startup notification to
# time. Wine's server and its services stay up for the whole run, as on a Windows desktop,
# so that no start pays for them.
# The start-up ratio is the median over the turns of the game's time over the label window's
# in the same turn, so that a slow spell of the machine weighs on both sides alike.
# Prints the medians and the ratios; bench/run_benchmarks.sh sets them beside their goals.
# LAMPIRO_BENCH_SMAPS=DIR keeps each program's smaps at its peak (last playing turn) in DIR.
set -euo pipefail

windows=
if [ "${1:-}" = --windows ]; then
    windows=$2
    shift 2
fi
build=${1:-build}
playing_turns=5
board_point=$build/tools/lampiro-board-point
launch=()
if [ -z "$windows" ]; then
    turns=${2:-41}
    game=${3:-$build/src/lampiro}
    yardstick=$build/bench/yardstick
    programs=(game launched bare label)
    platform=(QT_QPA_PLATFORM=xcb)
    version="Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
else
    # Fewer turns: a start under Wine takes about ten times as long.
    turns=${2:-21}
    game=$windows/lampiro.exe
    yardstick=$windows/yardstick.exe
    programs=(game bare label)
    platform=()
    wine=${WINE:-/usr/lib/wine/wine64}
    wineserver=$(dirname "$wine")/wineserver64
    [ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
    prefix=$(cd "$windows" && pwd)/wine-bench
    launch=("$(dirname "$0")/../scripts/wine-run.sh" --display "$wine" "$prefix")
    version="$("$wine" --version 2>/dev/null || echo Wine), Qt for Windows"
fi
[ "$turns" -ge "$playing_turns" ] || playing_turns=$turns
for program in "$build/bench/firstdrawn" "$yardstick" "$board_point" "$game"; do
    [ -x "$program" ] || [ -f "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }

work=$(mktemp -d)
. "$(dirname "$0")/../scripts/private-x.sh"
cleanup() {
    [ -z "$windows" ] || WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb "$work"
mkdir -m 700 "$work/run"
if [ -n "$windows" ]; then
    # Both stripped, as the package carries the game.
    if command -v x86_64-w64-mingw32-strip >/dev/null; then
        x86_64-w64-mingw32-strip -o "$work/lampiro.exe" "$game" && game=$work/lampiro.exe
        x86_64-w64-mingw32-strip -o "$work/yardstick.exe" "$yardstick" && yardstick=$work/yardstick.exe
    fi
    mkdir -p "$prefix"
    # A new prefix is made first, to its end: wine-run.sh makes it in a session of its own,
    # which shows Wine's window about updating the prefix (a search for the game's window could
    # take that one) and then ends.
    "${launch[@]}" cmd /c exit >/dev/null 2>&1
    # Then the server that stays up for the run.
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -w
    WINEPREFIX=$prefix "$wineserver" -p
    # The first program that draws text reads the system's fonts into the prefix: a minute or
    # more that no measured start may pay.
    for first in "$game" "$yardstick"; do
        "${launch[@]}" "$first" >/dev/null 2>&1 &
        timeout 300 xdotool search --sync --onlyvisible --pid $! --name . >/dev/null 2>&1
        kill $! 2>/dev/null
        wait $! 2>/dev/null || true
    done
fi

# The 10 x 10 board the game opens with, its cells placed by the game's own layout.
# 50 presses on cell middles in a fixed scatter, then "Hilfe geben".
player="xdotool"
for i in $(seq 0 49); do
    k=$((i * 37 % 100))
    point=$("$board_point" 10 $((k % 10 + 1)) $((k / 10 + 1)))
    player="$player mousemove --window \$WINDOW $point click 1 sleep 0.02"
done
player="$player mousemove --window \$WINDOW 96 464 click 1 sleep 0.05"

# One run of a program in the same clean environment the game gets from a desktop: its first
# frame into NAME.first, and, when it plays, its peak into NAME.peak. LAUNCHER_ID, when set,
# is the startup id a launcher hands the program.
measure() {
    local name=$1 plays=$2 then=() smaps=() launcher=()
    shift 2
    [ -z "${LAUNCHER_ID:-}" ] || launcher=(DESKTOP_STARTUP_ID="$LAUNCHER_ID")
    if [ "$plays" = yes ]; then
        then=(--then "$player")
        [ -z "${LAMPIRO_BENCH_SMAPS:-}" ] || smaps=(--smaps "$LAMPIRO_BENCH_SMAPS/$name.smaps")
    fi
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/run" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
        "${platform[@]}" QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96 "${launcher[@]}" \
        "$build/bench/firstdrawn" "${then[@]}" "${smaps[@]}" "${launch[@]}" "$@" >"$work/out" 2>"$work/err" \
        || { echo "$name failed:" >&2; cat "$work/err" "$work/out" >&2; exit 1; }
    sed -n 's/^first_drawn_us=\([0-9]*\) peak_kb=[0-9-]*$/\1/p' "$work/out" >>"$work/$name.first"
    [ "$plays" = no ] || sed -n 's/^first_drawn_us=[0-9]* peak_kb=\([0-9]*\)$/\1/p' "$work/out" >>"$work/$name.peak"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "$(nproc) CPUs ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)), load $(cut -d' ' -f1-3 /proc/loadavg), $version, $turns turns"
: >"$work/game.first"; : >"$work/launched.first"; : >"$work/bare.first"; : >"$work/label.first"
measure warmup no "$game"
measure warmup no "$yardstick" label
for turn in $(seq 0 $((turns - 1))); do
    plays=no
    [ "$turn" -ge "$playing_turns" ] || plays=yes
    for k in $(seq 0 $((${#programs[@]} - 1))); do
        case ${programs[$(((turn + k) % ${#programs[@]}))]} in
        game) measure game "$plays" "$game" ;;
        launched) LAUNCHER_ID="lampiro-bench-${turn}_TIME${turn}" measure launched no "$game" ;;
        bare) measure bare "$plays" "$yardstick" ;;
        label) measure label "$plays" "$yardstick" label ;;
        esac
    done
done

for name in game bare label; do
    eval "${name}_ms=$(median <"$work/$name.first" | awk '{printf "%.1f", $1 / 1000}')"
    kb=$(median <"$work/$name.peak")
    eval "${name}_kb=$kb"
    eval "${name}_mb=$(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}')"
done
printf '%-44s %10s %10s\n' program "first drawn" "peak RSS"
printf '%-44s %7s ms %7s MB\n' "$(basename "$game")" "$game_ms" "$game_mb" \
    "bare Qt window, 904 x 689, filled white" "$bare_ms" "$bare_mb" \
    "the same with one QLabel \"00:00:00\"" "$label_ms" "$label_mb"

# Per-turn ratios, game over each yardstick in the same turn: their median, and the quartiles
# of the label window's as a measure of how steady the run was.
turn_ratios() { paste "$work/${2:-game}.first" "$work/$1.first" | awk '{printf "%.4f\n", $1 / $2}' | sort -g; }
quantile() { awk -v q="$1" '{v[NR] = $1} END {i = 1 + q * (NR - 1); f = int(i); printf "%.3f", v[f] + (i - f) * (v[f + 1] - v[f])}'; }
ratio=$(turn_ratios label | median | awk '{printf "%.3f", $1}')
bare_ratio=$(turn_ratios bare | median | awk '{printf "%.3f", $1}')
# In kB, so that the goal is judged before rounding.
extra_kb=$(awk -v g="$game_kb" -v l="$label_kb" 'BEGIN {print g - l}')
echo "game / label window, first drawn, median of the turns' ratios: ${ratio}x" \
     "(middle half of the turns $(turn_ratios label | quantile 0.25)x to $(turn_ratios label | quantile 0.75)x;" \
     "ratio of the medians $(awk -v g="$game_ms" -v l="$label_ms" 'BEGIN {printf "%.3f", g / l}')x;" \
     "bare window: ${bare_ratio}x)"
if [ -s "$work/launched.first" ]; then
    launched_ratio=$(turn_ratios label launched | median | awk '{printf "%.3f", $1}')
    echo "game started with a launcher's DESKTOP_STARTUP_ID / label window: ${launched_ratio}x" \
         "(middle half $(turn_ratios label launched | quantile 0.25)x to $(turn_ratios label launched | quantile 0.75)x;" \
         "$(median <"$work/launched.first" | awk '{printf "%.1f", $1 / 1000}') ms; over the game without it:" \
         "$(awk -v l="$launched_ratio" -v g="$ratio" 'BEGIN {printf "%+.3f", l - g}'))"
fi
echo "game - label window, peak RSS, medians of $playing_turns playing turns: ${extra_kb} kB = $(awk -v e="$extra_kb" 'BEGIN {printf "%.2f", e / 1024}') MB (bare window: $(awk -v g="$game_kb" -v b="$bare_kb" 'BEGIN {printf "%.2f", (g - b) / 1024}') MB)"
echo "game / label window, peak RSS, medians of $playing_turns playing turns: $(awk -v g="$game_kb" -v l="$label_kb" 'BEGIN {printf "%.3f", g / l}')x"
