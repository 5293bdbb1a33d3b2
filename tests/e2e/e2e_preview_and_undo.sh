#!/usr/bin/env bash
# A user right-clicks the found-files list, opens "Visualizar nomes novos…", copies the
# whole table and leaves the window with Enter, opens it again with Shift+F10 and closes
# it with Esc: the clipboard holds the rows the batch will make and no file has moved.
# Inicia then renames the files as shown, and Ctrl+Z, confirmed with Enter, gives the
# folder back exactly as it was.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cartas"
mkdir -p "$folder" "$folder/FOTO3.txt"    # a folder holding the third new name
printf 'carta' >"$folder/carta.txt"
printf 'notas' >"$folder/notas.txt"
printf 'nuvem' >"$folder/nuvem.txt"
printf 'ocupado' >"$folder/FOTO1.txt"     # not listed; takes the second number
printf 'oculto' >"$folder/.oculto.txt"
chmod 0444 "$folder/notas.txt"
touch -d '2001-02-03 04:05:06' "$folder/carta.txt"

# Every entry with its kind, mode, size, modification time and data.
folder_state() {
    local entry
    (cd "$folder" && for entry in $(ls -A | LC_ALL=C sort); do
        stat -c '%n %F %a %s %Y' -- "$entry"
        [[ -f "$entry" ]] && md5sum -- "$entry"
    done)
}
before=$(folder_state)

start_x
start_tavrel "$folder"
type_into "$MAIN_WINDOW" 3472 495 'c*.txt;n*.txt'   # Text1: lists three of the files
type_into "$MAIN_WINDOW" 3997 907 'FOTO'            # Text2
type_into "$MAIN_WINDOW" 4642 1305 '0'              # Text3

# The program's override-redirect windows (menus) that were not there before.
popups() { xdotool search --onlyvisible --classname tavrel 2>/dev/null | LC_ALL=C sort; }
new_popup() {
    local id
    for id in $(comm -13 <(echo "$1") <(popups)); do
        if xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Right-click List1 and click the context menu's first entry with the pointer.
windows_before=$(popups)
read -r ox oy < <(client_origin "$MAIN_WINDOW")
xdotool mousemove --sync $((ox + 600 / 15)) $((oy + 2400 / 15)) click 3
wait_for 150 new_popup "$windows_before" || fail "no context menu on List1"
menu=$(new_popup "$windows_before")
read -r mx my < <(client_origin "$menu")
menu_height=$(xwininfo -id "$menu" | awk '/Height:/ {print $2}')
xdotool mousemove --sync $((mx + 30)) $((my + menu_height / 10)) click 1
preview=$(wait_window 'Tavrel - Visualizar') || fail "the preview window did not show"
sleep 0.3
screenshot "$preview" preview_window

# The table has the focus: Ctrl+A, Ctrl+C copy every row, tab-separated.
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+c
expected=$'carta.txt\tFOTO0.txt\trenomeado\n'
expected+=$'notas.txt\tFOTO2.txt\trenomeado (1 número pulado: nomes ocupados)\n'
expected+=$'nuvem.txt\t\tmantém o nome: o nome novo é de uma pasta'
copied() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
clipboard_is() { [[ "$(copied)" == "$1" ]]; }
clipboard_has() { grep -qF -- "$1" < <(copied); }
wait_for 100 clipboard_is "$expected" || fail "the clipboard holds: $(copied | cat -A)"

# Enter in the table must not start the batch; it leaves the preview.
xdotool key Return
preview_gone() { ! window_titled 'Tavrel - Visualizar'; }
wait_for 150 preview_gone || fail "Enter did not leave the preview"
[[ "$(folder_state)" == "$before" ]] || fail "Enter in the preview ran the batch: $(ls -A "$folder")"

# Once more from the keyboard: Shift+F10 on List1, the first entry, then Esc.
click_twips "$MAIN_WINDOW" 600 2150                 # List1's first row
windows_before=$(popups)
xdotool key --clearmodifiers shift+F10
wait_for 150 new_popup "$windows_before" || fail "Shift+F10 showed no menu"
xdotool key Down Return
wait_window 'Tavrel - Visualizar' >/dev/null || fail "Shift+F10 did not open the preview"
xdotool key Escape
wait_for 150 preview_gone || fail "Esc did not close the preview"
[[ "$(folder_state)" == "$before" ]] || fail "the preview changed the folder: $(ls -A "$folder")"

click_twips "$MAIN_WINDOW" 4312 2542                # Command1, "Inicia"
names_are() { [[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" == "$1" ]]; }
wait_for 150 names_are '.oculto.txt FOTO0.txt FOTO1.txt FOTO2.txt FOTO3.txt nuvem.txt ' ||
    fail "after the batch the folder holds: $(ls -A "$folder" | tr '\n' ' ')"
[[ $(cat "$folder/FOTO0.txt") == carta && $(cat "$folder/FOTO2.txt") == notas ]] ||
    fail "the renamed files do not hold their data"

# Ctrl+Z anywhere in the window asks once; Enter answers Sim. The window ignores it while
# the batch is still winding up, so it is pressed again until the question shows.
ask_undo() {
    xdotool key --clearmodifiers ctrl+z
    wait_for 10 window_titled Tavrel
}
wait_for 15 ask_undo || fail "Ctrl+Z asked nothing"
box=$(window_titled Tavrel)
screenshot "$box" undo_question
# Select the question's text with the mouse and copy it, to read it.
read -r bx by < <(client_origin "$box")
bw=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
xdotool mousemove --sync $((bx + 62)) $((by + 12)) mousedown 1 \
    mousemove --sync $((bx + bw - 4)) $((by + 36)) mouseup 1
xdotool key --clearmodifiers ctrl+c
wait_for 100 clipboard_has 'Desfazer o último lote nesta pasta? 2 arquivos voltam ao nome antigo.' ||
    fail "the question reads: $(copied)"
xdotool key Return
folder_back() { [[ "$(folder_state)" == "$before" ]]; }
wait_for 150 folder_back ||
    fail "the undo did not give the folder back: $(diff <(echo "$before") <(folder_state))"
echo "e2e_preview_and_undo: 1 passed, 0 failed"
