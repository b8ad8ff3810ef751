#!/bin/sh
# The Debian package: made by CPack into a scratch folder, unpacked (never installed), read, and started in Xvfb.
# usage: debian_package.sh CPACK BUILD_DIR SCRATCH_DIR VERSION
set -eu
cpack=$1 build=$2 scratch=$3 version=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/run"
chmod 700 "$scratch/run"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack did not make the package"
fi
deb=$scratch/out/lampiro_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$scratch/out")"

# ---------------------------------------------------------------- control file
field() { dpkg-deb --field "$deb" "$1"; }
for pair in Package=lampiro "Version=$version" Architecture=amd64 Section=games; do
    [ "$(field "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(field "${pair%%=*}")', not '${pair#*=}'"
done
field Maintainer | grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' || fail "Maintainer '$(field Maintainer)' is not 'name <address>'"
[ "$(field Description | wc -l)" -ge 2 ] || fail "the description has no long part"
# A CMake list passed where one string belongs would leave its separators in the text.
! field Description | grep -q ';' || fail "the description holds list separators: $(field Description)"

# dpkg-shlibdeps writes version bounds from the libraries' symbols files; a hand-written list would not.
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    echo "$depends" | grep -q "\(^\|, \)$package (>= [^)]*)" \
        || fail "Depends lacks a computed '$package (>= ...)': $depends"
done
for package in fonts-dejavu-core qt6-qpa-plugins qt6-translations-l10n; do
    echo "$depends" | grep -q "\(^\|, \)$package\(,\|$\| \)" || fail "Depends lacks $package: $depends"
done

# ---------------------------------------------------------------- contents
root=$scratch/root
dpkg-deb -x "$deb" "$root"
metainfo=$(cd "$root" && ls usr/share/metainfo)
appid=${metainfo%.metainfo.xml}
actual=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<LIST
./usr/bin/lampiro
./usr/share/applications/lampiro.desktop
./usr/share/icons/hicolor/128x128/apps/lampiro.png
./usr/share/icons/hicolor/256x256/apps/lampiro.png
./usr/share/icons/hicolor/64x64/apps/lampiro.png
./usr/share/metainfo/$appid.metainfo.xml
LIST
)
[ "$actual" = "$expected" ] || fail "the package holds
$actual
instead of
$expected"

# The three files name each other: the menu entry's program and icon, the metadata's id and entry.
desktop=$root/usr/share/applications/lampiro.desktop
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not the packaged program"
file -b "$root/usr/bin/$exec" | grep -q '^ELF 64-bit .* x86-64, .*, stripped$' \
    || fail "the program is not a stripped x86-64 ELF: $(file -b "$root/usr/bin/$exec")"
for size in 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "Icon=$icon has no $size x $size PNG"
done
xml=$root/usr/share/metainfo/$metainfo
grep -q "<id>$appid</id>" "$xml" || fail "$metainfo does not carry the id $appid"
grep -q '<launchable type="desktop-id">lampiro.desktop</launchable>' "$xml" \
    || fail "$metainfo does not launch lampiro.desktop"

# ---------------------------------------------------------------- start
. "$(dirname "$0")/../../tools/private-x.sh"
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb "$scratch" || fail "Xvfb did not start"
start_game "$root/usr/bin/$exec" "$scratch" || fail "the unpacked program showed no window titled Lampiro"
info=$(xwininfo -id "$game_window")
echo "$info" | grep -q '^ *Width: 904$' && echo "$info" | grep -q '^ *Height: 689$' \
    || fail "the window is not 904 x 689:
$info"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended by itself"
echo "package $(basename "$deb"): control, contents and start-up as expected"
