#!/bin/sh
# A player's first day: in a Debian root just made, with nothing but apt and make, `make game`
# (what `make run` does before it starts the game) installs what the game needs and builds it.
# None of the tests' tools may come with it, and the game must start. Says how many packages
# and megabytes the set-up installed. Each release's new root is made once with mmdebstrap and
# kept as a tarball in CACHE_DIR; every run unpacks a fresh one. Downloaded packages are kept
# there too, so later runs fetch nothing again.
# usage: check-first-day.sh CACHE_DIR SUITE...   (as root: mmdebstrap, mount and chroot need it)
set -eu
me=check-first-day
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/debian-root.sh"
cache=$1
shift
work=/var/tmp/lampiro
# What only the tests, the Windows build and the package checks use.
test_only="wine64 g++-mingw-w64-x86-64-posix clang lintian mmdebstrap xvfb imagemagick libgtest-dev
           libgmock-dev libbenchmark-dev xdotool qemu-user"

case $cache in
/*) ;;
*) fail "CACHE_DIR must be an absolute path, not '$cache'" ;;
esac
mkdir -p "$cache"

root=
cleanup() {
    unmount_all
    [ -z "$root" ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

# packages_and_kib ROOT: how many packages are installed, and their size.
packages_and_kib() {
    in_root "$1" dpkg-query -W -f '${Installed-Size}\n' | awk '{ n++; kib += $1 } END { print n, kib }'
}

for suite; do
    base=$cache/fresh-$suite.tar
    [ -f "$base" ] || make_root "$suite" "$base"
    root=$(mktemp -d /var/tmp/lampiro-first-day.XXXXXX)
    tar -xf "$base" -C "$root"
    grep -qx "VERSION_CODENAME=$suite" "$root/etc/os-release" || fail "$base holds no $suite root"
    before=$(packages_and_kib "$root")

    mkdir -p "$cache/packages-$suite"
    mount --bind "$cache/packages-$suite" "$root/var/cache/apt/archives"
    mounted="$root/var/cache/apt/archives $mounted"
    copy_checkout "$root" "$work/src"
    enter_root "$root"
    in_root "$root" make -C "$work/src" --no-print-directory game BUILD_DIR="$work/build" ||
        fail "Debian $suite: make game failed"

    [ -x "$root$work/build/src/lampiro" ] || fail "Debian $suite: make game built no game"
    [ ! -e "$root$work/build/tests" ] || fail "Debian $suite: make game configured the test layers"
    installed=$(in_root "$root" dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }')
    for package in $test_only; do
        ! echo "$installed" | grep -qx "$package" || fail "Debian $suite: make game installed $package"
    done
    # Started on Qt's offscreen platform, it runs until stopped: what it needs at run time is there.
    status=0
    in_root "$root" QT_QPA_PLATFORM=offscreen timeout 5 "$work/build/src/lampiro" || status=$?
    [ "$status" -eq 124 ] || fail "Debian $suite: the game ended with status $status instead of running"

    after=$(packages_and_kib "$root")
    echo "Debian $suite: make game installed $((${after% *} - ${before% *})) packages," \
         "$(((${after#* } - ${before#* }) / 1024)) MB, built the game, and the game runs; no test tool came with it"
    cleanup
    root=
done
