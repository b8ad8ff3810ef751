#!/bin/sh
# `make check` in a Debian 13 (trixie) root, so the current stable release stays green beside the
# machine's own. The root is made with mmdebstrap on the first run and kept in ROOT for the next
# run. The checkout is copied in and built in a folder of the root's own, so the host's build/ is
# never touched.
# usage: check-in-debian13.sh ROOT [TARGET]   (as root: mmdebstrap, mount and chroot need it)
#   TARGET is the make target run in the root: check (the default), or build to stop before the
#   cases.
set -eu
me=check-in-debian13
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/debian-root.sh"
root=$1
target=${2:-check}
suite=trixie
# Inside the root: the copied checkout and its build folder, kept beside it for the next run.
work=/var/tmp/lampiro

case $root in
/*) ;;
*) fail "ROOT must be an absolute path, not '$root'" ;;
esac

# Two runs on one root would build in the same folder.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock -n 9 || { echo "waiting for another run on $root"; flock 9; }

# A new root comes from the same kept tarball as a player's first day (check-first-day.sh).
if [ ! -d "$root" ]; then
    base=$(dirname "$root")/fresh-$suite.tar
    [ -f "$base" ] || make_root "$suite" "$base"
    rm -rf --one-file-system "$root.new"
    mkdir "$root.new"
    tar -xf "$base" -C "$root.new"
    mv "$root.new" "$root"
fi
# A kept folder that is no trixie root (a typing slip, another release) must not be chrooted to.
grep -qx "VERSION_CODENAME=$suite" "$root/etc/os-release" 2>/dev/null ||
    fail "$root is not a Debian 13 root; remove it, and the next run makes a new one"

copy_checkout "$root" "$work/src"
enter_root "$root"
in_root "$root" make -C "$work/src" --no-print-directory "$target" BUILD_DIR="$work/build"
