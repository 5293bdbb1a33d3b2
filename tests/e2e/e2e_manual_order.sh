#!/usr/bin/env bash
# A user opens "Visualizar nomes novos…", drags a file with the mouse below another one,
# moves a second to the top with Ctrl+Home and clicks Inicia: the new names follow each
# move at once, and the batch numbers the files in the order the preview showed.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cartas"
mkdir -p "$folder"
for name in a b c d; do printf '%s' "$name" >"$folder/$name.txt"; done
printf 'fora' >"$folder/notas.md"    # not listed: stays as it is

start_x
start_tavrel "$folder"
type_into "$MAIN_WINDOW" 3472 495 '*.txt'   # Text1

click_twips "$MAIN_WINDOW" 600 2150          # List1's first row
xdotool key --clearmodifiers shift+F10
sleep 0.3
xdotool key Down Return                      # the menu's first entry
preview=$(wait_window 'Tavrel - Visualizar') || fail "the preview window did not show"
wait_settled "$preview" || fail "the preview window did not settle"

copied() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
clipboard_is() { [[ "$(copied)" == "$1" ]]; }
# The table's rows as Ctrl+A, Ctrl+C copy them: current name, new name, tab-separated.
rows_are() {
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for 30 clipboard_is "$1"
}

# The table's rows, in the preview's designed layout and fonts: the first under the
# summary line and the header, one every 17 pixels.
read -r px py < <(client_origin "$preview")
row_y() { echo $((py + 53 + 17 * $1)); }
xdotool mousemove --sync $((px + 60)) "$(row_y 0)" click 1
xdotool key --clearmodifiers ctrl+c
wait_for 30 clipboard_is $'a.txt\tMPQ000.txt\trenomeado' ||
    { screenshot "$preview" manual_order_rows; fail "the first row is not where it was laid out: $(copied)"; }

# a.txt dragged with the mouse into the lower half of c.txt's row: it goes after it.
xdotool mousedown 1
for y in 5 11 17 23 29 35 39; do
    xdotool mousemove --sync $((px + 60)) $(($(row_y 0) + y))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
screenshot "$preview" manual_order_dragged
rows_are "$(printf 'b.txt\tMPQ000.txt\trenomeado\nc.txt\tMPQ001.txt\trenomeado\na.txt\tMPQ002.txt\trenomeado\nd.txt\tMPQ003.txt\trenomeado')" ||
    fail "after the drag the preview shows: $(copied)"

# d.txt to the top with Ctrl+Home.
xdotool mousemove --sync $((px + 60)) "$(row_y 3)" click 1
xdotool key --clearmodifiers ctrl+Home
rows_are "$(printf 'd.txt\tMPQ000.txt\trenomeado\nb.txt\tMPQ001.txt\trenomeado\nc.txt\tMPQ002.txt\trenomeado\na.txt\tMPQ003.txt\trenomeado')" ||
    fail "after Ctrl+Home the preview shows: $(copied)"

# Inicia, the first of the two buttons at the window's lower right corner.
read -r pw ph < <(xwininfo -id "$preview" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
xdotool mousemove --sync $((px + pw - 137)) $((py + ph - 24)) click 1
names_are() { [[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" == "$1" ]]; }
wait_for 150 names_are 'MPQ000.txt MPQ001.txt MPQ002.txt MPQ003.txt notas.md ' ||
    fail "after the batch the folder holds: $(ls -A "$folder" | tr '\n' ' ')"
numbered=$(cat "$folder"/MPQ00{0,1,2,3}.txt)
[[ "$numbered" == dbca ]] || fail "the batch numbered the files in another order: $numbered"
echo "e2e_manual_order: 1 passed, 0 failed"
