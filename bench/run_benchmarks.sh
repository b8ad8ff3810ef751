#!/bin/bash
# Every benchmark, then each figure beside its goal. A benchmark measures: a missed goal is
# marked MISSED in the summary, and the script still exits 0.
#
# Usage: bench/run_benchmarks.sh [BUILD_DIR]   (default: build)
# Runs logic_bench, catalogue_bench and paint_bench (offscreen) with repetitions and takes each
# benchmark's median, then bench/run_window_bench.sh for start-up and peak memory.
set -euo pipefail

build=${1:-build}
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

# The median of one benchmark in microseconds, from Google Benchmark's JSON output.
median_us() {
    python3 - "$work/$1.json" "$2" <<'EOF'
import json, sys
units = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_name") == sys.argv[2] and b.get("aggregate_name") == "median":
        print(b["real_time"] * units[b["time_unit"]])
        break
EOF
}

# One line: what, the figure, the goal, and whether it is met.
report() {
    local what=$1 figure=$2 unit=$3 goal=$4
    if [ -z "$figure" ]; then
        printf '%-44s %14s   goal %-12s %s\n' "$what" "-" "$goal $unit" "not measured"
        return
    fi
    local verdict=met
    awk -v f="$figure" -v g="$goal" 'BEGIN {exit !(f <= g)}' || verdict=MISSED
    printf '%-44s %14s   goal %-12s %s\n' "$what" "$figure $unit" "<= $goal $unit" "$verdict"
}

echo
echo "Figures beside their goals (medians):"
report "recomputeLight + isSolved, 14 x 14" "$(median_us logic relightAndJudge)" "us" 2
report "loadRandomPuzzle, 14 x 14" "$(median_us logic newPuzzle/14)" "us" 50
report "loadRandomPuzzle, 6 x 6" "$(median_us logic newPuzzle/6)" "us" 50
report "proving all 65 puzzles" "$(median_us catalogue proveAll65)" "us" 1000000
report "composing the whole board view, 14 x 14" "$(median_us paint composeBoardAtSize/14)" "us" 1000
report "one click at 14 x 14" "$(median_us paint clickAtSize/14)" "us" 100
report "first drawn, game over the label window" \
    "$(sed -n 's/^game \/ label window, first drawn, median of the turns. ratios: \([0-9.]*\)x.*/\1/p' "$work/window.txt")" "x" 1.08
report "peak RSS, game over the label window" \
    "$(sed -n 's/^game - label window, peak RSS.*: \(-\{0,1\}[0-9]*\) kB.*/\1/p' "$work/window.txt")" "kB" 2560
exit 0
