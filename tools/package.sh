#!/usr/bin/env bash
# Builds the Debian package of the committed sources (HEAD) in a clean clone, checks it
# with lintian and copies the .deb files into the output folder.
# Usage: package.sh [OUTPUT_FOLDER]   (default: build-deb/ at the root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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
trap 'rm -rf "$work"' EXIT
git init --quiet "$work/tavrel"
git -C "$work/tavrel" fetch --quiet "$root" "$commit"
git -C "$work/tavrel" checkout --quiet --detach FETCH_HEAD

(cd "$work/tavrel" &&
    DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc)

mkdir -p "$out"
rm -f "$out"/tavrel*.deb
cp "$work"/*.deb "$out/"
# Every tag is shown; only errors fail the build (the README explains what is left).
lintian --fail-on error --display-info "$out"/tavrel_*.deb
ls "$out"/tavrel_*.deb
