#!/bin/bash
# Every benchmark, then each figure beside its goal. A benchmark measures: a missed goal is
# marked MISSED in the summary, and the script still exits 0.
#
# Usage: bench/run_benchmarks.sh [BUILD_DIR [WINDOWS_DIR]]   (defaults: build, build-windows)
# Runs logic_bench, catalogue_bench and paint_bench (offscreen) with repetitions and takes each
# benchmark's median, then bench/run_window_bench.sh for start-up and peak memory, and again
# for the Windows game under Wine where WINDOWS_DIR holds a Windows build with its yardstick
# (make windows-build) and Wine is installed; without them those figures are "not measured".
set -euo pipefail

build=${1:-build}
windows=${2:-build-windows}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/logic_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/logic.json" --benchmark_out_format=json
"$build/bench/catalogue_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/catalogue.json" --benchmark_out_format=json
QT_QPA_PLATFORM=offscreen "$build/bench/paint_bench" --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/paint.json" --benchmark_out_format=json
"$here/run_window_bench.sh" "$build" | tee "$work/window.txt"
: >"$work/windows.txt"
if [ -f "$windows/lampiro.exe" ] && [ -f "$windows/yardstick.exe" ] && [ -x "${WINE:-/usr/lib/wine/wine64}" ]; then
    echo
    echo "The Windows game under Wine:"
    "$here/run_window_bench.sh" --windows "$windows" "$build" | tee "$work/windows.txt"
else
    echo
    echo "No Windows game in $windows (make windows-build) or no Wine: the Windows figures are not measured."
fi

# The median of one benchmark in microseconds, wall clock (real) or processor time (cpu), from
# Google Benchmark's JSON output.
median_us() {
    python3 -c '
import json, sys
units = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_name") == sys.argv[2] and b.get("aggregate_name") == "median":
        v = b[sys.argv[3] + "_time"] * units[b["time_unit"]]
        print("%.0f" % v if v >= 100 else "%.3g" % v)
        break
' "$work/$1.json" "$2" "${3:-real}"
}

# One line: what, the figure, the goal, whether the figure meets it, and a remark.
report() {
    local what=$1 figure=$2 unit=$3 goal=$4 remark=${5:-}
    if [ -z "$figure" ]; then
        printf '%-42s %12s   goal <= %-10s %s\n' "$what" "-" "$goal $unit" "not measured"
        return
    fi
    local verdict=met
    awk -v f="$figure" -v g="$goal" 'BEGIN {exit !(f <= g)}' || verdict=MISSED
    printf '%-42s %12s   goal <= %-10s %-6s %s\n' "$what" "$figure $unit" "$goal $unit" "$verdict" "$remark"
}

# A Google Benchmark figure: its wall-clock median against the goal, the processor time beside.
report_benchmark() {
    report "$1" "$(median_us "$2" "$3")" us "$4" "(processor time $(median_us "$2" "$3" cpu) us)"
}

echo
echo "Figures beside their goals (medians; load now $(cut -d' ' -f1-3 /proc/loadavg)):"
report_benchmark "recomputeLight + isSolved, 14 x 14" logic relightAndJudge 2
report_benchmark "loadRandomPuzzle, 14 x 14" logic newPuzzle/14 50
report_benchmark "loadRandomPuzzle, 6 x 6" logic newPuzzle/6 50
report_benchmark "proving all 65 puzzles" catalogue proveAll65 1000000
report_benchmark "composing the whole board view, 14 x 14" paint composeBoardAtSize/14 1000
report_benchmark "one click at 14 x 14" paint clickAtSize/14 100
startup_ratio() { sed -n 's/^game \/ label window, first drawn, median of the turns. ratios: \([0-9.]*\)x.*/\1/p' "$1"; }
report "first drawn, game over the label window" "$(startup_ratio "$work/window.txt")" x 1.08
report "peak RSS, game over the label window" \
    "$(sed -n 's/^game - label window, peak RSS.*: \(-\{0,1\}[0-9]*\) kB.*/\1/p' "$work/window.txt")" kB 2560
report "Windows, first drawn, over the label window" "$(startup_ratio "$work/windows.txt")" x 1.25
report "Windows, peak RSS, over the label window" \
    "$(sed -n 's/^game \/ label window, peak RSS.*: \([0-9.]*\)x$/\1/p' "$work/windows.txt")" x 1.25
exit 0
