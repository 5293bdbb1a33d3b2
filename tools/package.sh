#!/usr/bin/env bash
# Builds the Debian package of the committed sources (HEAD) in a clean clone, checks it
# with lintian and copies the .deb files into the output folder.
# Usage: package.sh [--clean-chroot] [OUTPUT_FOLDER]   (default: build-deb/ at the root)
# With --clean-chroot the package is built in a clean Debian 12 system made with
# debootstrap (tools/debian_chroot.sh), which holds only the build tools and the
# package's declared Build-Depends, as Debian's build machines build it; it needs root.
# When that system cannot be made the script says why and exits with status 77.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
clean_chroot=false
if [[ ${1:-} == --clean-chroot ]]; then
    clean_chroot=true
    shift
fi
out=$(realpath -m "${1:-$root/build-deb}")
# The number of build jobs: TAVREL_JOBS when set, else one per core.
jobs=${TAVREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TAVREL_JOBS must be a positive number, not '$jobs'" >&2; exit 2; }
"$root/tools/setup.sh" package

commit=$(git -C "$root" rev-parse HEAD)
if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]]; then
    echo "package.sh: uncommitted changes are left out; packaging commit ${commit:0:12}" >&2
fi

work=$(mktemp -d)
system=""
cleanup() {
    if [[ -n $system ]]; then
        # shellcheck source=tools/debian_chroot.sh
        chroot_remove "$system" || return
    fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

build_options="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
if $clean_chroot; then
    [[ $(id -u) -eq 0 ]] || { echo "package.sh: --clean-chroot needs root" >&2; exit 77; }
    source "$root/tools/debian_chroot.sh"
    system="$work/system"
    chroot_make buildd "$system" || exit
    sources="$system/build/tavrel"
else
    sources="$work/tavrel"
fi
git init --quiet "$sources"
git -C "$sources" fetch --quiet "$root" "$commit"
git -C "$sources" checkout --quiet --detach FETCH_HEAD

if $clean_chroot; then
    # apt installs what debian/control declares, and nothing else, before the build.
    chroot_run "$system" /bin/sh -c '
        export DEBIAN_FRONTEND=noninteractive
        cd /build/tavrel &&
            apt-get update -qq &&
            apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null &&
            DEB_BUILD_OPTIONS="$1" dpkg-buildpackage -b -us -uc' sh "$build_options"
    debs=("$system"/build/*.deb)
else
    (cd "$sources" && DEB_BUILD_OPTIONS="$build_options" dpkg-buildpackage -b -us -uc)
    debs=("$work"/*.deb)
fi

mkdir -p "$out"
rm -f "$out"/tavrel*.deb
cp "${debs[@]}" "$out/"
# Every tag is shown; only errors fail the build (the README explains what is left).
lintian --fail-on error --display-info "$out"/tavrel_*.deb
ls "$out"/tavrel_*.deb
