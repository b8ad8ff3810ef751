#!/bin/sh
# The Windows programs build to the same bytes in another build folder: the cross build is
# configured again in SCRATCH_DIR with the first's settings, under another time zone, locale and
# umask, and every program it makes is compared with the first build's. SCRATCH_DIR lies as deep
# below the source as BUILD_DIR (a sibling): moc's sources include headers by their path
# relative to the build folder, and that path reaches the debug data.
# usage: reproducible_windows_programs.sh CMAKE SOURCE_DIR BUILD_DIR SCRATCH_DIR
set -eu
cmake=$1 source=$2 build=$3 scratch=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch" "$scratch.log"
# The first build's own settings, as its cache holds them; the tests stay out of the second.
settings=$(sed -n 's/^\(CMAKE_TOOLCHAIN_FILE\|CMAKE_BUILD_TYPE\|CMAKE_PREFIX_PATH\|QT_HOST_PATH\|QT_HOST_PATH_CMAKE_DIR\|QT_CHAINLOAD_TOOLCHAIN_FILE\|LAMPIRO_WITH_QT\|LAMPIRO_HOST_TOOLS\|LAMPIRO_QT_SOURCE_VERSION\):[A-Z]*=\(.*\)$/-D\1=\2/p' \
    "$build/CMakeCache.txt")
(
    umask 002
    export TZ=Asia/Tokyo LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
    # shellcheck disable=SC2086 # one setting a line, none with spaces
    "$cmake" -S "$source" -B "$scratch" -G Ninja -DBUILD_TESTING=OFF $settings &&
        "$cmake" --build "$scratch"
) >"$scratch.log" 2>&1 || { tail -n 40 "$scratch.log" >&2; fail "the second build failed"; }

programs=$(cd "$scratch" && find . -name CMakeFiles -prune -o -name '*.exe' -print | sort)
[ -n "$programs" ] || fail "the second build made no program"
differing=
for program in $programs; do
    [ -f "$build/$program" ] || fail "the first build has no $program"
    if ! cmp -s "$build/$program" "$scratch/$program"; then
        echo "$program differs in $(cmp -l "$build/$program" "$scratch/$program" | wc -l) bytes, first:" >&2
        cmp -l "$build/$program" "$scratch/$program" | head -n 5 >&2
        differing="$differing $program"
    fi
done
[ -z "$differing" ] || fail "built twice, these differ:$differing"
echo "$(echo "$programs" | wc -l) programs, the same bytes from both build folders"
