# Sourced by the scripts that run the project in a Debian root of their own, made with mmdebstrap
# from the Debian archive this machine's apt already uses. The caller sets `me` (its name in
# messages) before sourcing; mounts made with mount_in_root are undone when the script exits.

fail() {
    echo "$me: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (mmdebstrap, mount and chroot); run it through sudo"

# debian_sources SUITE: this machine's Debian sources with its release's codename swapped for
# SUITE: bookworm-security becomes trixie-security on the same site, and so on. Other vendors'
# sources stay out.
debian_sources() {
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ -n "$codename" ] || fail "/etc/os-release names no VERSION_CODENAME"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk -v from="$codename" -v to="$1" '
            $2 == from || index($2, from "-") == 1 {
                key = $1 " " to substr($2, length(from) + 1)
                if (!((key, $3) in seen)) { seen[key, $3] = 1; components[key] = components[key] " " $3 }
                if (!(key in order)) { order[key] = ++n; keys[n] = key }
            }
            END { for (i = 1; i <= n; i++) print "deb " keys[i] components[keys[i]] }'
}

# make_root SUITE TARGET: a minimal root with apt and make, as a folder or, for TARGET ending in
# .tar, a tarball. Made beside and renamed when complete, so an interrupted run never leaves one
# that looks ready; mmdebstrap unmounts what it mounted even when it fails, and
# --one-file-system keeps rm out of anything still mounted there after a hard kill.
make_root() {
    # The first-day check and the Debian 13 check may ask for the same root at once: one makes
    # it, the other waits and takes it.
    exec 8>"$2.lock"
    flock 8
    if [ -e "$2" ]; then
        exec 8>&-
        return 0
    fi
    sources=$(debian_sources "$1")
    [ -n "$sources" ] || fail "no Debian archive among this machine's apt sources (apt-get indextargets)"
    echo "making a Debian $1 root in $2 from:"
    echo "$sources"
    case $2 in
    *.tar) partial=$2.new.tar ;;
    *) partial=$2.new ;;
    esac
    rm -rf --one-file-system "$partial"
    # Without the lock's descriptor: mmdebstrap's hooks name theirs with one digit for dash.
    echo "$sources" | mmdebstrap --variant=apt --include=make "$1" "$partial" - 8>&- ||
        fail "mmdebstrap could not make the root"
    mv "$partial" "$2"
    exec 8>&-
}

# copy_checkout ROOT DIR: the checkout as it stands, uncommitted changes included, without git's
# data and build folders, into ROOT's DIR. Only files whose content differs are written, and they
# get the time of writing: a build folder kept there then rebuilds what changed, and nothing else.
copy_checkout() {
    mkdir -p "$1$2"
    rsync --recursive --links --checksum --delete --exclude=/.git --exclude='/build*' \
        "$source_dir/" "$1$2/"
}

# New instances rather than bind mounts: a mount made under a bind of a shared /dev would appear
# on the host's /dev as well.
mounted=""
unmount_all() {
    for point in $mounted; do
        umount "$point" 2>/dev/null || umount --lazy "$point"
    done
    mounted=""
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mount_in_root() { # TYPE ROOT POINT OPTIONS
    mount -t "$1" -o "$4" "lampiro-$1" "$2$3"
    mounted="$2$3 $mounted"
}

# enter_root ROOT: what a program in ROOT needs: the system's file systems and name resolution.
enter_root() {
    # apt inside needs to resolve the archive's name. A link there could point at the host's file.
    rm -f "$1/etc/resolv.conf"
    cp -L /etc/resolv.conf "$1/etc/resolv.conf"
    mount_in_root proc "$1" /proc nosuid,nodev,noexec
    mount_in_root sysfs "$1" /sys ro,nosuid,nodev,noexec
    mount_in_root devtmpfs "$1" /dev mode=0755,nosuid
    mount_in_root tmpfs "$1" /dev/shm mode=1777,nosuid,nodev
}

# in_root ROOT COMMAND...: COMMAND in ROOT with a clean environment: nothing of the host's
# display, session or locale leaks in.
in_root() {
    root_dir=$1
    shift
    chroot "$root_dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb "$@"
}
