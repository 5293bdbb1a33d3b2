#!/usr/bin/env bash
# Installs what is missing, builds both programs, the window and tavrel-cli (preset
# "release", into build-release/), and starts the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The number of build jobs: TAVREL_JOBS when set, else one per core.
jobs=${TAVREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TAVREL_JOBS must be a positive number, not '$jobs'" >&2; exit 2; }
"$root/tools/setup.sh" run
cd "$root"
cmake --preset release
cmake --build --preset release --parallel "$jobs"
exec "$root/build-release/src/tavrel"
