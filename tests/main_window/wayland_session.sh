#!/usr/bin/env bash
# Runs a test program under a real Wayland compositor: weston with its headless backend,
# on a socket of its own, the program on Qt's Wayland platform (Debian's qt6-wayland).
# Skipped, saying why, where weston or the platform is missing or weston cannot start.
# Usage: wayland_session.sh <Qt's qtpaths> <program> [arguments...]
set -euo pipefail

plugins=$("$1" --plugin-dir)/platforms
shift
skip() {
    echo "SKIP: $*"
    exit 77
}
command -v weston >/dev/null || skip "weston is not installed"
[[ -e $plugins/libqwayland-generic.so ]] ||
    skip "Qt's Wayland platform is not installed (no $plugins/libqwayland-generic.so)"

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
cleanup() {
    if [[ -n $weston_pid ]]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=tavrel-test \
    --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [[ -S $runtime/tavrel-test ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -S $runtime/tavrel-test ]] || skip "weston could not start: $(tail -n 5 "$runtime/weston.log")"

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tavrel-test QT_QPA_PLATFORM=wayland \
    "$@" || status=$?
exit $status
