#!/usr/bin/env bash
# Installs what is missing, builds Tavrel (preset "release") and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" run
cd "$root"
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"
exec "$root/build-release/src/tavrel"
