#!/usr/bin/env bash
# Installs the program into a temporary prefix and starts it the way its desktop entry
# says: the entry and the icons are where a desktop looks for them, and the main window
# shows.
source "$(dirname "$0")/e2e_lib.sh"

: "${BUILD_DIR:?the build folder to install from}"
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

entry="$prefix/share/applications/tavrel.desktop"
[[ -x "$prefix/bin/tavrel" ]] || fail "no program in bin/"
[[ -f "$entry" ]] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Name=Tavrel' "$entry" || fail "the entry is not named Tavrel"
grep -qx 'Categories=Utility;FileTools;' "$entry" || fail "the entry is not in Utility"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tavrel.png"
    [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] ||
        fail "no ${size}x${size} icon"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tavrel.svg" 2>/dev/null ||
    fail "no scalable icon"

# Start what the entry's Exec line names, found on the PATH as a desktop would.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
start_x
folder="$E2E_WORK/pasta"
mkdir -p "$folder"
TAVREL=$(PATH="$prefix/bin:$PATH" command -v "${exec_line%% *}") || fail "Exec does not name a program"
[[ "$TAVREL" == "$prefix/bin/tavrel" ]] || fail "Exec found $TAVREL"
start_tavrel "$folder"
echo "e2e_install_and_launch: 1 passed, 0 failed"
