# Clean Debian 12 systems in a folder, made with debootstrap: one that holds only the
# build tools and the package's declared Build-Depends, to build the package in, and a
# minimal one to install it into. Sourced by tools/package.sh and the package test.
#
# Making a base system takes a minute or more, so each is made once and kept under
# $TAVREL_CHROOT_CACHE (default /var/cache/tavrel-tests), named after what it holds: the
# suite, the architecture, the debootstrap variant and the archive. The packages apt
# downloads into the systems are kept there too. A system is used as a copy of its base,
# removed afterwards.
#
# Every command runs in a mount namespace of its own, where /proc and /dev are mounted
# for it: the mounts end with the command, also when it fails or is killed, so nothing
# stays mounted inside the folder.
#
# Needs root (debootstrap, chroot and mounts). A function that cannot make a system
# returns 77 and says why on standard error.

chroot_cache=${TAVREL_CHROOT_CACHE:-/var/cache/tavrel-tests}
chroot_suite=bookworm

# The archive's lines for sources.list: the Debian archives the host's apt reads for the
# suite (main, updates, security), so that the system reaches the same archive as apt.
chroot_sources() {
    local lines
    lines=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 2>/dev/null |
        awk -v suite="$chroot_suite" '($2 == suite || index($2, suite "-") == 1) && $3 == "main" {
            print "deb " $1 " " $2 " main" }' | sort -u)
    [[ -n $lines ]] || lines="deb http://deb.debian.org/debian $chroot_suite main"
    echo "$lines"
}

# The archive debootstrap takes its packages from: the one the host's apt reads for the
# suite itself.
chroot_mirror() {
    chroot_sources | awk -v suite="$chroot_suite" '$3 == suite {print $2; exit}'
}

# Sets CHROOT_COMMAND to the command that runs a command inside the system, in a mount
# namespace of its own with /proc, /dev and the shared package cache mounted for it. Each
# process of the chain execs the next, so the command keeps the first one's process id.
chroot_command() {
    local root=$1
    shift
    mkdir -p "$chroot_cache/archives/partial"
    CHROOT_COMMAND=(unshare --mount --propagation private -- /bin/sh -c '
        root=$1 archives=$2
        shift 2
        mount -t proc proc "$root/proc" &&
            mount --rbind /dev "$root/dev" &&
            mount --bind "$archives" "$root/var/cache/apt/archives" &&
            exec chroot "$root" "$@"' sh "$root" "$chroot_cache/archives" "$@")
}

# Runs a command inside the system, as chroot_command sets it up.
chroot_run() {
    chroot_command "$@"
    "${CHROOT_COMMAND[@]}"
}

# Prints the folder of the cached base system of a debootstrap variant (minbase, buildd),
# making it first when it is not there.
chroot_base() {
    local variant=$1 arch sources mirror key base
    arch=$(dpkg --print-architecture)
    sources=$(chroot_sources)
    mirror=$(chroot_mirror)
    key=$(printf '%s\n' "$chroot_suite" "$arch" "$variant" "$sources" | sha256sum | cut -c1-12)
    base="$chroot_cache/base/$chroot_suite-$arch-$variant-$key"
    if [[ -d "$base" ]]; then
        echo "$base"
        return 0
    fi
    command -v debootstrap >/dev/null || {
        echo "debootstrap is not installed" >&2
        return 77
    }
    mkdir -p "$chroot_cache/base" "$chroot_cache/archives/partial" || return 77
    # One maker at a time; a second one waits and then finds the system made.
    (
        flock 9
        [[ -d "$base" ]] && exit 0
        local making="$base.making"
        rm -rf --one-file-system "$making"
        echo "Making the $variant system of Debian $chroot_suite from $mirror (kept in $base)" >&2
        # debootstrap mounts /proc and /sys in the target itself: in a namespace of its own,
        # no mount outlives it.
        if ! unshare --mount --propagation private -- debootstrap --variant="$variant" \
            --cache-dir="$chroot_cache/archives" "$chroot_suite" "$making" "$mirror" \
            >"$making.log" 2>&1; then
            echo "debootstrap could not make a $chroot_suite system from $mirror:" \
                "$(tail -n 3 "$making.log" | tr '\n' ' ')" >&2
            rm -rf --one-file-system "$making" "$making.log"
            exit 77
        fi
        echo "$sources" >"$making/etc/apt/sources.list"
        chroot_run "$making" apt-get update -qq >>"$making.log" 2>&1 ||
            {
                echo "apt-get update failed in the new system: $(tail -n 3 "$making.log")" >&2
                rm -rf --one-file-system "$making" "$making.log"
                exit 77
            }
        rm -f "$making.log"
        mv "$making" "$base"
    ) 9>"$chroot_cache/base/.lock" || return
    echo "$base"
}

# Makes a fresh copy of the base system of a variant in the folder, with the host's name
# service settings, so that apt reaches the archive from it.
chroot_make() {
    local variant=$1 root=$2 base
    base=$(chroot_base "$variant") || return
    rm -rf --one-file-system "$root"
    cp -a --reflink=auto "$base" "$root" || return 77
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# Removes a system made by chroot_make. It refuses while anything is still mounted
# inside it, so that no removal reaches into a mounted /dev or /proc.
chroot_remove() {
    local root=$1
    [[ -d "$root" ]] || return 0
    root=$(realpath "$root")
    if awk -v root="$root" '$5 == root || index($5, root "/") == 1 {found = 1} END {exit !found}' \
        /proc/self/mountinfo; then
        echo "not removing $root: something is still mounted inside it" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
