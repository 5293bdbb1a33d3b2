#!/usr/bin/env bash
# Installs what is missing, builds both programs, the window and tavrel-cli (preset
# "release", into build-release/), and starts the window in the user's pictures folder
# (xdg-user-dir PICTURES), or the home folder where there is none: never in the clone,
# whose own files two clicks on Inicia would rename.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The number of build jobs: TAVREL_JOBS when set, else one per core.
jobs=${TAVREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TAVREL_JOBS must be a positive number, not '$jobs'" >&2; exit 2; }
"$root/tools/setup.sh" run
cd "$root"
cmake --preset release
cmake --build --preset release --parallel "$jobs"
pictures=$(xdg-user-dir PICTURES 2>/dev/null || true)
[[ -n "$pictures" && -d "$pictures" ]] || pictures=$HOME
exec "$root/build-release/src/tavrel" "$pictures"
