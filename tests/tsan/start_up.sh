#!/bin/bash
# The game's start-up under ThreadSanitizer: started again and again in a private Xvfb, in turns
# without and with the DESKTOP_STARTUP_ID that a launcher sets, each time until its window
# stands, then closed as a title bar's close box does. The C library's environment and locale
# are modelled for the sanitizer (libc_race_model.cpp). Any report fails the run, and is printed.
# Qt is not instrumented and locks with futexes the sanitizer cannot see, so what its own calls
# into the sanitizer's interceptors (malloc, write, pthread_cond_*) touch is not reported
# (ignore_noninstrumented_modules); our code's accesses and the model's are.
# usage: start_up.sh GAME LIBC_MODEL CLOSE_WINDOW PRIVATE_X [STARTS]
# STARTS (5 by default, or LAMPIRO_TSAN_STARTS) is the number of starts of each kind.
set -uo pipefail

game=$1
model=$2
close_window=$3
. "$4"
starts=${LAMPIRO_TSAN_STARTS:-${5:-5}}

work=$(mktemp -d)
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb "$work" || exit 1
mkdir -m 700 "$work/run"

failures=0
for start in $(seq "$starts"); do
    for launched in no yes; do
        what="start $start, $([ "$launched" = yes ] && echo "with" || echo "without") DESKTOP_STARTUP_ID"
        launcher=()
        [ "$launched" = no ] || launcher=(DESKTOP_STARTUP_ID="lampiro-tsan-${start}_TIME${start}")
        env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/run" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
            QT_QPA_PLATFORM=xcb "${launcher[@]}" LD_PRELOAD="$model" \
            TSAN_OPTIONS="ignore_noninstrumented_modules=1 log_path=$work/report" \
            "$game" >"$work/output" 2>&1 &
        game_pid=$!
        window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Lampiro$' 2>/dev/null | head -n 1)
        status=
        if [ -n "$window" ] && "$close_window" "$window"; then
            for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
        fi
        if kill -0 "$game_pid" 2>/dev/null; then
            kill "$game_pid"
            echo "$what: the game did not end on closing its window${window:- (no window appeared)}"
            failures=$((failures + 1))
        fi
        wait "$game_pid"
        status=$?
        game_pid=
        if compgen -G "$work/report.*" >/dev/null; then
            echo "$what: ThreadSanitizer reports"
            cat "$work"/report.*
            rm -f "$work"/report.*
            failures=$((failures + 1))
        elif [ "$status" -ne 0 ]; then
            echo "$what: the game ended with exit code $status"
            cat "$work/output"
            failures=$((failures + 1))
        else
            echo "$what: no report"
        fi
    done
done
[ "$failures" -eq 0 ] || { echo "$failures of $((2 * starts)) starts failed"; exit 1; }
echo "$((2 * starts)) starts without a report"
