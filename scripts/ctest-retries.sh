#!/bin/bash
# Runs ctest and says how many retries the run used, so that none goes unseen (the goal is
# none): attempts that failed before a later one of the same case passed (--repeat
# until-pass), and starts of the Windows game that Wine failed and a case made again.
# usage: ctest-retries.sh BUILD_DIR [CTEST ARGUMENTS...]
set -uo pipefail
dir=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest --test-dir "$dir" "$@" | tee "$out"
status=$?
failed=$(grep -cE 'Test +#[0-9]+: .*\*\*\*' "$out")
starts=$(grep -c '^wine start retried' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null)
if [ "$status" -eq 0 ]; then
    echo "retries used: ${failed:-0} of cases, ${starts:-0} of Wine's start of the game"
    # What Wine left of each start that it failed: ctest shows a passing case's output nowhere.
    grep -h '^wine start retried' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null
fi
exit "$status"
