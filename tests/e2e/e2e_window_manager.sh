#!/usr/bin/env bash
# Both windows under a window manager that honours size hints (openbox), with real
# pointer and keyboard input: the main window's frame corner cannot be dragged into
# another size and cannot be maximised, and either attempt leaves the window where it
# was; the about window opens with its outer frame centred on the screen; neither the
# about window nor a message box offers to maximise, and both belong to the main
# window; Enter on the focused Inicia runs the batch.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/fotos"
mkdir -p "$folder"
touch "$folder/praia.txt" "$folder/serra.txt"
# A link opener that refuses, so that the about window shows its message box.
mkdir -p "$E2E_WORK/bin"
printf '#!/bin/sh\nexit 4\n' >"$E2E_WORK/bin/xdg-open"
chmod +x "$E2E_WORK/bin/xdg-open"
export PATH="$E2E_WORK/bin:$PATH"

# Prints the client's size, "W H".
client_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'
}

# Prints the outer frame's size, "W H": the client's size plus the frame extents.
frame_size() {
    local w h left right top bottom
    read -r w h < <(client_size "$1")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo $((w + left + right)) $((h + top + bottom))
}

offers() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2"; }

transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }

# A press on the frame at (x, y), then the pointer to (x + dx, y + dy) in the given
# number of steps, each after the given pause, and the release.
drag_frame() {
    local x=$1 y=$2 dx=$3 dy=$4 steps=$5 pause=$6 i
    xdotool mousemove --sync "$x" "$y" mousedown 1
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove --sync $((x + dx * i / steps)) $((y + dy * i / steps))
        sleep "$pause"
    done
    xdotool mouseup 1
    sleep 0.5
}

start_x
start_tavrel "$folder"
main=$MAIN_WINDOW
wait_for 150 sh -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ' = '" || fail "no frame"
wait_settled "$main" || fail "the main window did not settle"

# The window manager is told the one size; it offers neither a resize nor a maximise.
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    ! offers "$main" "$action" || fail "the window manager offers $action for the main window"
done

# What a user tries on the frame; each leaves the client at its size and the frame's
# corner where it was.
read -r corner_x corner_y < <(frame_origin "$main")
read -r outer_w outer_h < <(frame_size "$main")
right=$((corner_x + outer_w - 1)) bottom=$((corner_y + outer_h - 1))
while read -r name; do
    case $name in
    "fast drag of the lower right corner") drag_frame "$right" "$bottom" 160 120 1 0 ;;
    "slow drag of the lower right corner") drag_frame "$right" "$bottom" 160 120 16 0.05 ;;
    "fast drag of the upper left corner") drag_frame "$corner_x" "$corner_y" -80 -60 1 0 ;;
    "double click on the title bar")
        xdotool mousemove --sync $((corner_x + 60)) $((corner_y + 8)) click --repeat 2 --delay 80 1
        sleep 0.5
        ;;
    esac
    read -r w h < <(client_size "$main")
    [[ "$w $h" == "348 237" ]] || fail "$name: the client area is $w x $h"
    [[ "$(frame_origin "$main")" == "$corner_x $corner_y" ]] ||
        fail "$name: the frame's corner moved from $corner_x $corner_y to $(frame_origin "$main")"
    ! xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED || fail "$name: the window is maximised"
    echo "ok: $name"
done <<'ROWS'
fast drag of the lower right corner
slow drag of the lower right corner
fast drag of the upper left corner
double click on the title bar
ROWS

# The about window, from Image2: the outer frame centred on the 1024 x 768 screen.
click_twips "$main" 2160 2535
wait_for 150 sh -c "xdotool search --onlyvisible --name ' software\$'" || fail "no about window"
about=$(xdotool search --onlyvisible --name ' software$' | head -n1)
wait_for 150 sh -c "xprop -id $about _NET_FRAME_EXTENTS | grep -q ' = '" || fail "no frame"
wait_settled "$about" || fail "the about window did not settle"
read -r x y < <(frame_origin "$about")
read -r w h < <(frame_size "$about")
dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768)) # twice the distance from the centre
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
    fail "the about window's frame ($x $y, $w x $h) is not centred"
echo "ok: the about window's frame is centred"

# Its message box, from a link the opener refuses, and the batch's own message box.
check_box() {
    local box=$1 what=$2 owner=${3:-$main} action
    for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
        ! offers "$box" "$action" || fail "the window manager offers $action for $what"
    done
    [[ $(($(transient_for "$box"))) == $((owner)) ]] ||
        fail "$what belongs to $(transient_for "$box"), not to $owner"
    echo "ok: $what offers no maximise and belongs to the window that raised it"
}
check_box "$about" "the about window"
read -r ax ay < <(client_origin "$about")
xdotool mousemove --sync $((ax + 1605 / 15 + 20)) $((ay + 3975 / 15 + 6)) click 1 # lblWeb_0
box=$(wait_window "Web Access") || fail "no Web Access message"
wait_settled "$box" || fail "the Web Access message did not settle"
check_box "$box" "the about window's message box" "$about"
xdotool windowactivate --sync "$box" key Return
wait_for 150 sh -c "! xdotool search --onlyvisible --name '^Web Access\$'" || fail "the box stayed"
xdotool windowactivate --sync "$about" key Escape
wait_for 150 sh -c "! xdotool search --onlyvisible --name ' software\$'" || fail "Esc did not close it"

type_into "$main" 3472 495 '*.txt' # Text1: lists the two files
type_into "$main" 4642 1305 '9'    # Text3: 9 + 2 files > 9
click_twips "$main" 4312 2542      # Command1
box=$(wait_window Tavrel) || fail "no capacity message"
wait_settled "$box" || fail "the capacity message did not settle"
check_box "$box" "the batch's message box"
xdotool windowactivate --sync "$box" key Return
wait_for 150 sh -c "! xdotool search --onlyvisible --name '^Tavrel\$' | grep -qx '$box'" ||
    fail "the message box stayed"

# Enter walks from Text3 to Inicia; the next Enter, on the focused Inicia, runs the batch.
type_into "$main" 4642 1305 '000'
xdotool key Return
sleep 0.3
[[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" == "praia.txt serra.txt " ]] ||
    fail "the Enter that focused Inicia already ran the batch: $(ls -A "$folder")"
xdotool key Return
wait_for 150 test -e "$folder/MPQ001.txt" || fail "Enter on Inicia did not run the batch: $(ls -A "$folder")"
[[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" == "MPQ000.txt MPQ001.txt " ]] ||
    fail "after the batch: $(ls -A "$folder")"
echo "ok: Enter on the focused Inicia runs the batch"
echo "e2e_window_manager: 1 passed, 0 failed"
