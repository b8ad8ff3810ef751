#!/bin/sh
# The Debian package builds to the same bytes from the same source: once from the build folder,
# once from a copy of the checkout at another path, configured and built in a folder of its own
# a while later, under another time zone, locale and umask. The copy keeps the checkout's own
# folder name, and its build folder lies where the first lies from the checkout (build/ inside
# it, for `make package`): moc's sources include the headers by a path relative to the build
# folder, and that path, with the checkout's name in it when the build folder lies beside it,
# reaches the debug data.
# usage: reproducible_package.sh CMAKE CPACK BUILD_DIR SOURCE_DIR SCRATCH_DIR VERSION
set -eu
cmake=$1 cpack=$2 build=$3 source=$4 scratch=$5 version=$6
deb=lampiro_${version}_amd64.deb

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)

package=$source/scripts/make-package.sh
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 "$package" "$cpack" "$build" "$scratch/first") \
    >"$scratch/first.log" 2>&1 || { cat "$scratch/first.log" >&2; fail "cpack did not make the first package"; }

# git's data comes along: the package's file times default to the last commit's.
copy=$scratch/second/a/checkout/at/another/place/$(basename "$(cd "$source" && pwd)")
mkdir -p "$copy"
rsync --recursive --links --exclude='/build*' "$source/" "$copy/"
copy_build=$copy/$(realpath --relative-to="$source" "$build")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
(
    umask 002
    export TZ=Asia/Tokyo LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
    "$cmake" -S "$copy" -B "$copy_build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF &&
        "$cmake" --build "$copy_build" --target lampiro lampiro_compressed_documents &&
        "$package" "$cpack" "$copy_build" "$scratch/second/out"
) >"$scratch/second.log" 2>&1 || { tail -n 40 "$scratch/second.log" >&2; fail "the second package was not made"; }

first=$scratch/first/$deb second=$scratch/second/out/$deb
cmp -s "$first" "$second" && exit 0

echo "The two packages differ:" >&2
if command -v diffoscope >/dev/null 2>&1; then
    diffoscope --text - "$first" "$second" >&2 || true
else
    # Without diffoscope: the archive members, then each member's listing and the files' sums.
    for part in first second; do
        eval "package=\$$part"
        mkdir -p "$scratch/$part-parts"
        (cd "$scratch/$part-parts" && ar x "$package" && ar tv "$package" && sha256sum ./*) >"$scratch/$part.members"
        dpkg-deb --ctrl-tarfile "$package" | tar -tv --full-time >"$scratch/$part.control"
        dpkg-deb --fsys-tarfile "$package" | tar -tv --full-time >"$scratch/$part.files"
        mkdir -p "$scratch/$part-files"
        dpkg-deb --extract "$package" "$scratch/$part-files"
        (cd "$scratch/$part-files" && find . -type f -exec sha256sum {} + | sort -k2) >"$scratch/$part.sums"
    done
    for what in members control files sums; do
        diff -u "$scratch/first.$what" "$scratch/second.$what" >&2 || true
    done
fi
fail "the same source gave two packages; the first in $scratch/first, the second in $scratch/second/out"
