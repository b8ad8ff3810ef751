#!/bin/sh
# The Debian package: made by CPack into a scratch folder, judged by lintian, installed by apt in a
# simulation only, unpacked, read, and started in Xvfb.
# usage: debian_package.sh CPACK BUILD_DIR SCRATCH_DIR VERSION SOURCE_DIR QT_LIBRARY...
# The Qt libraries are the files the program links; Debian's names for their packages differ
# between releases, so the package that holds each is asked of dpkg.
set -eu
cpack=$1 build=$2 scratch=$3 version=$4 source=$5
shift 5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/run"
chmod 700 "$scratch/run"
if ! "$source/scripts/make-package.sh" "$cpack" "$build" "$scratch/out" >"$scratch/cpack.log" 2>&1; then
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
qt_packages=
for library in "$@"; do
    owner=$(dpkg -S "$library") || fail "no package holds $library"
    qt_packages="$qt_packages ${owner%%:*}"
done
[ -n "$qt_packages" ] || fail "no Qt library given"
for package in libc6 libstdc++6 $qt_packages; do
    echo "$depends" | grep -q "\(^\|, \)$package (>= [^)]*)" \
        || fail "Depends lacks a computed '$package (>= ...)': $depends"
done
for package in fonts-dejavu-core qt6-qpa-plugins qt6-translations-l10n; do
    echo "$depends" | grep -q "\(^\|, \)$package\(,\|$\| \)" || fail "Depends lacks $package: $depends"
done

# ---------------------------------------------------------------- Debian's rules
# Errors and warnings fail; lintian's informational tags are hints, not rules.
if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log" >&2
    fail "lintian found errors or warnings"
fi
# apt resolves the package's dependencies against this release without installing anything.
apt-get install --simulate --reinstall "$deb" >"$scratch/apt.log" 2>&1 &&
    grep -q '^Inst lampiro ' "$scratch/apt.log" || {
    cat "$scratch/apt.log" >&2
    fail "apt would not install the package"
}

# ---------------------------------------------------------------- contents
root=$scratch/root
dpkg-deb -x "$deb" "$root"
metainfo=$(cd "$root" && ls usr/share/metainfo)
appid=${metainfo%.metainfo.xml}
# The lintian override for AppStream comes only where lintian knows its tag (see cmake/Install.cmake).
override=
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    override=./usr/share/lintian/overrides/lampiro
fi
actual=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
expected=$(grep . <<LIST | LC_ALL=C sort
./usr/games/lampiro
./usr/share/applications/lampiro.desktop
./usr/share/doc/lampiro/changelog.gz
./usr/share/doc/lampiro/copyright
$override
./usr/share/icons/hicolor/128x128/apps/lampiro.png
./usr/share/icons/hicolor/256x256/apps/lampiro.png
./usr/share/icons/hicolor/64x64/apps/lampiro.png
./usr/share/man/de/man6/lampiro.6.gz
./usr/share/man/man6/lampiro.6.gz
./usr/share/metainfo/$appid.metainfo.xml
LIST
)
[ "$actual" = "$expected" ] || fail "the package holds
$actual
instead of
$expected"

# The three files name each other: the menu entry's program and icon, the metadata's id and entry.
# The entry names the program without a folder; Debian puts /usr/games on its users' PATH.
desktop=$root/usr/share/applications/lampiro.desktop
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
program=$root/usr/games/$exec
[ -x "$program" ] || fail "Exec=$exec is not the packaged program"
file -b "$program" | grep -q '^ELF 64-bit .* x86-64, .*, stripped$' \
    || fail "the program is not a stripped x86-64 ELF: $(file -b "$program")"
for size in 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "Icon=$icon has no $size x $size PNG"
done
xml=$root/usr/share/metainfo/$metainfo
grep -q "<id>$appid</id>" "$xml" || fail "$metainfo does not carry the id $appid"
grep -q '<launchable type="desktop-id">lampiro.desktop</launchable>' "$xml" \
    || fail "$metainfo does not launch lampiro.desktop"
# The installed tree as lintian hands it to AppStream, validated as strictly as the source file:
# the package's lintian override for AppStream then hides nothing but the missing homepage.
sh "$(dirname "$0")/appstream_validate.sh" appstreamcli "$root" >"$scratch/appstream.log" 2>&1 || {
    cat "$scratch/appstream.log" >&2
    fail "AppStream finds fault with the installed tree"
}

# The changelog's newest entry is this version; the copyright file is machine-readable and
# carries the licence text of LICENSE.
doc=$root/usr/share/doc/lampiro
gzip -dc "$doc/changelog.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, not $version"
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: MIT' "$doc/copyright" || fail "the copyright file does not name the MIT licence"
# The text is the continuation lines of the stand-alone License paragraph.
awk 'paragraph_start && $0 == "License: MIT" { text = 1; next }
     text && !/^ / { text = 0 }
     text { sub(/^ /, ""); sub(/^\.$/, ""); print }
     { paragraph_start = ($0 == "") }' "$doc/copyright" >"$scratch/licence"
sed -n '/^Permission/,$p' "$source/LICENSE" | cmp -s - "$scratch/licence" \
    || fail "the copyright file's licence text differs from LICENSE"

# ---------------------------------------------------------------- start
. "$(dirname "$0")/../../scripts/private-x.sh"
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb "$scratch" || fail "Xvfb did not start"
start_game "$program" "$scratch" || fail "the unpacked program showed no window titled Lampiro"
info=$(xwininfo -id "$game_window")
echo "$info" | grep -q '^ *Width: 904$' && echo "$info" | grep -q '^ *Height: 689$' \
    || fail "the window is not 904 x 689:
$info"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended by itself"
echo "package $(basename "$deb"): control, contents and start-up as expected"
