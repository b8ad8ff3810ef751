#!/bin/sh
# Makes a Wine prefix for the end-to-end cases, with a screen of DPI dots per inch, and waits
# until the Wine session that made it has ended. That session's services run without a display;
# a program started while they still run joins them and shows its windows nowhere, so the first
# case on a new prefix would wait for a window that never comes.
# Usage: wine-display-prefix.sh WINE PREFIX DPI
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
wine=$1
prefix=$2
dpi=$3
[ ! -f "$prefix/.ready" ] || exit 0

server=$(dirname "$wine")/wineserver64
[ -x "$server" ] || server=$(dirname "$wine")/wineserver
start=$(date +%s)
"$here/scripts/wine-run.sh" --dpi "$dpi" "$wine" "$prefix" wineboot
made=$(date +%s)
WINEPREFIX="$prefix" "$server" -w
echo "Wine prefix $prefix: made in $((made - start)) s, its session ended $(($(date +%s) - made)) s later"
