#!/usr/bin/env bash
# The about window opens from its image button and closes with Esc; the exit image saves
# the window's position and ends the program.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/pasta"
mkdir -p "$folder"

start_x
start_tavrel "$folder"
click_twips "$MAIN_WINDOW" 2160 2535        # Image2
about=$(wait_for 150 xdotool search --onlyvisible --name ' software$' &&
    xdotool search --onlyvisible --name ' software$' | head -n1) || fail "the about window did not open"
wait_settled "$about" || fail "the about window did not settle"
screenshot "$about" about_window
xdotool windowactivate --sync "$about" key Escape
wait_for 150 sh -c "! xdotool search --onlyvisible --name ' software\$'" || fail "Esc did not close it"

xdotool windowmove --sync "$MAIN_WINDOW" 200 150
wait_settled "$MAIN_WINDOW" || fail "the main window did not settle after the move"
read -r frame_x frame_y < <(frame_origin "$MAIN_WINDOW")
click_twips "$MAIN_WINDOW" 2865 2550        # Image1
wait_for 150 sh -c "! kill -0 $TAVREL_PID" || fail "the exit image did not end the program"

conf="$XDG_CONFIG_HOME/Korvane.conf"
[[ -f "$conf" ]] || fail "no settings file"
grep -qx "Top=$((frame_y * 15))" "$conf" || fail "Top is not $((frame_y * 15)): $(cat "$conf")"
grep -qx "Left=$((frame_x * 15))" "$conf" || fail "Left is not $((frame_x * 15)): $(cat "$conf")"
echo "e2e_about_and_exit: 1 passed, 0 failed"
