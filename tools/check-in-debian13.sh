#!/bin/sh
# `make check` in a Debian 13 (trixie) root, so the current stable release stays green beside the
# machine's own. The root is made with mmdebstrap on the first run, from the Debian archive this
# machine's apt already uses (same sites, suites renamed to trixie), and kept in ROOT for the
# next run. The checkout is copied in and built in a folder of the root's own, so the host's
# build/ is never touched.
# usage: check-in-debian13.sh ROOT   (as root: mmdebstrap, mount and chroot need it)
set -eu
root=$1
suite=trixie
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# Inside the root: the copied checkout and its build folder, kept beside it for the next run.
work=/var/tmp/lampiro
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

fail() {
    echo "check-in-debian13: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (mmdebstrap, mount and chroot); run it through sudo"
case $root in
/*) ;;
*) fail "ROOT must be an absolute path, not '$root'" ;;
esac

# Two runs on one root would build in the same folder.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock -n 9 || { echo "waiting for another run on $root"; flock 9; }

# This machine's Debian sources, its release's codename swapped for trixie: bookworm-security
# becomes trixie-security on the same site, and so on. Other vendors' sources stay out.
debian_sources() {
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ -n "$codename" ] || fail "/etc/os-release names no VERSION_CODENAME"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk -v from="$codename" -v to="$suite" '
            $2 == from || index($2, from "-") == 1 {
                key = $1 " " to substr($2, length(from) + 1)
                if (!((key, $3) in seen)) { seen[key, $3] = 1; components[key] = components[key] " " $3 }
                if (!(key in order)) { order[key] = ++n; keys[n] = key }
            }
            END { for (i = 1; i <= n; i++) print "deb " keys[i] components[keys[i]] }'
}

if [ ! -d "$root" ]; then
    sources=$(debian_sources)
    [ -n "$sources" ] || fail "no Debian archive among this machine's apt sources (apt-get indextargets)"
    echo "making the Debian 13 root in $root from:"
    echo "$sources"
    # Made beside and renamed when complete, so an interrupted run never leaves a root that looks
    # ready. mmdebstrap unmounts what it mounted even when it fails; --one-file-system keeps rm
    # out of anything still mounted there after a hard kill.
    rm -rf --one-file-system "$root.new"
    echo "$sources" | mmdebstrap --variant=apt --include=make "$suite" "$root.new" - ||
        fail "mmdebstrap could not make the root"
    mv "$root.new" "$root"
fi
# A kept folder that is no trixie root (a typing slip, another release) must not be chrooted to.
grep -qx "VERSION_CODENAME=$suite" "$root/etc/os-release" 2>/dev/null ||
    fail "$root is not a Debian 13 root; remove it, and the next run makes a new one"

# The checkout as it stands, uncommitted changes included, without git's data and build folders.
# Only files whose content differs are written, and they get the time of writing: the kept
# build folder then rebuilds what changed, and nothing else. (Copies that keep the checkout's
# times can be older than the objects built from the copy before, and go unbuilt.)
mkdir -p "$root$work/src"
rsync --recursive --links --checksum --delete --exclude=/.git --exclude='/build*' \
    "$source_dir/" "$root$work/src/"

# apt inside needs to resolve the archive's name. A link there could point at the host's file.
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# New instances rather than bind mounts: a mount made under a bind of a shared /dev would appear
# on the host's /dev as well.
mounted=""
unmount_all() {
    for point in $mounted; do
        umount "$point" 2>/dev/null || umount --lazy "$point"
    done
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mount_in_root() { # TYPE POINT OPTIONS
    mount -t "$1" -o "$3" "lampiro-$1" "$root$2"
    mounted="$root$2 $mounted"
}
mount_in_root proc /proc nosuid,nodev,noexec
mount_in_root sysfs /sys ro,nosuid,nodev,noexec
mount_in_root devtmpfs /dev mode=0755,nosuid
mount_in_root tmpfs /dev/shm mode=1777,nosuid,nodev

# A clean environment: nothing of the host's display, session or locale leaks in.
chroot "$root" /usr/bin/env -i PATH="$path" HOME=/root LANG=C.UTF-8 TERM=dumb \
    make -C "$work/src" --no-print-directory check BUILD_DIR="$work/build"
