#!/usr/bin/env bash
# Installs what is missing, builds Tavrel with its tests and runs the whole suite:
# every test in the development build (preset "dev"), then the file and batch tests once
# more in a build with AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan"),
# then each fuzz target for a fixed time (preset "fuzz", when clang is there). Warnings
# are errors in every build made here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The number of build jobs: TAVREL_JOBS when set, else one per core.
jobs=${TAVREL_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TAVREL_JOBS must be a positive number, not '$jobs'" >&2; exit 2; }
"$root/tools/setup.sh" test
cd "$root"

strict=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

cmake --preset dev "${strict[@]}"
cmake --build --preset dev --parallel "$jobs"
ctest --preset dev --parallel "$jobs"

cmake --preset asan "${strict[@]}"
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --parallel "$jobs"

# The fuzz targets run side by side, each for TAVREL_FUZZ_SECONDS (30 s).
if command -v clang++ >/dev/null; then
    cmake --preset fuzz "${strict[@]}"
    cmake --build --preset fuzz --parallel "$jobs"
    ctest --preset fuzz --parallel 4
else
    echo "clang++ is missing: the fuzz targets are not built"
fi
