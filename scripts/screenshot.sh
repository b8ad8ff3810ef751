#!/bin/sh
# Makes the README's screenshot: the built game in a private Xvfb with a few lamps lit.
# usage: scripts/screenshot.sh [BUILD_DIR [OUTPUT_PNG]]   (defaults: build, docs/screenshot.png)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
output=${2:-$here/docs/screenshot.png}
game_binary=$build/src/lampiro
board_point=$build/tools/lampiro-board-point
for binary in "$game_binary" "$board_point"; do
    [ -x "$binary" ] || { echo "screenshot.sh: no $binary; build first" >&2; exit 1; }
done
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: needs $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

. "$here/scripts/private-x.sh"
scratch=$(mktemp -d)
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
start_private_xvfb "$scratch"
start_game "$game_binary" "$scratch"
window=$game_window

# The 10 x 10 board the game opens with, its cells placed by the game's own layout. A lamp goes
# only where the cell is still plain white, so every click adds one; five spread over the board
# light a good part of it.
placed=0
for cell in 1,1 2,7 7,2 5,5 8,8 0,4 4,0 9,5 3,3 6,8 4,9 9,1; do
    [ "$placed" -lt 5 ] || break
    row=${cell%,*} column=${cell#*,}
    set -- $("$board_point" 10 $((column + 1)) $((row + 1)))
    x=$1 y=$2
    import -window "$window" "$scratch/board.png"
    [ "$(convert "$scratch/board.png" -format "%[hex:u.p{$x,$y}]" info:)" = FFFFFF ] || continue
    xdotool mousemove --window "$window" "$x" "$y" click 1
    placed=$((placed + 1))
    sleep 0.2
done
sleep 0.3
import -window "$window" "$scratch/shot.png"
convert "$scratch/shot.png" -strip "$output"
echo "screenshot.sh: $placed lamps, written to $output"
